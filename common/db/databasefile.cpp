// Creating and opening database files. A file is read alone first, without locking it or
// touching any file beside it, and accepted only when it is the program's own, with its key;
// only then is it opened for writing, which may let SQLite apply the file's own journal.

#include "db/database.h"
#include "db/fileerrors.h"
#include "db/newfiles.h"
#include "db/ownercheck.h"
#include "db/sidefiles.h"
#include "db/sqlhelpers.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QUrl>

#include <sodium.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace kit::db {

using namespace detail;

namespace {

constexpr std::int64_t journalSizeLimit = 1 << 20;
// The checks before a file is accepted read a few rows: a file that makes them run longer than
// this many virtual machine steps, or hold longer values, is not one of ours.
constexpr int progressSteps = 1000;
constexpr int progressBudget = 10000;
constexpr int checkLengthLimit = 1 << 20;
// Another process may hold the file for a moment (a program starting, a tool reading it).
constexpr int lockAttempts = 25;
constexpr std::chrono::milliseconds lockPause{20};

struct SqliteCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, SqliteCloser>;

// What was learnt from a file read alone.
struct Inspected {
    FileHeader header;
    std::int64_t size = 0;
    SideFile journal = SideFile::None;
    SideFile wal = SideFile::None;
    std::optional<MetaValues> meta; // none when only the file's own journal makes it readable
};

QByteArray journalName(const QByteArray& native) {
    return native + "-journal";
}

QByteArray walName(const QByteArray& native) {
    return native + "-wal";
}

int stopLongChecks(void* budget) {
    return --*static_cast<int*>(budget) < 0 ? 1 : 0;
}

// A connection of the given kind; a failure says what stood in the way.
Result<Connection> openConnection(const QByteArray& name, int flags, const QString& path) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(name.constData(), &raw, flags, nullptr);
    Connection db(raw);
    if (rc != SQLITE_OK) {
        const int errnum = raw ? sqlite3_system_errno(raw) : 0;
        if (errnum != 0)
            return systemError(path, errnum);
        return sqliteError(raw, rc, QStringLiteral("Apertura di \"%1\"").arg(path));
    }
    sqlite3_extended_result_codes(raw, 1);
    return db;
}

Result<Connection> openAlone(const QByteArray& native, const QString& path) {
    const QByteArray uri =
        "file:" + QUrl::toPercentEncoding(QString::fromLocal8Bit(native), "/") + "?immutable=1";
    Result<Connection> db = openConnection(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, path);
    if (!db)
        return db;
    sqlite3* raw = db->get();
    sqlite3_db_config(raw, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_limit(raw, SQLITE_LIMIT_LENGTH, checkLengthLimit);
    return db;
}

// Reads the header through sqlite's own descriptor: closing a descriptor of ours would drop every
// POSIX lock this process holds on the file, another connection's included.
Status readHeader(sqlite3* db, const QString& path, Inspected& out) {
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
        !file->pMethods)
        return unreadable(path);
    sqlite3_int64 size = 0;
    unsigned char bytes[100] = {};
    if (file->pMethods->xFileSize(file, &size) != SQLITE_OK)
        return unreadable(path);
    if (size < sqlite3_int64(sizeof bytes))
        return notADatabase(path);
    if (file->pMethods->xRead(file, bytes, sizeof bytes, 0) != SQLITE_OK)
        return unreadable(path);
    const std::optional<FileHeader> header = parseHeader(bytes, size);
    if (!header)
        return notADatabase(path);
    out.header = *header;
    out.size = size;
    return {};
}

Status checkSideFiles(const QByteArray& native, const QString& path, Inspected& in) {
    in.journal = inspectJournal(journalName(native), in.header, in.size);
    in.wal = inspectWal(walName(native), in.header);
    for (auto [state, name] :
         {std::pair{in.journal, journalName(native)}, {in.wal, walName(native)}}) {
        if (state == SideFile::Stray)
            return strayFile(path, QFile::decodeName(name));
        if (state == SideFile::Unreadable)
            return unreadable(QFile::decodeName(name));
    }
    // Only the file's own journal can make up for a file cut short in the middle of a commit.
    const FileHeader& h = in.header;
    const bool cut = in.size % h.pageSize != 0 ||
                     (h.pageCountValid && in.size < std::int64_t(h.pageCount) * h.pageSize);
    if (cut && in.journal != SideFile::Belongs)
        return damaged(path);
    return {};
}

