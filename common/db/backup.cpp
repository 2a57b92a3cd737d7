// A copy of an open database under another name, through SQLite's backup: it reads the pages
// through the connection that holds the file, so the copy is consistent and the exclusive lock
// is never let go, as it would be by a second descriptor on the file closing.

#include "db/database.h"
#include "db/fileerrors.h"
#include "db/newfiles.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace kit::db {

namespace {

Status backupInto(sqlite3* source, const QByteArray& temp, const QString& to) {
    sqlite3* target = nullptr;
    int rc = sqlite3_open_v2(temp.constData(), &target, SQLITE_OPEN_READWRITE, nullptr);
    QString message;
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(target, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main");
        if (!backup) {
            rc = sqlite3_errcode(target);
        } else {
            rc = sqlite3_backup_step(backup, -1);
            const int finished = sqlite3_backup_finish(backup);
            rc = rc == SQLITE_DONE ? finished : rc;
        }
    }
    if (rc != SQLITE_OK && target)
        message = QString::fromUtf8(sqlite3_errmsg(target));
    if (sqlite3_close(target) != SQLITE_OK && rc == SQLITE_OK)
        rc = SQLITE_IOERR;
    ::unlink((temp + "-journal").constData());
    if (rc == SQLITE_OK)
        return {};
    Error error = detail::notWritable(to);
    if (!message.isEmpty())
        error.message += QLatin1Char(' ') + message;
    return error;
}

} // namespace

Status Database::copyTo(const QString& path) const {
    if (!m_db)
        return Error{Error::Code::Generic, QStringLiteral("Il database è chiuso.")};
    if (Status verdict = checked(); !verdict)
        return verdict;
    if (m_txDepth > 0)
        return Error{Error::Code::Generic,
                     QStringLiteral("Il database non si può copiare durante una transazione.")};
    return detail::writeNewFile(
        path, [&](const QByteArray& temp) { return backupInto(m_db, temp, path); });
}

} // namespace kit::db
