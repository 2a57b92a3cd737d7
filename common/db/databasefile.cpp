// Creating and opening database files: the owner check, the engine key and the exclusive lock.

#include "db/database.h"
#include "db/sqlhelpers.h"

#include <QFile>
#include <QFileInfo>

#include <sodium.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kit::db {

using detail::Statement;

namespace {

constexpr int formatVersion = 1;
constexpr std::int64_t journalSizeLimit = 1 << 20;

struct SqliteCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, SqliteCloser>;

QString programTitle(const QString& program) {
    return program.isEmpty() ? program : program.left(1).toUpper() + program.mid(1);
}

Error notADatabase(const QString& path) {
    return {Error::Code::NotADatabase,
            QStringLiteral("Il file \"%1\" non è un database.").arg(path)};
}

Error damaged(const QString& path) {
    return {Error::Code::NotADatabase,
            QStringLiteral("Il file \"%1\" è danneggiato o incompleto.").arg(path)};
}

Error otherProgram(const QString& path, const EngineKey& key) {
    return {Error::Code::NotADatabase, QStringLiteral("Il file \"%1\" non è un database di %2.")
                                           .arg(path, programTitle(key.program))};
}

Error locked(const QString& path) {
    return {Error::Code::Locked,
            QStringLiteral("Il database \"%1\" è già aperto da un altro programma.").arg(path)};
}

Error systemError(const QString& path, int errnum) {
    if (errnum == ENOENT || errnum == ENOTDIR)
        return {Error::Code::NotFound, QStringLiteral("Il file \"%1\" non esiste.").arg(path)};
    if (errnum == EACCES || errnum == EPERM)
        return {Error::Code::Io, QStringLiteral("Accesso negato al file \"%1\".").arg(path)};
    return {Error::Code::Io, QStringLiteral("Impossibile aprire il file \"%1\": %2.")
                                 .arg(path, QString::fromLocal8Bit(std::strerror(errnum)))};
}

// Errors met while reading an existing file say what the file is, not which query failed.
Error readError(sqlite3* db, int rc, const QString& path) {
    switch (detail::codeOf(rc)) {
    case Error::Code::Locked:
        return locked(path);
    case Error::Code::NotADatabase:
        return damaged(path);
    default:
        return detail::sqliteError(db, rc, QStringLiteral("Lettura di \"%1\"").arg(path));
    }
}

std::uint32_t bigEndian32(const unsigned char* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// Looks at the file header before any query runs, so that a foreign file is refused without
// sqlite touching it. It reads through sqlite's own descriptor: closing a descriptor of ours
// would drop every POSIX lock this process holds on the file, another connection's included.
Status checkHeader(sqlite3* db, const QString& path, const QString& nativePath,
                   const EngineKey& key) {
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
        !file->pMethods)
        return Error{Error::Code::Io, QStringLiteral("Impossibile leggere \"%1\".").arg(path)};
    sqlite3_int64 size = 0;
    unsigned char header[100] = {};
    if (file->pMethods->xFileSize(file, &size) != SQLITE_OK)
        return Error{Error::Code::Io, QStringLiteral("Impossibile leggere \"%1\".").arg(path)};
    if (size < sqlite3_int64(sizeof header))
        return notADatabase(path);
    if (file->pMethods->xRead(file, header, sizeof header, 0) != SQLITE_OK)
        return Error{Error::Code::Io, QStringLiteral("Impossibile leggere \"%1\".").arg(path)};
    if (std::memcmp(header, "SQLite format 3", 16) != 0)
        return notADatabase(path);
    std::uint32_t pageSize = std::uint32_t(header[16]) << 8 | header[17];
    if (pageSize == 1)
        pageSize = 65536;
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0)
        return notADatabase(path);
    if (bigEndian32(header + 68) != key.applicationId)
        return otherProgram(path, key);

    // A crash in the middle of a commit leaves a journal that restores the file on the first
    // read; only without one does a short file mean a damaged one.
    if (QFileInfo::exists(nativePath + QLatin1String("-journal")) ||
        QFileInfo::exists(nativePath + QLatin1String("-wal")))
        return {};
    const std::uint32_t pages = bigEndian32(header + 28);
    const bool pagesValid = pages != 0 && bigEndian32(header + 24) == bigEndian32(header + 92);
    if (size % pageSize != 0 || (pagesValid && size < sqlite3_int64(pages) * pageSize))
        return damaged(path);
    return {};
}

