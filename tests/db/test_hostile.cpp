// Files that should not hurt the user: crafted owner tables, journals and logs that are not the
// file's own, second names, files that cannot be written, damage the open must find.

#include "db/hostilefiles.h"

#include "support/childprocess.h"

#include <QTemporaryDir>

#include <sqlite3.h>

#include <functional>
#include <unistd.h>

using namespace dbtest;

namespace {

struct Refusal {
    bool finished = false;
    bool opened = false;
    Error::Code code = Error::Code::Generic;
    QString message;
};

// Opens in a child under a timeout, so that a file that makes the open hang fails the test.
Refusal openGuarded(const QString& path, const EngineKey& key = testKey(), bool asNobody = false) {
    auto work = [&]() -> QByteArray {
        auto db = Database::open(path, key);
        if (db.ok())
            return "ok";
        return QByteArray::number(int(db.error().code)) + ' ' + db.error().message.toUtf8();
    };
    const auto out = asNobody ? kit::test::runAsNobody(work, 60) : kit::test::runInChild(work, 60);
    Refusal r;
    if (!out)
        return r;
    r.finished = true;
    r.opened = *out == "ok";
    if (!r.opened) {
        const qsizetype blank = out->indexOf(' ');
        r.code = Error::Code(out->left(blank).toInt());
        r.message = QString::fromUtf8(out->mid(blank + 1));
    }
    return r;
}

class HostileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("conti.db"));
        makeDatabase(path);
    }

    // The open fails with the code and a message holding every one of the words, and leaves
    // the folder as it was.
    void expectRefused(Error::Code code, const QStringList& words, const EngineKey& key = testKey(),
                       bool asNobody = false) {
        const auto before = folderBytes(path);
        const Refusal r = openGuarded(path, key, asNobody);
        ASSERT_TRUE(r.finished) << "the open did not return";
        ASSERT_FALSE(r.opened);
        EXPECT_EQ(r.code, code) << r.message.toStdString();
        for (const QString& word : words)
            EXPECT_TRUE(r.message.contains(word)) << r.message.toStdString();
        EXPECT_EQ(folderBytes(path), before) << "a refused file was written";
    }

    QTemporaryDir dir;
    QString path;
};

TEST_F(HostileTest, OwnerTableIsAcceptedOnlyAsTheLayerWritesIt) {
    const QString hash = rawQuery(path, "SELECT value FROM kit_meta WHERE name = 'key_hash'");
    ASSERT_TRUE(hash.startsWith("$argon2id$v=19$m=65536,t=2,p=1$"));
    const QString saltAndHash = hash.mid(hash.lastIndexOf('$', hash.lastIndexOf('$') - 1));
    const struct {
        const char* name;
        QString sql;
    } cases[] = {
        {"a hash that would never end",
         "UPDATE kit_meta SET value = '$argon2id$v=19$m=65536,t=4294967295,p=1" + saltAndHash +
             "' WHERE name = 'key_hash'"},
        {"a hash that takes 4 GB", "UPDATE kit_meta SET value = '$argon2id$v=19$m=4194304,t=2,p=1" +
                                       saltAndHash + "' WHERE name = 'key_hash'"},
        {"a hash of another kind", "UPDATE kit_meta SET value = '$argon2i$v=19$m=65536,t=2,p=1" +
                                       saltAndHash + "' WHERE name = 'key_hash'"},
        {"a recursive view in place of the table",
         "CREATE TABLE saved AS SELECT * FROM kit_meta; DROP TABLE kit_meta; "
         "CREATE VIEW kit_meta(name, value) AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
         "SELECT i + 1 FROM n) SELECT s.name, s.value FROM n, saved s"},
        {"another layout of the table", "ALTER TABLE kit_meta ADD COLUMN extra TEXT"},
        {"a table without the format", "DELETE FROM kit_meta WHERE name = 'format'"},
        {"the format twice", "CREATE TABLE copy AS SELECT * FROM kit_meta; DROP TABLE kit_meta; "
                             "CREATE TABLE kit_meta (name TEXT NOT NULL, value TEXT NOT NULL) "
                             "STRICT; INSERT INTO kit_meta SELECT * FROM copy; INSERT INTO "
                             "kit_meta VALUES ('format', '1')"},
    };
    const QByteArray original = readBytes(path);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(path, original);
        ASSERT_EQ(rawExec(path, c.sql), "");
        expectRefused(Error::Code::NotADatabase, {path, "danneggiato"});
    }
}

