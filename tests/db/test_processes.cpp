// Other processes against an open database: exclusive access, and a writer killed mid-work.

#include "db/dbtest.h"

#include <QProcess>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <csignal>
#include <iostream>
#include <random>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

using namespace dbtest;

namespace {

// Blocks until the given child ends and returns its exit code. It returns -1 when waitpid fails or
// the child ended by a signal, so a killed child never passes as exit code 0.
int exitCodeOf(pid_t child) {
    int status = 0;
    if (waitpid(child, &status, 0) != child)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Reads exactly sizeof(int) bytes, looping because read may deliver fewer than asked. It returns
// false on end of file or error, which is how the parent learns that the writing child ended
// before reporting.
bool readInt(int fd, int& value) {
    char* out = reinterpret_cast<char*>(&value);
    std::size_t got = 0;
    while (got < sizeof value) {
        const ssize_t n = ::read(fd, out + got, sizeof value - got);
        if (n <= 0)
            return false;
        got += std::size_t(n);
    }
    return true;
}

// Called only in forked children. A short or failed write leaves with _exit(4), a code distinct
// from the children's 2 and 3, and skips the parent's exit handlers and test teardown.
void writeInt(int fd, int value) {
    if (::write(fd, &value, sizeof value) != ssize_t(sizeof value))
        _exit(4);
}

class ProcessTest : public ::testing::Test {
protected:
    // Each test gets a fresh temporary folder holding the items table with one row named "prima".
    // Later checks expect exactly that row to survive.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("condiviso.db"));
        auto db = createDatabase(path);
        ASSERT_TRUE(db);
        ASSERT_TRUE(db->createTable(itemsDef()).ok());
        auto items = openTable(*db, QStringLiteral("Voci"));
        ASSERT_TRUE(items && addItem(*items, "prima").ok());
    }

    // Reopens the file after the child is gone: everything committed must be there, intact.
    std::vector<std::int64_t> committedAmounts() {
        auto db = openDatabase(path);
        if (!db)
            return {};
        // Amounts are stored scaled: dividing the raw value by Currency::Scale gives back the
        // whole number given to Currency::fromInt, so the row added with i reads as i. The "prima"
        // row has no amount and is skipped.
        EXPECT_EQ(queryText(*db, "PRAGMA integrity_check"), "ok");
        std::vector<std::int64_t> amounts;
        EXPECT_TRUE(db->scan(QStringLiteral("Voci"), {"Importo"}, [&](const kit::db::RowView& r) {
                          if (!r.isNull(0))
                              amounts.push_back(r.currency(0).raw() / Currency::Scale);
                          return true;
                      }).ok());
        return amounts;
    }

    QTemporaryDir dir;
    QString path;
};

TEST_F(ProcessTest, OpenDatabaseKeepsEveryoneElseOut) {
    auto db = openDatabase(path);
    ASSERT_TRUE(db);

    // A second open from this same process is refused with Locked too, not only one from another
    // process.
    auto again = Database::open(path, testKey());
    ASSERT_FALSE(again.ok());
    EXPECT_EQ(again.error().code, Error::Code::Locked);

    const pid_t child = fork();
    // The child exits 0 only if its open was refused with Locked, 1 if it opened the file, and 2
    // for any other error.
    if (child == 0) {
        auto other = Database::open(path, testKey());
        _exit(other.ok() ? 1 : other.error().code == Error::Code::Locked ? 0 : 2);
    }
    EXPECT_EQ(exitCodeOf(child), 0) << "another process opened the file";

    // A separate program must fail both on a write and on a plain read, with a message containing
    // "locked", so the lock keeps readers out as well as writers.
    for (const char* sql :
         {"INSERT INTO Voci (Nome) VALUES ('intrusa')", "SELECT count(*) FROM Voci"}) {
        QProcess tool;
        tool.start(QStringLiteral("sqlite3"), {path, QString::fromLatin1(sql)});
        ASSERT_TRUE(tool.waitForFinished(60000));
        EXPECT_NE(tool.exitCode(), 0) << sql;
        EXPECT_TRUE(tool.readAllStandardError().contains("locked")) << sql;
    }

    // Once close() returns, the same tool can read the file and sees only the setup row.
    ASSERT_TRUE(db->close().ok());
    QProcess tool;
    tool.start(QStringLiteral("sqlite3"),
               {path, QStringLiteral("SELECT group_concat(Nome) FROM Voci")});
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 0) << "the lock ends with close()";
    EXPECT_EQ(tool.readAllStandardOutput().trimmed(), "prima");
}