Status configure(sqlite3* db) {
    sqlite3_busy_timeout(db, 0);
    // Otherwise a quoted name that matches no column silently reads as a text literal.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    const QByteArray pragmas = "PRAGMA locking_mode = EXCLUSIVE; PRAGMA synchronous = FULL; "
                               "PRAGMA trusted_schema = OFF; PRAGMA journal_size_limit = " +
                               QByteArray::number(journalSizeLimit) + ';';
    return detail::exec(db, pragmas.constData(), QStringLiteral("Impostazione del database"));
}

Result<QString> metaValue(sqlite3* db, const char* name, const QString& path) {
    sqlite3_stmt* raw = nullptr;
    int rc =
        sqlite3_prepare_v2(db, "SELECT value FROM kit_meta WHERE name = ?1", -1, &raw, nullptr);
    Statement stmt(raw);
    if (rc != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(db));
        if ((rc & 0xff) == SQLITE_ERROR && message.contains(QLatin1String("no such table")))
            return notADatabase(path);
        return readError(db, rc, path);
    }
    sqlite3_bind_text(raw, 1, name, -1, SQLITE_STATIC);
    rc = sqlite3_step(raw);
    if (rc == SQLITE_DONE)
        return notADatabase(path);
    if (rc != SQLITE_ROW)
        return readError(db, rc, path);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
    return QString::fromUtf8(text, sqlite3_column_bytes(raw, 0));
}

// Reads only: nothing is written to a file before it is known to be ours and opened with its key.
Status checkOwner(sqlite3* db, const QString& path, const EngineKey& key) {
    const Result<QString> program = metaValue(db, "program", path);
    if (!program)
        return program.error();
    if (*program != key.program)
        return otherProgram(path, key);
    const Result<QString> format = metaValue(db, "format", path);
    if (!format)
        return format.error();
    if (format->toInt() > formatVersion)
        return Error{Error::Code::NotADatabase,
                     QStringLiteral("Il file \"%1\" è di una versione più recente del programma.")
                         .arg(path)};
    const Result<QString> hash = metaValue(db, "key_hash", path);
    if (!hash)
        return hash.error();
    const QByteArray hashText = hash->toLatin1();
    const QByteArray keyText = key.key.toUtf8();
    if (hashText.size() >= crypto_pwhash_STRBYTES ||
        crypto_pwhash_str_verify(hashText.constData(), keyText.constData(),
                                 (unsigned long long)keyText.size()) != 0)
        return Error{Error::Code::WrongKey,
                     QStringLiteral("La chiave del database \"%1\" non è corretta.").arg(path)};
    return {};
}

// In exclusive locking mode the lock taken by a write transaction is kept until the file closes.
Status lockExclusively(sqlite3* db, const QString& path) {
    const int rc = sqlite3_exec(db, "BEGIN EXCLUSIVE; COMMIT;", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        return {};
    Error e = readError(db, rc, path);
    if (!sqlite3_get_autocommit(db))
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return e;
}

Status writeMeta(sqlite3* db, const EngineKey& key, const QByteArray& hash) {
    const QByteArray schema =
        "BEGIN EXCLUSIVE; PRAGMA application_id = " +
        QByteArray::number(std::int32_t(key.applicationId)) +
        "; CREATE TABLE kit_meta (name TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) STRICT;";
    const QString context = QStringLiteral("Creazione del database");
    if (Status s = detail::exec(db, schema.constData(), context); !s)
        return s;
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "INSERT INTO kit_meta (name, value) VALUES (?1, ?2)", -1, &raw,
                                nullptr);
    Statement insert(raw);
    if (rc != SQLITE_OK)
        return detail::sqliteError(db, rc, context);
    const QByteArray rows[][2] = {{"program", key.program.toUtf8()},
                                  {"format", QByteArray::number(formatVersion)},
                                  {"key_hash", hash}};
    for (const auto& row : rows) {
        sqlite3_bind_text(raw, 1, row[0].constData(), int(row[0].size()), SQLITE_STATIC);
        sqlite3_bind_text(raw, 2, row[1].constData(), int(row[1].size()), SQLITE_STATIC);
        rc = sqlite3_step(raw);
        sqlite3_reset(raw);
        if (rc != SQLITE_DONE)
            return detail::sqliteError(db, rc, context);
    }
    return detail::exec(db, "COMMIT;", context);
}

