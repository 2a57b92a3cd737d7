/*
 * Reads and changes files on disk with Qt file I/O and SQLite's C API directly, bypassing the
 * program's database layer. rawRows opens a file read-only, runs one statement and flattens each
 * row into text; integrityOf is built on it. rawExec opens the file read-write and runs any SQL.
 * Each function closes the connection it opened before returning.
 */
#include "support/rawfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace kit::test {

namespace {

sqlite3* openReadOnly(const QString& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK)
        return db;
    // sqlite3_open_v2 can hand back a handle even when it fails, and that handle must still be
    // closed; closing a null handle does nothing.
    sqlite3_close(db);
    return nullptr;
}

} // namespace

QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QMap<QString, QByteArray> folderBytes(const QString& path) {
    QMap<QString, QByteArray> files;
    const QDir folder = QFileInfo(path).absoluteDir();
    // Hidden and system entries are read too, so no plain file in the folder escapes the
    // comparison; subfolders are not included.
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System))
        files.insert(name, readBytes(folder.filePath(name)));
    return files;
}

std::optional<QStringList> rawRows(const QString& path, const QString& sql) {
    sqlite3* db = openReadOnly(path);
    // An unopenable file comes back as a row rather than nullopt, so nullopt keeps meaning only
    // that the statement could not be prepared.
    if (!db)
        return QStringList{QStringLiteral("cannot open")};
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, utf8.constData(), -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return std::nullopt;
    }
    QStringList rows;
    int rc;
    // A step error ends the loop; the rows already read are kept and the error line is added after
    // them.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        QStringList values;
        for (int i = 0; i < sqlite3_column_count(stmt); ++i)
            values << (sqlite3_column_type(stmt, i) == SQLITE_NULL
                           ? QStringLiteral("Null")
                           : QString::fromUtf8(
                                 reinterpret_cast<const char*>(sqlite3_column_text(stmt, i))));
        rows << values.join(QLatin1Char('|'));
    }
    if (rc != SQLITE_DONE)
        rows << QStringLiteral("unreadable: ") + QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

QString integrityOf(const QString& path) {
    const std::optional<QStringList> rows = rawRows(path, QStringLiteral("PRAGMA integrity_check"));
    // A nullopt or an empty result gives "cannot check". An unopenable file gives "cannot open",
    // because rawRows returns that text as its only row.
    if (!rows || rows->isEmpty())
        return QStringLiteral("cannot check");
    return rows->join(QLatin1Char('\n'));
}

QString rawExec(const QString& path, const QString& sql, const std::function<void()>& whileOpen) {
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return QStringLiteral("cannot open");
    }
    char* message = nullptr;
    // sqlite3_exec runs the statements in the text in order and stops at the first one that fails.
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    QString error;
    if (rc != SQLITE_OK)
        error = QString::fromUtf8(message ? message : sqlite3_errstr(rc));
    sqlite3_free(message);
    // whileOpen runs even when the SQL failed, while the connection and any side files it keeps
    // still exist.
    if (whileOpen)
        whileOpen();
    sqlite3_close(db);
    return error;
}

} // namespace kit::test
