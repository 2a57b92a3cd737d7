#pragma once

// How the layer brings a new file into the world: built under a name of its own in the target
// folder, then given its name only if nothing has taken it meanwhile. Not part of the interface.

#include "core/result.h"

#include <QByteArray>
#include <QString>

namespace kit::db::detail {

// A new file's name is only durable once its folder is synced.
void syncFolder(const QByteArray& folder);
// Moves the finished file to its name, unless something took that name meanwhile; 0 or errno.
int moveIntoPlace(const QByteArray& from, const QByteArray& to);
// A new, empty file of a name of its own beside the final one (native), for path's messages.
Result<QByteArray> createTemporary(const QByteArray& native, const QString& path);

Error alreadyExists(const QString& path);

} // namespace kit::db::detail