// A new file's name is only durable once its folder is synced.
void syncFolder(const QString& nativePath) {
    const QByteArray folder = QFile::encodeName(QFileInfo(nativePath).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

Result<Connection> connect(const QByteArray& nativePath, const QString& path) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(nativePath.constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    Connection db(raw);
    if (rc != SQLITE_OK) {
        const int errnum = raw ? sqlite3_system_errno(raw) : 0;
        if (errnum != 0)
            return systemError(path, errnum);
        return detail::sqliteError(raw, rc, QStringLiteral("Apertura di \"%1\"").arg(path));
    }
    if (sqlite3_db_readonly(raw, "main") != 0)
        return Error{Error::Code::Io,
                     QStringLiteral("Il file \"%1\" non può essere modificato.").arg(path)};
    sqlite3_extended_result_codes(raw, 1);
    return db;
}

Status initSodium() {
    if (sodium_init() < 0)
        return Error{Error::Code::Generic, QStringLiteral("Impossibile avviare libsodium.")};
    return {};
}

} // namespace

Result<std::unique_ptr<Database>> Database::create(const QString& path, const EngineKey& key) {
    if (Status s = initSodium(); !s)
        return s.error();
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const QByteArray native = QFile::encodeName(absolute);

    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int errnum = errno;
        if (errnum == EEXIST)
            return Error{Error::Code::Exists,
                         QStringLiteral("Il file \"%1\" esiste già.").arg(path)};
        if (errnum == ENOENT || errnum == ENOTDIR)
            return Error{Error::Code::NotFound,
                         QStringLiteral("La cartella di \"%1\" non esiste.").arg(path)};
        return systemError(path, errnum);
    }
    ::close(fd);

    auto removeCreated = [&] {
        ::unlink(native.constData());
        ::unlink((native + "-journal").constData());
    };
    char hash[crypto_pwhash_STRBYTES];
    const QByteArray keyText = key.key.toUtf8();
    if (crypto_pwhash_str(hash, keyText.constData(), (unsigned long long)keyText.size(),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        removeCreated();
        return Error{Error::Code::Generic,
                     QStringLiteral("Memoria insufficiente per proteggere la chiave.")};
    }

    Result<Connection> db = connect(native, path);
    Status s = db ? configure(db->get()) : Status(db.error());
    if (s)
        s = writeMeta(db->get(), key, QByteArray(hash));
    if (!s) {
        if (db)
            db.value().reset();
        removeCreated();
        return s.error();
    }
    syncFolder(absolute);
    return std::unique_ptr<Database>(new Database(db.value().release(), path));
}

Result<std::unique_ptr<Database>> Database::open(const QString& path, const EngineKey& key) {
    if (Status s = initSodium(); !s)
        return s.error();
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const QByteArray native = QFile::encodeName(absolute);

    struct stat info {};
    if (::stat(native.constData(), &info) != 0)
        return systemError(path, errno);
    if (S_ISDIR(info.st_mode))
        return Error{Error::Code::NotADatabase,
                     QStringLiteral("\"%1\" è una cartella, non un database.").arg(path)};
    if (!S_ISREG(info.st_mode))
        return notADatabase(path);

    Result<Connection> db = connect(native, path);
    if (!db)
        return db.error();
    sqlite3* handle = db->get();
    Status s = checkHeader(handle, path, absolute, key);
    if (s)
        s = configure(handle);
    if (s)
        s = checkOwner(handle, path, key);
    if (s)
        s = lockExclusively(handle, path);
    if (!s)
        return s.error();
    return std::unique_ptr<Database>(new Database(db.value().release(), path));
}

} // namespace kit::db
