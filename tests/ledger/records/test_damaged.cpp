// Damaged, foreign, stale and shared copies of one ledger, made by a small seeded generator, each
// opened under a timeout: refused with a message that says what is wrong, leaving the file and
// everything beside it as they were, or accepted only when the file is intact.

#include "support/ledgerbuilder.h"

#include "support/childprocess.h"
#include "support/faultvfs.h"

#include <QDir>
#include <QFile>

#include "support/rawfile.h"

#include <functional>
#include <iostream>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace spesario::testing {
namespace {

using kit::test::folderBytes;
using kit::test::readBytes;
using kit::test::writeBytes;

// Page size that pageCount and the page damage assume for the copied files.
constexpr int pageSize = 4096;

void rawExec(const QString& path, const char* sql) {
    // rawExec reports its error as text, and an empty text means success.
    const QString error = kit::test::rawExec(path, QString::fromUtf8(sql));
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
}

// A record added to the ledger whose commit stops once its journal is written, as in a crash:
// the file is as before, with a hot journal beside it.
void leaveHotJournal(const QString& path) {
    const QByteArray original = readBytes(path);
    // Each attempt makes the n-th write fail. The first attempt that leaves a journal with a
    // non-zero first byte beside an unchanged file is kept.
    for (int n = 1; n < 300; ++n) {
        {
            kit::test::FaultVfs vfs;
            auto ledger = openLedger(path, testKey());
            ASSERT_TRUE(ledger.ok()) << ledger.error().message.toStdString();
            vfs.arm(kit::test::FaultKind::Write, n, true);
            const bool added = AggiungiDato(**ledger, record("01/01/2040", "Sospeso")).ok();
            vfs.disarm();
            ASSERT_FALSE(added);
        }
        // A journal whose first byte is zero, or one that is missing, is not treated as hot, so
        // the next n is tried.
        const QByteArray head = readBytes(path + "-journal").left(1);
        if (!head.isEmpty() && head[0] != 0 && readBytes(path) == original)
            return;
        // Before the next attempt, the file is put back and the journal removed, so each try
        // starts from the same bytes.
        writeBytes(path, original);
        QFile::remove(path + "-journal");
    }
    FAIL() << "no hot journal";
}

// AcceptedIfIntact allows either a refusal or an open, but an open must then pass the integrity
// check.
enum class Outcome { Refused, AcceptedIfIntact, Accepted };

struct Case {
    QString name;
    std::function<void(const QString& path)> damage;
    Outcome outcome;
    QStringList words; // what the refusal must say
    // When set, the open runs as an unprivileged user, so permission checks cannot be skipped.
    bool asNobody = false;
};

struct Result {
    bool finished = false;
    bool opened = false;
    QString message;
};

// Either as openLedger checks a file before it returns, or as the program opens a ledger, with
// the check running beside the reading of its records.
Result openGuarded(const QString& path, bool asNobody, bool checkWhileReading) {
    // The result is passed back as bytes: "ok" for an open ledger, otherwise the refusal message.
    auto work = [&]() -> QByteArray {
        auto ledger =
            checkWhileReading ? openLedgerAndRecords(path, testKey()) : openLedger(path, testKey());
        return ledger.ok() ? QByteArray("ok") : ledger.error().message.toUtf8();
    };
    // The open runs in a separate process with a limit of 60. A hang or crash gives no output and
    // leaves finished false.
    const auto out = asNobody ? kit::test::runAsNobody(work, 60) : kit::test::runInChild(work, 60);
    if (!out)
        return {};
    return {true, *out == "ok", QString::fromUtf8(*out)};
}

class DamagedFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        base = m_dir.filePath(QStringLiteral("originale.db"));
        auto created = createLedger(base, testKey());
        ASSERT_TRUE(created.ok());
        ASSERT_TRUE(created.value()
                        ->db
                        ->transaction([&]() -> kit::Status {
                            // The 600 records spread over many days, months and years and two
                            // categories. They fill enough pages for page damage to hit records.
                            for (int i = 0; i < 600; ++i) {
                                NormalisedRecord r = record(QStringLiteral("%1/%2/20%3")
                                                                .arg(1 + i % 28, 2, 10, QChar('0'))
                                                                .arg(1 + i % 12, 2, 10, QChar('0'))
                                                                .arg(10 + i % 15),
                                                            i % 3 ? "Casa" : "Lavoro");
                                r.descrizione = QStringLiteral("Spesa numero %1").arg(i);
                                // The first failed add stops the transaction with its error, so
                                // nothing is committed.
                                if (auto added = AggiungiDato(**created, r); !added)
                                    return added.error();
                            }
                            return {};
                        })
                        .ok());
        // The ledger is closed before any raw edit, so the file is not open twice.
        created.value().reset();
        // Free pages for the free-list case.
        rawExec(base, "DELETE FROM TabellaGenerale WHERE rowid BETWEEN 100 AND 450");
        baseContents = contents(base);
    }

    // Copies the original into a folder of its own and damages the copy.
    QString prepare(const Case& c, int index) {
        const QString folder = m_dir.filePath(QStringLiteral("caso%1").arg(index));
        QDir().mkpath(folder);
        const QString path = folder + QStringLiteral("/conti.db");
        // Each case damages its own copy in its own folder, so journals and links from one case do
        // not reach another.
        QFile::copy(base, path);
        c.damage(path);
        return path;
    }

    // Opens the copy and checks the outcome; returns true when it was refused.
    bool check(const Case& c, const QString& path) {
        SCOPED_TRACE(c.name.toStdString());
        std::optional<bool> refused;
        // Both ways of opening are tried, and they must agree on whether the file is refused.
        for (const bool whileReading : {false, true}) {
            SCOPED_TRACE(whileReading ? "checked while the records are read" : "checked first");
            // The folder's bytes are taken before the open, so a refusal can be checked to have
            // written nothing.
            const auto before = folderBytes(path);
            const Result r = openGuarded(path, c.asNobody, whileReading);
            EXPECT_TRUE(r.finished) << "the open did not return";
            if (!r.finished)
                return false;
            if (refused) {
                EXPECT_EQ(*refused, !r.opened) << "both ways of opening agree";
            }
            refused = !r.opened;
            if (!r.opened) {
                EXPECT_NE(c.outcome, Outcome::Accepted) << r.message.toStdString();
                for (const QString& word : c.words)
                    EXPECT_TRUE(r.message.contains(word)) << r.message.toStdString();
                EXPECT_EQ(folderBytes(path), before) << "a refused file was written";
                // A refusal is checked only for its message and for leaving the bytes unchanged.
                continue;
            }
            EXPECT_NE(c.outcome, Outcome::Refused) << "accepted";
            // Any accepted file must pass the integrity check. Accepted cases must also read
            // exactly like the original.
            EXPECT_EQ(integrity(path), "ok") << "accepted, but damaged";
            if (c.outcome == Outcome::Accepted) {
                EXPECT_EQ(contents(path), baseContents);
            }
        }
        return refused.value_or(false);
    }

    QTemporaryDir m_dir;
    QString base;
    QStringList baseContents;
};