// The whole check of a file read alone: nothing is written, no lock is taken, nothing beside it
// is opened through sqlite.
Result<Inspected> inspect(const QByteArray& native, const QString& path, const EngineKey& key) {
    Result<Connection> db = openAlone(native, path);
    if (!db)
        return db.error();
    Inspected in;
    if (Status s = readHeader(db->get(), path, in); !s)
        return s.error();
    if (in.header.applicationId != key.applicationId)
        return otherProgram(path, key.program);
    if (in.header.readVersion > 2 || in.header.readVersion == 0 || in.header.writeVersion == 0)
        return damaged(path);
    if (in.header.writeVersion > 2)
        return notWritable(path);
    if (Status s = checkSideFiles(native, path, in); !s)
        return s.error();

    int budget = progressBudget;
    sqlite3_progress_handler(db->get(), progressSteps, stopLongChecks, &budget);
    Result<MetaValues> meta = readMeta(db->get(), path);
    sqlite3_progress_handler(db->get(), 0, nullptr, nullptr);
    if (!meta) {
        // A commit cut short may have left pages that only the file's own journal makes whole.
        if (in.journal == SideFile::Belongs && meta.error().code == Error::Code::NotADatabase)
            return in;
        return meta.error();
    }
    if (Status s = checkMeta(*meta, path, key); !s)
        return s.error();
    in.meta = std::move(meta).value();
    return in;
}

Status checkFolderWritable(const QByteArray& native, const QString& path) {
    if (::faccessat(AT_FDCWD, native.constData(), W_OK, AT_EACCESS) != 0)
        return notWritable(path);
    const QByteArray folder =
        QFile::encodeName(QFileInfo(QFile::decodeName(native)).absolutePath());
    if (::faccessat(AT_FDCWD, folder.constData(), W_OK | X_OK, AT_EACCESS) != 0)
        return folderNotWritable(path);
    return {};
}

Status configure(sqlite3* db) {
    sqlite3_busy_timeout(db, 0);
    // Otherwise a quoted name that matches no column silently reads as a text literal.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    // No spilling of a transaction's pages into the file before its commit: with every
    // transaction writing page 1 (Database::stampPageOne), every journal that can change the file
    // holds page 1, which proves whose journal it is.
    const QByteArray pragmas = "PRAGMA locking_mode = EXCLUSIVE; PRAGMA synchronous = FULL; "
                               "PRAGMA trusted_schema = OFF; PRAGMA cache_spill = OFF; "
                               "PRAGMA journal_size_limit = " +
                               QByteArray::number(journalSizeLimit) + ';';
    return exec(db, pragmas.constData(), QStringLiteral("Impostazione del database"));
}

Result<Connection> connect(const QByteArray& native, const QString& path) {
    Result<Connection> db = openConnection(native, SQLITE_OPEN_READWRITE, path);
    if (!db)
        return db;
    if (sqlite3_db_readonly(db->get(), "main") != 0)
        return notWritable(path);
    if (Status s = configure(db->get()); !s)
        return s.error();
    return db;
}

Error writeError(sqlite3* db, int rc, const QString& path) {
    switch (codeOf(rc)) {
    case Error::Code::Locked:
        return locked(path);
    case Error::Code::NotADatabase:
        return damaged(path);
    default:
        return sqliteError(db, rc, QStringLiteral("Apertura di \"%1\"").arg(path));
    }
}

// Opens for writing and takes the lock, which exclusive locking mode keeps until the file
// closes. A failed attempt keeps the read lock it got on the way, so each retry starts over
// with a new connection.
Result<Connection> openLocked(const QByteArray& native, const QString& path) {
    for (int attempt = 1;; ++attempt) {
        Result<Connection> db = connect(native, path);
        if (!db)
            return db.error();
        const int rc =
            sqlite3_exec(db->get(), "BEGIN EXCLUSIVE; COMMIT;", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK)
            return db;
        const Error e = writeError(db->get(), rc, path);
        if (e.code != Error::Code::Locked || attempt == lockAttempts)
            return e;
        db.value().reset();
        std::this_thread::sleep_for(
            lockPause + std::chrono::milliseconds(QRandomGenerator::global()->bounded(20)));
    }
}

