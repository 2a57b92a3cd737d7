#pragma once

// How the layer brings a new file into the world: built under a name of its own in the target
// folder, then given its name only if nothing has taken it meanwhile. Not part of the interface.

#include "core/result.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace kit::db::detail {

// A new file's name is only durable once its folder is synced.
void syncFolder(const QByteArray& folder);
// Moves the finished file to its name, unless something took that name meanwhile; 0 or errno.
int moveIntoPlace(const QByteArray& from, const QByteArray& to);
// A new, empty file of a name of its own beside the final one (native), for path's messages.
Result<QByteArray> createTemporary(const QByteArray& native, const QString& path);

Error alreadyExists(const QString& path);

// Makes the file at path, which must not exist yet, with fill writing the whole of it into the
// temporary file named: all of it or, on any failure, nothing at all.
Status writeNewFile(const QString& path, const std::function<Status(const QByteArray& temp)>& fill);

} // namespace kit::db::detail
