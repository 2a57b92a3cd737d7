/*
 * Feeds Database::open and Database::create files that are not this program's databases, or that
 * it may not read. Each check covers the error code, that the message names the path, and that the
 * file and its folder stay unchanged. Each case builds its file in a fresh temporary folder and
 * takes a Snapshot before the call. As root, the permission test forks a child that drops
 * privileges. Creation must refuse existing paths and write only the owner id, the program name
 * and a key hash.
 */
#include "db/hostilefiles.h"

#include <QDir>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace dbtest;

namespace {

void makeForeignSqlite(const QString& path) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(db, "CREATE TABLE t(a); INSERT INTO t VALUES (1);", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
}

// Asserts the file is longer than the target, so the cut really shortens it.
void truncateTo(const QString& path, qint64 size) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_GT(f.size(), size);
    ASSERT_TRUE(f.resize(size));
}

// One hostile file: how to make it at a path, and the error open must give.
struct BadFile {
    const char* name;
    std::function<void(const QString& path)> make;
    Error::Code expected;
};

TEST(BadFiles, FailWithAClearErrorAndStayUnchanged) {
    const BadFile cases[] = {
        {"another key", [](const QString& p) { makeDatabase(p, 400, testKey("altra chiave")); },
         Error::Code::WrongKey},
        {"another program",
         [](const QString& p) {
             // Another id and program name with our key text must give NotADatabase, not WrongKey.
             makeDatabase(p, 400, {0x414c5452, "altro", testKey().key});
         },
         Error::Code::NotADatabase},
        {"another program's name under our id",
         [](const QString& p) {
             // Our id with another program name is still not ours.
             makeDatabase(p, 400, {testKey().applicationId, "altro", testKey().key});
         },
         Error::Code::NotADatabase},
        {"a SQLite file of no program", makeForeignSqlite, Error::Code::NotADatabase},
        {"a text file", [](const QString& p) { writeBytes(p, "Data;Importo\n15/08/2005;12,50\n"); },
         Error::Code::NotADatabase},
        {"random bytes",
         [](const QString& p) {
             QByteArray bytes(16384, '\0');
             // A fixed seed makes the bytes the same on every run.
             quint32 x = 2463534242u;
             for (char& c : bytes) {
                 x ^= x << 13, x ^= x >> 17, x ^= x << 5;
                 c = char(x);
             }
             writeBytes(p, bytes);
         },
         Error::Code::NotADatabase},
        {"an empty file", [](const QString& p) { writeBytes(p, {}); }, Error::Code::NotADatabase},
        {"a database truncated at a page",
         [](const QString& p) {
             makeDatabase(p);
             truncateTo(p, 2 * 4096);
         },
         Error::Code::NotADatabase},
        {"a database truncated inside a page",
         [](const QString& p) {
             makeDatabase(p);
             truncateTo(p, 3 * 4096 + 1000);
         },
         Error::Code::NotADatabase},
        {"a database truncated inside its header",
         [](const QString& p) {
             makeDatabase(p);
             // Cut inside the 100-byte SQLite header.
             truncateTo(p, 60);
         },
         Error::Code::NotADatabase},
        {"a database with damaged pages",
         [](const QString& p) {
             makeDatabase(p);
             QByteArray bytes = readBytes(p);
             ASSERT_GT(bytes.size(), 4096);
             // Keeps the first 4096 bytes and fills the rest with 0xab.
             bytes.replace(4096, bytes.size() - 4096, QByteArray(bytes.size() - 4096, '\xab'));
             writeBytes(p, bytes);
         },
         Error::Code::NotADatabase},
        {"a folder", [](const QString& p) { ASSERT_TRUE(QDir().mkdir(p)); },
         Error::Code::NotADatabase},
        {"a missing file", [](const QString&) {}, Error::Code::NotFound},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("file.db"));
        c.make(path);
        // An ASSERT inside make only leaves the lambda, so a failed setup is caught here.
        if (HasFatalFailure())
            return;
        const Snapshot before = snapshot(path);

        auto db = Database::open(path, testKey());
        ASSERT_FALSE(db.ok());
        EXPECT_EQ(db.error().code, c.expected) << db.error().message.toStdString();
        // The message must name the path the caller gave.
        EXPECT_TRUE(db.error().message.contains(path)) << db.error().message.toStdString();
        EXPECT_EQ(snapshot(path), before);
    }
}

TEST(BadFiles, MissingFolderIsNotFound) {
    QTemporaryDir dir;
    auto db = Database::open(dir.filePath(QStringLiteral("manca/file.db")), testKey());
    ASSERT_FALSE(db.ok());
    EXPECT_EQ(db.error().code, Error::Code::NotFound);
}