TEST_F(HostileTest, FormatIsAWholeNumberFromOneToTheCurrentVersion) {
    const QByteArray original = readBytes(path);
    for (const char* format :
         {"99999999999", "4294967297", "2.0", "abc", "-1", "0", "", " 1", "01", "1e0", "2"}) {
        SCOPED_TRACE(format);
        writeBytes(path, original);
        ASSERT_EQ(rawExec(path, QStringLiteral("UPDATE kit_meta SET value = '%1' WHERE name = "
                                               "'format'")
                                    .arg(QLatin1String(format))),
                  "");
        expectRefused(
            Error::Code::NotADatabase,
            {path, QLatin1String(format) == QLatin1String("2") ? "più recente" : "danneggiato"});
    }
    writeBytes(path, original);
    EXPECT_TRUE(openGuarded(path).opened);
}

TEST_F(HostileTest, AFileWithASecondNameIsRefusedASymlinkIsFollowed) {
    const QString second = dir.filePath(QStringLiteral("altro nome.db"));
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(second).constData()),
              0);
    expectRefused(Error::Code::Io, {path, "collegamento fisso"});
    ASSERT_TRUE(QFile::remove(second));

    const QString link = dir.filePath(QStringLiteral("collegamento.db"));
    ASSERT_TRUE(QFile::link(path, link));
    auto db = openDatabase(link);
    ASSERT_TRUE(db);
    auto items = openTable(*db, QStringLiteral("Voci"));
    ASSERT_TRUE(items && addItem(*items, "dal collegamento").ok());
    // The journal lies beside the real file, where an open by either name looks for it.
    EXPECT_TRUE(QFileInfo::exists(path + QStringLiteral("-journal")));
    EXPECT_FALSE(QFileInfo::exists(link + QStringLiteral("-journal")));
}

TEST_F(HostileTest, OwnHotJournalIsAppliedAStrayOneRefused) {
    const QByteArray clean = readBytes(path);
    leaveHotJournal(path);
    if (HasFatalFailure())
        return;
    const QString journal = path + QStringLiteral("-journal");
    const QByteArray hot = readBytes(journal);
    // Another ledger's journal beside this file, and this file's journal beside yesterday's copy.
    const QString other = dir.filePath(QStringLiteral("altro.db"));
    makeDatabase(other, 300);
    leaveHotJournal(other);
    if (HasFatalFailure())
        return;
    const QByteArray foreign = readBytes(other + QStringLiteral("-journal"));
    QFile::remove(other);
    QFile::remove(other + QStringLiteral("-journal"));

    // A wrong key refuses the file before its own journal is applied.
    expectRefused(Error::Code::WrongKey, {path}, testKey(QStringLiteral("altra")));

    writeBytes(journal, foreign);
    expectRefused(Error::Code::NotADatabase, {path, "conti.db-journal", "spostare"});

    // Yesterday's copy: taken before the session that left the journal bumped the counter.
    writeBytes(path, clean);
    writeBytes(journal, hot);
    {
        auto db = openDatabase(path);
        ASSERT_TRUE(db);
        auto items = openTable(*db, QStringLiteral("Voci"));
        ASSERT_TRUE(items && addItem(*items, "oggi").ok());
    }
    leaveHotJournal(path);
    if (HasFatalFailure())
        return;
    const QByteArray todaysJournal = readBytes(journal);
    writeBytes(path, clean);
    writeBytes(journal, todaysJournal);
    expectRefused(Error::Code::NotADatabase, {path, "conti.db-journal"});

    // The file's own journal is applied: the unfinished row is not there, the rest is.
    QFile::remove(journal);
    writeBytes(path, clean);
    leaveHotJournal(path);
    auto db = openDatabase(path);
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->close().ok());
    EXPECT_EQ(rawQuery(path, "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(rawQuery(path, "SELECT count(*) FROM Voci WHERE Nome = 'in sospeso'"), "0");
    EXPECT_EQ(rawQuery(path, "SELECT count(*) FROM Voci"), "400");
}

TEST_F(HostileTest, AFileInWalModeIsSwitchedBackWithItsLogAStrayLogRefused) {
    // The tool switches the file to WAL and dies with a row in the log only.
    const QString copy = dir.filePath(QStringLiteral("wal.db"));
    {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &raw), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(raw,
                               "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0; "
                               "INSERT INTO Voci (Nome) VALUES ('nel log');",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        ASSERT_TRUE(QFile::copy(path, copy));
        ASSERT_TRUE(QFile::copy(path + "-wal", copy + "-wal"));
        sqlite3_close(raw);
    }
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::rename(copy, path));
    ASSERT_TRUE(QFile::rename(copy + "-wal", path + "-wal"));
    const QByteArray log = readBytes(path + "-wal");
    ASSERT_FALSE(log.isEmpty());
    {
        auto db = openDatabase(path);
        ASSERT_TRUE(db);
    }
    EXPECT_FALSE(QFileInfo::exists(path + "-wal"));
    const QByteArray bytes = readBytes(path);
    EXPECT_EQ(bytes.mid(18, 2), QByteArray("\x01\x01", 2)) << "back to the rollback journal";
    EXPECT_EQ(rawQuery(path, "SELECT count(*) FROM Voci WHERE Nome = 'nel log'"), "1")
        << "the log was applied to the file";

    writeBytes(path + "-wal", log);
    expectRefused(Error::Code::NotADatabase, {path, "conti.db-wal"});
}