void setByte(const QString& path, qint64 offset, char value) {
    QByteArray bytes = readBytes(path);
    // The offset must lie inside the file, or the fatal assert stops the damage.
    ASSERT_LT(offset, bytes.size());
    bytes[offset] = value;
    writeBytes(path, bytes);
}

int pageCount(const QString& path) {
    return int(QFileInfo(path).size() / pageSize);
}

TEST_F(DamagedFiles, EachKindIsRefusedClearlyOrAcceptedIntact) {
    std::mt19937 random(20261213);
    const auto anyPage = [&](const QString& path) {
        // Pages are drawn from 2 upward, so the random damage never touches the page that holds
        // the file header.
        return std::uniform_int_distribution<int>(2, pageCount(path))(random);
    };
    // Another ledger's journal and log, to lay beside the copy.
    const QString other = m_dir.filePath(QStringLiteral("altro.db"));
    // A copy with different content gives a journal and a log that belong to another ledger.
    ASSERT_TRUE(QFile::copy(base, other));
    rawExec(other, "UPDATE TabellaGenerale SET Descrizione = 'altro' WHERE rowid < 50");
    leaveHotJournal(other);
    const QByteArray foreignJournal = readBytes(other + "-journal");
    QByteArray foreignLog;
    // WAL mode with autocheckpoint off keeps the update in the -wal file. The callback copies that
    // file while the connection is still open.
    ASSERT_EQ(kit::test::rawExec(other,
                                 "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0; "
                                 "UPDATE TabellaGenerale SET Articolo = 'log' WHERE rowid < 9",
                                 [&] { foreignLog = readBytes(other + "-wal"); }),
              QString());
    ASSERT_FALSE(foreignJournal.isEmpty());
    ASSERT_FALSE(foreignLog.isEmpty());

    const std::vector<Case> cases = {
        {"header: not writable",
         [](const QString& p) { setByte(p, 18, 3); },
         Outcome::Refused,
         {"non può essere modificato"}},
        {"header: page size",
         [](const QString& p) { setByte(p, 16, 3); },
         Outcome::Refused,
         {"non è un database"}},
        {"header: another program",
         [](const QString& p) { setByte(p, 71, 'X'); },
         Outcome::Refused,
         {"non è un database di Spesario"}},
        {"a flipped page",
         [&](const QString& p) {
             QByteArray bytes = readBytes(p);
             const qint64 start = qint64(anyPage(p) - 1) * pageSize;
             // Eight single-bit flips land within the first 100 bytes of a random page. Some may
             // leave the file intact, hence AcceptedIfIntact.
             for (int i = 0; i < 8; ++i)
                 bytes[start + std::uniform_int_distribution<int>(0, 99)(random)] ^=
                     char(1 << std::uniform_int_distribution<int>(0, 7)(random));
             writeBytes(p, bytes);
         },
         Outcome::AcceptedIfIntact,
         {"danneggiato"}},
        {"a zeroed page",
         [&](const QString& p) {
             QByteArray bytes = readBytes(p);
             bytes.replace(qint64(anyPage(p) - 1) * pageSize, pageSize, QByteArray(pageSize, 0));
             writeBytes(p, bytes);
         },
         Outcome::Refused,
         {"danneggiato"}},
        {"free-list damage",
         [](const QString& p) {
             // Bytes 32 to 35 must be non-zero, or the file has no free list for this case to
             // damage.
             ASSERT_NE(readBytes(p).mid(32, 4), QByteArray(4, 0)) << "no free list";
             setByte(p, 35, 2);
         },
         Outcome::Refused,
         {"danneggiato"}},
        {"a truncation",
         [](const QString& p) {
             QFile f(p);
             // Cutting the file to three fifths of its size drops its later pages.
             ASSERT_TRUE(f.resize(f.size() * 3 / 5));
         },
         Outcome::Refused,
         {"danneggiato"}},
        {"another ledger's journal",
         [&](const QString& p) { writeBytes(p + "-journal", foreignJournal); },
         Outcome::Refused,
         {"conti.db-journal", "spostare"}},
        {"another file's -wal",
         [&](const QString& p) { writeBytes(p + "-wal", foreignLog); },
         Outcome::Refused,
         {"conti.db-wal", "spostare"}},
        {"a crafted key hash",
         [](const QString& p) {
             // Only the t part of the stored key hash is replaced, with an extreme value. The rest
             // of the meta row stays readable.
             rawExec(p, "UPDATE kit_meta SET value = replace(value, ',t=2,', ',t=4294967295,') "
                        "WHERE name = 'key_hash'");
         },
         Outcome::Refused,
         {"danneggiato"}},
        {"a view in place of kit_meta",
         [](const QString& p) {
             // The view joins the saved meta rows with an endless counter, so a reader that does
             // not stop would never return.
             rawExec(p, "CREATE TABLE s AS SELECT * FROM kit_meta; DROP TABLE kit_meta; CREATE "
                        "VIEW kit_meta(name, value) AS WITH RECURSIVE n(i) AS (SELECT 1 UNION "
                        "ALL SELECT i + 1 FROM n) SELECT s.name, s.value FROM n, s");
         },
         Outcome::Refused,
         {"danneggiato"}},
        {"a second hard link",
         [](const QString& p) {
             ASSERT_EQ(::link(QFile::encodeName(p).constData(),
                              QFile::encodeName(p + ".copia").constData()),
                       0);
         },
         Outcome::Refused,
         {"collegamento fisso"}},
        {"an unwritable folder",
         [](const QString& p) {
             // The file stays writable, but its folder becomes read-only. Its parent is opened up
             // so the folder can be reached.
             ASSERT_EQ(::chmod(QFile::encodeName(p).constData(), 0666), 0);
             const QString folder = QFileInfo(p).absolutePath();
             ASSERT_EQ(
                 ::chmod(QFile::encodeName(QFileInfo(folder).absolutePath()).constData(), 0755), 0);
             ASSERT_EQ(::chmod(QFile::encodeName(QFileInfo(p).absolutePath()).constData(), 0555),
                       0);
         },
         Outcome::Refused,
         {"cartella"},
         true},
        {"an amount declared as a 16-bit integer",
         [](const QString& p) {
             // The table is rebuilt with the same columns but other declared types, and its rows
             // are copied. The refusal must name the table and the column.
             rawExec(p, "CREATE TABLE t (Categoria TEXT, Articolo TEXT, Descrizione TEXT, "
                        "Entrate INT, Uscite INTEGER, Data TEXT) STRICT; INSERT INTO t SELECT * "
                        "FROM TabellaGenerale; DROP TABLE TabellaGenerale; ALTER TABLE t RENAME "
                        "TO TabellaGenerale");
         },
         Outcome::Refused,
         {"TabellaGenerale", "Entrate"}},
        {"its own hot journal", leaveHotJournal, Outcome::Accepted, {}},
        {"switched to WAL by the tool",
         [](const QString& p) { rawExec(p, "PRAGMA journal_mode = WAL"); },
         Outcome::Accepted,
         {}},
    };
    int refused = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const QString path = prepare(cases[i], int(i));
        // A fatal assert inside a damage function only leaves that function, so the test is
        // stopped here.
        if (HasFatalFailure())
            return;
        refused += check(cases[i], path) ? 1 : 0;
        ::chmod(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), 0755);
    }
    std::cout << cases.size() << " kinds of damage: " << refused << " refused, "
              << cases.size() - std::size_t(refused) << " accepted intact\n";
}