// As root every file is readable, so the open runs in a child that has dropped to "nobody".
int openAsNobody(const QString& path) {
    // Exit codes: 0 means the open failed with Io, 1 that it succeeded, 2 another error, 3 that
    // the child could not drop to 65534, and -1 that the child did not exit normally. _exit skips
    // the atexit handlers and the stdio flush the child shares with the test process.
    const pid_t child = fork();
    if (child == 0) {
        int code = 3;
        if (setgid(65534) == 0 && setuid(65534) == 0) {
            auto db = Database::open(path, testKey());
            code = db.ok() ? 1 : db.error().code == Error::Code::Io ? 0 : 2;
        }
        _exit(code);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(BadFiles, UnreadableFileFailsWithIoAndStaysUnchanged) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString open = dir.filePath(QStringLiteral("aperta"));
    const QString closed = dir.filePath(QStringLiteral("chiusa"));
    ASSERT_TRUE(QDir().mkdir(open) && QDir().mkdir(closed));
    const QString unreadable = open + QStringLiteral("/illeggibile.db");
    const QString unreachable = closed + QStringLiteral("/irraggiungibile.db");
    makeDatabase(unreadable);
    makeDatabase(unreachable);
    ASSERT_EQ(::chmod(QFile::encodeName(unreadable).constData(), 0), 0);
    // The parent folder is only searchable by others. The folder open lets others in and closed
    // does not, so unreadable is blocked by its own mode 0 and unreachable by its folder.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0711), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(open).constData(), 0777), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(closed).constData(), 0700), 0);
    const Snapshot beforeUnreadable = snapshot(unreadable);
    const Snapshot beforeUnreachable = snapshot(unreachable);

    // Only the child run as 65534 is shut out of closed; a non-root owner of the folder could
    // still reach that file.
    if (geteuid() == 0) {
        EXPECT_EQ(openAsNobody(unreadable), 0);
        EXPECT_EQ(openAsNobody(unreachable), 0);
    } else {
        auto db = Database::open(unreadable, testKey());
        ASSERT_FALSE(db.ok());
        EXPECT_EQ(db.error().code, Error::Code::Io);
    }
    EXPECT_EQ(snapshot(unreadable), beforeUnreadable);
    EXPECT_EQ(snapshot(unreachable), beforeUnreachable);
    ::chmod(QFile::encodeName(unreadable).constData(), 0600);
}

// Create must refuse an existing file or folder with Exists and a missing parent with NotFound.
// The final listing shows it made nothing else.
TEST(BadFiles, CreateNeverReplacesAFileAndLeavesNothingWhenItFails) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("esiste.db"));
    writeBytes(path, "da non toccare");
    const Snapshot before = snapshot(path);
    auto db = Database::create(path, testKey());
    ASSERT_FALSE(db.ok());
    EXPECT_EQ(db.error().code, Error::Code::Exists);
    EXPECT_EQ(snapshot(path), before);

    const QString folder = dir.filePath(QStringLiteral("cartella"));
    ASSERT_TRUE(QDir().mkdir(folder));
    EXPECT_EQ(Database::create(folder, testKey()).error().code, Error::Code::Exists);
    EXPECT_EQ(
        Database::create(dir.filePath(QStringLiteral("manca/nuovo.db")), testKey()).error().code,
        Error::Code::NotFound);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList({"cartella", "esiste.db"}));
}

TEST(BadFiles, NewFileCarriesOwnerAndKeyHashOnly) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("nuovo.db"));
    const EngineKey key = testKey(QStringLiteral("segreto-123"));
    auto db = createDatabase(path, key);
    ASSERT_TRUE(db);
    // application_id reads back as a signed 32-bit integer, so the expected id is cast through
    // qint32.
    EXPECT_EQ(queryText(*db, "PRAGMA application_id").toLongLong(),
              qint64(qint32(key.applicationId)));
    EXPECT_EQ(queryText(*db, "SELECT value FROM kit_meta WHERE name = 'program'"), "prova");
    EXPECT_TRUE(queryText(*db, "SELECT value FROM kit_meta WHERE name = 'key_hash'")
                    .startsWith("$argon2id$"));
    EXPECT_EQ(queryText(*db, "PRAGMA journal_mode"), "delete");
    EXPECT_EQ(queryText(*db, "PRAGMA synchronous"), "2") << "FULL";
    // A second open while the first is still live must fail with Locked.
    EXPECT_EQ(Database::open(path, key).error().code, Error::Code::Locked)
        << "a new file is open exclusively from the start";
    ASSERT_TRUE(db->close().ok());
    // After close the key text must not appear in the file, and no journal or other file may be
    // left beside it.
    EXPECT_FALSE(readBytes(path).contains("segreto-123"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"nuovo.db"}));
}

} // namespace