Result<QString> queryText(sqlite3* db, const char* sql, const QString& path) {
    Result<sqlite3_stmt*> prepared = detail::prepare(db, sql, false);
    if (!prepared)
        return prepared.error();
    Statement stmt(*prepared);
    const int rc = sqlite3_step(stmt.get());
    if (rc != SQLITE_ROW)
        return writeError(db, rc, path);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
    return QString::fromUtf8(text, sqlite3_column_bytes(stmt.get(), 0));
}

// quick_check reads every page and checks the b-trees and the free list, without comparing indexes
// with their tables. Checked table by table, it leaves out the page count of the whole file.
Status checkDamage(sqlite3* db, const QString& path, const OpenOptions& options) {
    std::vector<QByteArray> checks;
    if (options.scannedTable.isEmpty()) {
        checks.push_back("PRAGMA quick_check");
    } else {
        Result<sqlite3_stmt*> prepared = detail::prepare(
            db, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name <> ?1 COLLATE NOCASE",
            false);
        if (!prepared)
            return prepared.error();
        Statement tables(*prepared);
        const QByteArray scanned = options.scannedTable.toUtf8();
        sqlite3_bind_text(tables.get(), 1, scanned.constData(), int(scanned.size()), SQLITE_STATIC);
        int rc;
        while ((rc = sqlite3_step(tables.get())) == SQLITE_ROW) {
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(tables.get(), 0));
            checks.push_back("PRAGMA quick_check(" + quoted(QString::fromUtf8(name)) + ")");
        }
        if (rc != SQLITE_DONE)
            return writeError(db, rc, path);
    }
    for (const QByteArray& sql : checks) {
        Result<QString> result = queryText(db, sql.constData(), path);
        if (!result)
            return result.error();
        if (*result != QLatin1String("ok"))
            return damaged(path);
    }
    return {};
}

std::uint32_t newFileId() {
    return 1 + QRandomGenerator::global()->bounded(0x7fffffffu);
}

Status setFileId(sqlite3* db) {
    const QByteArray sql = "PRAGMA user_version = " + QByteArray::number(newFileId());
    return exec(db, sql.constData(), QStringLiteral("Scrittura del database"));
}

// With the lock held: the file's own journal has been applied; check the file whole, and make it
// use the rollback journal before anything of ours is written.
Status finishOpen(sqlite3* db, const QString& path, const Inspected& in, const EngineKey& key,
                  const OpenOptions& options) {
    Result<MetaValues> meta = readMeta(db, path);
    if (!meta)
        return meta.error();
    if (in.meta) {
        if (*meta != *in.meta)
            return damaged(path);
    } else if (Status s = checkMeta(*meta, path, key); !s) {
        return s;
    }
    if (!options.checkWhileReading) {
        if (Status s = checkDamage(db, path, options); !s)
            return s;
    }
    Result<QString> mode = queryText(db, "PRAGMA journal_mode", path);
    if (!mode)
        return mode.error();
    if (*mode != QLatin1String("delete")) {
        mode = queryText(db, "PRAGMA journal_mode = DELETE", path);
        if (!mode)
            return mode.error();
        if (*mode != QLatin1String("delete"))
            return notWritable(path);
    }
    if (in.header.fileId == 0)
        return setFileId(db);
    return {};
}

Status writeMeta(sqlite3* db, const EngineKey& key, const QByteArray& hash) {
    const QByteArray schema = "BEGIN EXCLUSIVE; PRAGMA application_id = " +
                              QByteArray::number(std::int32_t(key.applicationId)) +
                              "; PRAGMA user_version = " + QByteArray::number(newFileId()) + "; " +
                              metaSchema + ';';
    const QString context = QStringLiteral("Creazione del database");
    if (Status s = exec(db, schema.constData(), context); !s)
        return s;
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "INSERT INTO kit_meta (name, value) VALUES (?1, ?2)", -1, &raw,
                                nullptr);
    Statement insert(raw);
    if (rc != SQLITE_OK)
        return sqliteError(db, rc, context);
    const QByteArray rows[][2] = {{"program", key.program.toUtf8()},
                                  {"format", QByteArray::number(formatVersion)},
                                  {"key_hash", hash}};
    for (const auto& row : rows) {
        sqlite3_bind_text(raw, 1, row[0].constData(), int(row[0].size()), SQLITE_STATIC);
        sqlite3_bind_text(raw, 2, row[1].constData(), int(row[1].size()), SQLITE_STATIC);
        rc = sqlite3_step(raw);
        sqlite3_reset(raw);
        if (rc != SQLITE_DONE)
            return sqliteError(db, rc, context);
    }
    return exec(db, "COMMIT;", context);
}

