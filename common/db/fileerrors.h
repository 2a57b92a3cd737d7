#pragma once

// The errors of creating and opening database files, in words a message box can show: they say
// what is wrong with the file and, where the user can do something, what.

#include "core/result.h"

#include <QString>

namespace kit::db::detail {

Error notADatabase(const QString& path);
Error damaged(const QString& path);
Error otherProgram(const QString& path, const QString& program);
Error newerVersion(const QString& path);
Error wrongKey(const QString& path);
Error locked(const QString& path);
Error notWritable(const QString& path);
Error folderNotWritable(const QString& path);
Error hardLinked(const QString& path);
Error strayFile(const QString& path, const QString& sideFile);
Error unreadable(const QString& path);
Error systemError(const QString& path, int errnum);

} // namespace kit::db::detail