// Many seeded copies with flipped bytes or zeroed pages anywhere: none hangs, none is accepted
// damaged.
TEST_F(DamagedFiles, SeededDamageAnywhereIsNeverAcceptedSilently) {
    std::mt19937 random(7);
    int refused = 0;
    constexpr int copies = 24;
    for (int i = 0; i < copies; ++i) {
        // Every third copy zeroes a whole page. Any other copy, or a draw of page 1, flips four
        // bytes instead.
        const bool zero = i % 3 == 0;
        const Case c{QStringLiteral("seeded copy %1").arg(i),
                     [&](const QString& p) {
                         QByteArray bytes = readBytes(p);
                         const int page =
                             std::uniform_int_distribution<int>(1, pageCount(p))(random);
                         const qint64 start = qint64(page - 1) * pageSize;
                         if (zero && page > 1) {
                             bytes.replace(start, pageSize, QByteArray(pageSize, 0));
                         } else {
                             for (int k = 0; k < 4; ++k)
                                 bytes[start + std::uniform_int_distribution<int>(
                                                   page == 1 ? 100 : 0, pageSize - 1)(random)] ^=
                                     char(0xff);
                         }
                         writeBytes(p, bytes);
                     },
                     Outcome::AcceptedIfIntact,
                     {}};
        // The folders are numbered from 100 so they do not clash with the ones made by the first
        // test.
        refused += check(c, prepare(c, 100 + i)) ? 1 : 0;
    }
    std::cout << copies << " seeded damaged copies: " << refused << " refused, " << copies - refused
              << " accepted intact\n";
}

} // namespace
} // namespace spesario::testing
