#pragma once

#include "core/result.h"

#include <QString>

namespace kit::db {

// Copies a file to a new name and never replaces a file: the copy is written and synced under a
// temporary name in the target folder and takes its name only when complete, unless a file has
// taken that name meanwhile (Code::Exists). A copy cut short leaves nothing behind.
Status copyToNewFile(const QString& from, const QString& to);

} // namespace kit::db