// SQLite's own test: a journal whose first byte is not zero may hold a change to undo.
bool startsHot(const QByteArray& journal) {
    QFile file(QFile::decodeName(journal));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    char first = 0;
    return file.getChar(&first) && first != 0;
}

Status initSodium() {
    if (sodium_init() < 0)
        return Error{Error::Code::Generic, QStringLiteral("Impossibile avviare libsodium.")};
    return {};
}

} // namespace

Result<std::unique_ptr<Database>> Database::create(const QString& path, const EngineKey& key,
                                                   const std::function<Status(Database&)>& init) {
    if (Status s = initSodium(); !s)
        return s.error();
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const QByteArray native = QFile::encodeName(absolute);
    struct stat info {};
    if (::lstat(native.constData(), &info) == 0)
        return alreadyExists(path);

    Result<QByteArray> temp = createTemporary(native, path);
    if (!temp)
        return temp.error();
    auto removeTemporary = [&] {
        ::unlink(temp->constData());
        ::unlink(journalName(*temp).constData());
    };

    Status s;
    {
        Result<QByteArray> hash = hashKey(key.key);
        Result<Connection> db = hash ? connect(*temp, path) : Result<Connection>(hash.error());
        s = db ? writeMeta(db->get(), key, *hash) : Status(db.error());
        if (s && init) {
            std::unique_ptr<Database> building(new Database(db.value().release(), path));
            s = init(*building);
            if (s)
                s = building->close();
        } else if (db) {
            const int rc = sqlite3_close(db.value().release());
            if (s && rc != SQLITE_OK)
                s = Error{Error::Code::Io,
                          QStringLiteral("Impossibile creare il file \"%1\".").arg(path)};
        }
    }
    // A journal SQLite could not remove after the last commit must hold nothing to undo: the
    // file leaves it behind when it takes its name.
    if (s && startsHot(journalName(*temp)))
        s = Error{Error::Code::Io, QStringLiteral("Impossibile creare il file \"%1\".").arg(path)};
    if (s) {
        ::unlink(journalName(*temp).constData());
        if (const int errnum = moveIntoPlace(*temp, native); errnum != 0)
            s = errnum == EEXIST ? alreadyExists(path) : systemError(path, errnum);
    }
    if (!s) {
        removeTemporary();
        return s.error();
    }
    syncFolder(QFile::encodeName(QFileInfo(absolute).absolutePath()));
    Result<Connection> db = openLocked(native, path);
    if (!db)
        return db.error();
    return std::unique_ptr<Database>(new Database(db.value().release(), path));
}

Result<std::unique_ptr<Database>> Database::open(const QString& path, const EngineKey& key,
                                                 const OpenOptions& options) {
    if (Status s = initSodium(); !s)
        return s.error();
    const QString absolute = QFileInfo(path).absoluteFilePath();
    struct stat info {};
    if (::stat(QFile::encodeName(absolute).constData(), &info) != 0)
        return systemError(path, errno);
    if (S_ISDIR(info.st_mode))
        return Error{Error::Code::NotADatabase,
                     QStringLiteral("\"%1\" è una cartella, non un database.").arg(path)};
    if (!S_ISREG(info.st_mode))
        return notADatabase(path);
    // A journal left under another of the file's names would never be found.
    if (info.st_nlink > 1)
        return hardLinked(path);
    // SQLite names the journal after the real file, so every check looks there too.
    const QString real = QFileInfo(absolute).canonicalFilePath();
    const QByteArray native = QFile::encodeName(real.isEmpty() ? absolute : real);

    Result<Inspected> inspected = inspect(native, path, key);
    if (!inspected)
        return inspected.error();
    if (Status s = checkFolderWritable(native, path); !s)
        return s.error();
    Result<Connection> db = openLocked(native, path);
    if (!db)
        return db.error();
    if (Status s = finishOpen(db->get(), path, *inspected, key, options); !s)
        return s.error();
    std::unique_ptr<Database> opened(new Database(db.value().release(), path));
    // Started once the open has written all it writes: the check reads the file alone, beside
    // the caller's reads, and nothing is written until its verdict is in.
    if (options.checkWhileReading)
        opened->startCheck([native, path]() -> Status {
            Result<Connection> alone = openAlone(native, path);
            if (!alone)
                return alone.error();
            return checkDamage(alone->get(), path, {});
        });
    return opened;
}

} // namespace kit::db