TEST_F(HostileTest, FilesThatCannotBeWrittenAreRefusedAtOpen) {
    const QByteArray original = readBytes(path);
    patch(path, 18, QByteArray(1, '\x03'));
    expectRefused(Error::Code::Io, {path, "non può essere modificato"});

    writeBytes(path, original);
    const QString folder = dir.filePath(QStringLiteral("sola lettura"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString inside = folder + QStringLiteral("/conti.db");
    ASSERT_TRUE(QFile::copy(path, inside));
    ASSERT_TRUE(QFile::setPermissions(inside, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ReadOther |
                                                  QFileDevice::WriteOther));
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    path = inside;
    expectRefused(Error::Code::Io, {inside, "cartella"}, testKey(), true);
    ::chmod(QFile::encodeName(folder).constData(), 0755);
}

// The root page of a table, from the schema.
int rootPage(const QString& path, const char* table) {
    return rawQuery(path, QStringLiteral("SELECT rootpage FROM sqlite_schema WHERE name = '%1'")
                              .arg(QLatin1String(table)))
        .toInt();
}

// Makes the second child of an interior page point at the first: its rows come twice, and a
// seek past them lands behind its start.
void pointTwiceAtOneChild(const QString& path, int page, int pageSize) {
    QByteArray bytes = readBytes(path);
    const qint64 start = qint64(page - 1) * pageSize;
    ASSERT_EQ(bytes[start], '\x05') << "not an interior table page";
    const auto cellAt = [&](int i) {
        const qint64 pointer = start + 12 + 2 * i;
        return start + (quint8(bytes[pointer]) << 8 | quint8(bytes[pointer + 1]));
    };
    ASSERT_GE((quint8(bytes[start + 3]) << 8 | quint8(bytes[start + 4])), 2);
    bytes.replace(cellAt(1), 4, bytes.mid(cellAt(0), 4));
    writeBytes(path, bytes);
}

TEST_F(HostileTest, DamageIsFoundAtOpenOrByTheScanThatLoadsTheTable) {
    pointTwiceAtOneChild(path, rootPage(path, "Voci"), 4096);
    if (HasFatalFailure())
        return;
    expectRefused(Error::Code::NotADatabase, {path, "danneggiato"});

    // Left to the loading scan, the damage stops the scan and every walk of a cursor.
    auto db = Database::open(path, testKey(), {QStringLiteral("Voci")});
    ASSERT_TRUE(db.ok()) << db.error().message.toStdString();
    std::int64_t rows = 0;
    const kit::Status scanned =
        (*db)->scan(QStringLiteral("Voci"), {QStringLiteral("Nome")}, [&](const kit::db::RowView&) {
            ++rows;
            return true;
        });
    ASSERT_FALSE(scanned.ok());
    EXPECT_EQ(scanned.error().code, Error::Code::NotADatabase);
    EXPECT_LE(rows, 400);

    auto items = (*db)->openTable(QStringLiteral("Voci"));
    ASSERT_TRUE(items.ok());
    kit::Status moved = items.value()->moveFirst();
    std::int64_t steps = 0;
    while (moved.ok() && !items.value()->eof() && steps <= 1000) {
        moved = items.value()->moveNext();
        ++steps;
    }
    EXPECT_FALSE(moved.ok()) << "walked " << steps << " rows";
    EXPECT_LE(steps, 400);
}

} // namespace

// Holding the file for the whole session, sqlite counts the change only in its first commit; a
// later commit may leave page 1 alone, and its journal must still be recognised as the file's own.
TEST_F(HostileTest, HotJournalOfALaterCommitInTheSessionIsApplied) {
    leaveHotJournal(path, testKey(), 3);
    if (HasFatalFailure())
        return;
    auto db = openDatabase(path);
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->close().ok());
    EXPECT_EQ(rawQuery(path, "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(rawQuery(path, "SELECT count(*) FROM Voci WHERE Nome = 'in sospeso'"), "0");
    EXPECT_EQ(rawQuery(path, "SELECT count(*) FROM Voci WHERE Nome = 'confermata'"), "3");
}
