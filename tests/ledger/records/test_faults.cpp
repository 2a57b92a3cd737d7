// Every record operation of the ledger under a failing disk: the Nth read, write, sync, lock or
// open fails (or the disk is full), for every N until the operation runs clean. Afterwards the
// file, reopened without faults, is intact and holds the state before or the state after the
// operation, never a mix.

#include "support/ledgerbuilder.h"

#include "support/faultvfs.h"

#include <QDir>
#include <QFile>

#include <functional>
#include <iostream>

namespace spesario::testing {
namespace {

using kit::test::FaultKind;
using kit::test::FaultVfs;

// Each kind gets its own sweep over N, in this order, so a kind added here is tried on every
// operation.
const FaultKind allKinds[] = {FaultKind::Read, FaultKind::Write, FaultKind::Sync,
                              FaultKind::Lock, FaultKind::Open,  FaultKind::Full};

// QFile::copy does not overwrite an existing file, so the target is removed first. ASSERT_TRUE
// inside a void helper returns only from copyFile, not from the test.
void copyFile(const QString& from, const QString& to) {
    QFile::remove(to);
    ASSERT_TRUE(QFile::copy(from, to));
}

// When openFirst is set, sweep opens the ledger and passes it in. Otherwise run may store a ledger
// it opened or created itself. Either way sweep resets it after each run so the file is closed
// before being read.
struct Operation {
    QString name;
    QString start;  // the file the operation starts from; empty: no file
    bool openFirst; // open the ledger before the faults begin
    std::function<kit::Status(std::unique_ptr<Ledger>& ledger, const QString& path)> run;
};

// The journal counts as hot only if it exists, can be read and its first byte is non-zero; a
// missing or empty journal is not hot.
bool hotJournal(const QString& path) {
    QFile journal(path + QStringLiteral("-journal"));
    char first = 0;
    return journal.open(QIODevice::ReadOnly) && journal.getChar(&first) && first != 0;
}

// faulted counts the runs in which the armed fault actually fired; mixed counts files that held
// neither the state before nor the state after.
struct Tally {
    int hot = 0; // runs that left a hot journal
    int runs = 0;
    int faulted = 0;
    int mixed = 0;
};

class FaultTest : public ::testing::Test {
protected:
    // Example dates for base: i = 0 gives "01/01/2010" and i = 23 gives "24/12/2011". Categories
    // alternate, with Auto on even i.
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        base = m_dir.filePath(QStringLiteral("base.db"));
        older = m_dir.filePath(QStringLiteral("vecchio.db"));
        auto created = createLedger(base, testKey());
        ASSERT_TRUE(created.ok());
        for (int i = 0; i < 24; ++i) {
            const QString date = QStringLiteral("%1/%2/20%3")
                                     .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                                     .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                                     .arg(10 + i / 12);
            auto added = AggiungiDato(**created, record(date, i % 2 ? "Casa" : "Auto"));
            ASSERT_TRUE(added.ok());
            rowIds.push_back(*added);
        }
        // The ledger is closed here so that base can be copied as a finished file.
        created.value().reset();
        QStringList dates;
        for (int i = 0; i < 24; ++i)
            dates << QStringLiteral("%1/%2/0%3").arg(10 + i % 18).arg(1 + i % 12).arg(i % 7);
        writeOlderLedger(older, dates);
    }

    // Runs the operation with each kind of fault at every N until it succeeds untouched.
    Tally sweep(const Operation& op) {
        // The ledger lives in its own subdirectory, so prepare can empty the whole directory, side
        // files included.
        const QString path = m_dir.filePath(QStringLiteral("lavoro/conti.db"));
        QDir().mkpath(QFileInfo(path).absolutePath());
        // Every file, hidden ones included, is removed before the start file is copied in. An
        // empty start leaves no file at all.
        auto prepare = [&] {
            QDir work(QFileInfo(path).absolutePath());
            for (const QString& name : work.entryList(QDir::Files | QDir::Hidden))
                work.remove(name);
            if (!op.start.isEmpty())
                copyFile(op.start, path);
        };
        prepare();
        const QStringList before = rawContents(path);
        // Agreement on an untouched file is what lets the later reads use the cheaper rawContents
        // when no journal is hot.
        EXPECT_EQ(contents(path), before) << "both readings agree";
        std::unique_ptr<Ledger> ledger;
        if (op.openFirst)
            ledger = std::move(openLedger(path, testKey())).value();
        // The fault-free run defines the after state. It must succeed and must change the file;
        // otherwise before and after match and the mixed check proves nothing.
        const kit::Status clean = op.run(ledger, path);
        EXPECT_TRUE(clean.ok()) << op.name.toStdString() << ": "
                                << clean.error().message.toStdString();
        ledger.reset();
        const QStringList after = rawContents(path);
        EXPECT_NE(before, after) << op.name.toStdString() << " changes nothing";

        Tally tally;
        for (FaultKind kind : allKinds) {
            // For each kind, the sweep ends at the first N whose fault never fired and whose run
            // succeeded.
            for (int n = 1; n < 5000; ++n) {
                SCOPED_TRACE(QStringLiteral("%1, %2 fault at call %3")
                                 .arg(op.name, kit::test::faultName(kind))
                                 .arg(n)
                                 .toStdString());
                prepare();
                kit::Status result;
                bool fired = false;
                {
                    // The vfs exists only for this block and is armed only after the ledger is
                    // open, so the Nth-call count is aimed at the operation itself.
                    FaultVfs vfs;
                    if (op.openFirst) {
                        auto opened = openLedger(path, testKey());
                        // A fault-free open that fails ends the sweep with the tally gathered so
                        // far.
                        if (!opened.ok()) {
                            ADD_FAILURE() << opened.error().message.toStdString();
                            return tally;
                        }
                        ledger = std::move(opened).value();
                    }
                    vfs.arm(kind, n, kind == FaultKind::Full);
                    result = op.run(ledger, path);
                    fired = vfs.fired();
                    vfs.disarm();
                    // The ledger is closed while the vfs is still alive.
                    ledger.reset();
                }
                ++tally.runs;
                tally.faulted += fired ? 1 : 0;
                // A journal left hot must be one the layer accepts as the file's own; the
                // rest are read without paying for the key check.
                const QStringList now = hotJournal(path) ? contents(path) : rawContents(path);
                tally.hot += hotJournal(path) ? 1 : 0;
                // After any fault, the reopened file must equal the state before or the state
                // after, never a mix.
                if (now != before && now != after) {
                    ++tally.mixed;
                    ADD_FAILURE() << "neither the old nor the new state:\n"
                                  << now.join(QLatin1Char('\n')).toStdString();
                }
                if (result.ok() && now != after)
                    ADD_FAILURE() << "reported done, but the file does not hold the change";
                // A failed create may leave no file, and then there is nothing to check.
                if (QFileInfo::exists(path)) {
                    EXPECT_EQ(integrity(path), QStringLiteral("ok"));
                }
                const QStringList left =
                    QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden);
                // At most the ledger file itself may remain in the directory.
                EXPECT_LE(left.size(), 1) << left.join(QLatin1Char(' ')).toStdString();
                if (!fired && result.ok())
                    break;
                // The sweep stops at the first failing N rather than repeating the same failure
                // for thousands of calls.
                if (HasFailure())
                    return tally;
            }
        }
        std::cout << op.name.toStdString() << ": " << tally.runs << " runs, " << tally.faulted
                  << " with a fault, " << tally.hot << " left a hot journal, " << tally.mixed
                  << " mixed states\n";
        return tally;
    }