// The child adds rows one by one and reports each after update() returned; the parent kills it
// without warning. No reported row may be lost.
TEST_F(ProcessTest, KilledWriterLosesNoConfirmedRow) {
    // The pipe carries row numbers from child to parent. Each side closes the end it does not use,
    // so the parent's read sees end of file once the child is gone.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = fork();
    if (child == 0) {
        ::close(fds[0]);
        auto db = Database::open(path, testKey());
        if (!db.ok())
            _exit(2);
        auto items = (*db)->openTable(QStringLiteral("Voci"));
        if (!items.ok())
            _exit(2);
        // The bound is far above the 300 the parent waits for. The child is meant to be killed
        // long before the loop ends.
        for (int i = 1; i < 1000000; ++i) {
            if (!addItem(**items, "riga", Currency::fromInt(i)).ok())
                _exit(3);
            // The number is sent only after addItem reported success, so each number read names a
            // row the database claims to have stored.
            writeInt(fds[1], i);
        }
        _exit(0);
    }
    ::close(fds[1]);
    int confirmed = 0;
    // Stops at the 300th report or when the pipe closes early. Since the child sends 1, 2, 3 in
    // order, the last value read equals the number of confirmed rows.
    for (int value = 0; confirmed < 300 && readInt(fds[0], value);)
        confirmed = value;
    ::kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ::close(fds[0]);
    // A lower count means the child ended on its own, and the status shows whether with 2, 3 or 4.
    ASSERT_EQ(confirmed, 300) << "the child stopped early with status " << status;
    EXPECT_TRUE(WIFSIGNALED(status));

    const std::vector<std::int64_t> amounts = committedAmounts();
    // The file may hold more rows than were confirmed, because a row can be stored after the last
    // report reached the parent. It must never hold fewer.
    ASSERT_GE(amounts.size(), std::size_t(confirmed));
    // Position i from zero must hold amount i + 1. For example, with 305 rows the amounts run 1 to
    // 305, so no confirmed row is missing.
    for (std::size_t i = 0; i < amounts.size(); ++i)
        ASSERT_EQ(amounts[i], std::int64_t(i + 1)) << "rows are stored in the order added";
}

// A transaction big enough to spill into the file before its commit; killing the writer in the
// middle must leave none of it.
TEST_F(ProcessTest, KilledTransactionLeavesNothing) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = fork();
    if (child == 0) {
        ::close(fds[0]);
        auto db = Database::open(path, testKey());
        if (!db.ok())
            _exit(2);
        auto items = (*db)->openTable(QStringLiteral("Voci"));
        if (!items.ok())
            _exit(2);
        const QString filler(200, QChar('x'));
        const kit::Status s = (*db)->transaction([&]() -> kit::Status {
            for (int i = 1; i <= 30000; ++i) {
                if (kit::Status w = addItem(**items, filler, Currency::fromInt(i)); !w)
                    return w;
            }
            // Sent only after all 30000 rows were added inside the open transaction. pause() then
            // blocks the child until SIGKILL, so the commit is never reached.
            writeInt(fds[1], 1);
            ::pause();
            return {};
        });
        _exit(s.ok() ? 0 : 3);
    }
    ::close(fds[1]);
    int ready = 0;
    // Returns false if the child exited before reporting, for example with code 2 or 3.
    const bool reported = readInt(fds[0], ready);
    ::kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    ::close(fds[0]);
    ASSERT_TRUE(reported) << "the child failed before the end of its batch";
    // No row with an amount may remain, and the names must be the setup row alone.
    EXPECT_TRUE(committedAmounts().empty());
    auto db = openDatabase(path);
    ASSERT_TRUE(db);
    EXPECT_EQ(queryText(*db, "SELECT group_concat(Nome) FROM Voci"), "prima");
}

// A program starting, or a tool reading the file, holds it for a moment: the open waits for it
// instead of telling the user that the file is in use.
TEST_F(ProcessTest, AReaderHoldingTheFileForAMomentIsWaitedFor) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = fork();
    if (child == 0) {
        ::close(fds[0]);
        // The child reads the file directly through the SQLite library, read-only. After BEGIN and
        // one stepped SELECT it holds a read lock, reports through the pipe, and keeps the lock
        // for 150 ms before releasing it.
        sqlite3* raw = nullptr;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READONLY,
                            nullptr) != SQLITE_OK ||
            sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(raw, "SELECT count(*) FROM Voci", -1, &stmt, nullptr) != SQLITE_OK ||
            sqlite3_step(stmt) != SQLITE_ROW)
            _exit(2);
        writeInt(fds[1], 1);
        ::usleep(150000);
        sqlite3_finalize(stmt);
        sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(raw);
        _exit(0);
    }
    ::close(fds[1]);
    int reading = 0;
    ASSERT_TRUE(readInt(fds[0], reading));
    ::close(fds[0]);
    // This open starts while the child still holds its read lock, and must succeed by waiting for
    // the child to finish.
    auto db = Database::open(path, testKey());
    EXPECT_EQ(exitCodeOf(child), 0);
    ASSERT_TRUE(db.ok()) << db.error().message.toStdString();
}

// New killed at any moment, in the middle of hashing the key or of writing the file, leaves
// either no file, so that New works again, or a whole one.
TEST(NewFile, AKilledCreateLeavesNoFileOrAWholeOne) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("nuovo.db"));
    // The fixed seed gives the same delays on every run. Each of the 12 runs kills
    // Database::create after a random wait of 0 to 300 ms.
    std::mt19937 random(9);
    int whole = 0;
    int none = 0;
    for (int run = 0; run < 12; ++run) {
        const pid_t child = fork();
        if (child == 0) {
            auto db = Database::create(path, testKey());
            _exit(db.ok() ? 0 : 2);
        }
        ::usleep(useconds_t(std::uniform_int_distribution<int>(0, 300000)(random)));
        ::kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        // A file left behind must open with the same key. With no file, a new create must succeed,
        // so nothing blocks a fresh New.
        if (QFileInfo::exists(path)) {
            ++whole;
            auto db = Database::open(path, testKey());
            ASSERT_TRUE(db.ok()) << db.error().message.toStdString();
        } else {
            ++none;
            auto db = Database::create(path, testKey());
            ASSERT_TRUE(db.ok()) << db.error().message.toStdString();
        }
        // Removing the file lets the next run start with no file.
        ASSERT_TRUE(QFile::remove(path));
    }
    // Only printed: the test does not require both outcomes to occur.
    std::cout << "killed New: " << none << " left no file, " << whole << " a whole one\n";
}

} // namespace