    QTemporaryDir m_dir;
    QString base;
    QString older;
    std::vector<std::int64_t> rowIds;
};

TEST_F(FaultTest, CreatingALedger) {
    // The create sweep starts with no file and no open ledger. The created ledger is handed back
    // so that sweep closes it.
    const Tally t = sweep({QStringLiteral("create"),
                           {},
                           false,
                           [](std::unique_ptr<Ledger>& ledger, const QString& path) {
                               auto created = createLedger(path, testKey());
                               if (!created)
                                   return kit::Status(created.error());
                               ledger = std::move(created).value();
                               return kit::Status();
                           }});
    // At least one fault must have fired; otherwise the sweep injected nothing and the zero-mixed
    // result would be empty.
    EXPECT_GT(t.faulted, 0);
    EXPECT_EQ(t.mixed, 0);
}

TEST_F(FaultTest, AddingARecord) {
    const Tally t = sweep(
        {QStringLiteral("add"), base, true, [](std::unique_ptr<Ledger>& ledger, const QString&) {
             auto added = AggiungiDato(*ledger, record("15/08/2031", "Viaggi"));
             return added ? kit::Status() : kit::Status(added.error());
         }});
    EXPECT_GT(t.faulted, 0);
    EXPECT_EQ(t.mixed, 0);
}

TEST_F(FaultTest, ChangingARecord) {
    // rowIds[5] is the sixth record of base, dated "06/06/2010" in category Casa.
    const std::int64_t id = rowIds[5];
    const Tally t = sweep({QStringLiteral("change"), base, true,
                           [id](std::unique_ptr<Ledger>& ledger, const QString&) {
                               return Modifica(*ledger, id, record("03/02/2032", "Scuola"));
                           }});
    EXPECT_GT(t.faulted, 0);
    EXPECT_EQ(t.mixed, 0);
}

TEST_F(FaultTest, DeletingARecord) {
    // rowIds[23] is the last record of base, dated "24/12/2011".
    const std::int64_t id = rowIds[23];
    const Tally t = sweep({QStringLiteral("delete"), base, true,
                           [id](std::unique_ptr<Ledger>& ledger, const QString&) {
                               return deleteRecord(*ledger, id);
                           }});
    EXPECT_GT(t.faulted, 0);
    EXPECT_EQ(t.mixed, 0);
}

// As the frame does after opening an older file: the later tables and the indexes in one
// transaction.
TEST_F(FaultTest, UpgradingAnOlderLedgerAtOpen) {
    // The upgrade starts closed, so opening the older file also runs under faults.
    const Tally t = sweep(
        {QStringLiteral("upgrade"), older, false,
         [](std::unique_ptr<Ledger>& ledger, const QString& path) {
             auto opened = openLedger(path, testKey());
             if (!opened)
                 return kit::Status(opened.error());
             ledger = std::move(opened).value();
             // A file that needs no upgrade makes the run fail, so the fault-free run at the start
             // of the sweep would fail.
             if (!needsUpgrade(*ledger))
                 return kit::Status(kit::Error{kit::Error::Code::Generic, "already upgraded"});
             // The later tables and the indexes share one transaction, so a fault at any step
             // rolls back both, as the before-or-after check requires.
             return ledger->db->transaction([&]() -> kit::Status {
                 if (kit::Status s = CreaTabella(*ledger); !s)
                     return s;
                 return ensureIndexes(*ledger);
             });
         }});
    EXPECT_GT(t.faulted, 0);
    EXPECT_EQ(t.mixed, 0);
}

} // namespace
} // namespace spesario::testing
