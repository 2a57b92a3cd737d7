/*
 * Tests creating, opening and upgrading portfolio files. A new portfolio gets its five tables with
 * fixed fields and types. Opening refuses ledger files and files lacking a core table or field,
 * and a refused file's bytes stay unchanged. Older files without TabellaAnni and TabellaLogin are
 * flagged by needsUpgrade until CreaTabella adds the tables and derives the years from the stored
 * operation dates. openPortfolioAndOperations also reads the operations, reporting progress
 * through a callback.
 */
#include "support/ledgerbuilder.h"
#include "support/portfoliobuilder.h"
#include "support/rawfile.h"
#include "support/tablecontents.h"

#include "portfolio/records/sidetables.h"

namespace quotella::testing {
namespace {

// The old portfolio is released first so its file is closed. A failed open records a test failure
// and yields nullptr, which callers check with ASSERT_TRUE.
std::unique_ptr<Portfolio> reopen(std::unique_ptr<Portfolio>& portfolio, const QString& path) {
    portfolio.reset();
    auto opened = openPortfolio(path, testKey());
    EXPECT_TRUE(opened.ok()) << opened.error().message.toStdString();
    return opened.ok() ? std::move(opened).value() : nullptr;
}

TEST_F(PortfolioTest, CreatesTheFiveTablesInOrder) {
    const QStringList expected{"TabellaAcquisti", "TabellaOdierno", "TabellaArchivio",
                               "TabellaAnni", "TabellaLogin"};
    // Ordering sqlite_master by rowid gives the tables in the order they were created.
    EXPECT_EQ(kit::test::query(*portfolio->db,
                               "SELECT name FROM sqlite_master WHERE type = 'table' AND name "
                               "LIKE 'Tabella%' ORDER BY rowid"),
              expected);
    const std::pair<const char*, QStringList> fields[] = {
        {"TabellaAcquisti",
         {"Azione", "Operazione", "Data", "Lordo", "Spese", "Netto", "Quote", "Valore"}},
        {"TabellaOdierno", {"Azioneodier", "Dataodier", "Valoreodier"}},
        {"TabellaArchivio", {"Azione", "Data", "Valore"}},
        {"TabellaAnni", {"LAnni"}},
        {"TabellaLogin", {"Login"}},
    };
    for (const auto& [table, names] : fields) {
        kit::db::Table* cursor = portfolio->table(table);
        ASSERT_NE(cursor, nullptr) << table;
        QStringList found;
        for (const kit::db::FieldDef& f : cursor->def().fields) {
            found << f.name;
            // Only the six amount fields are Currency; every other field, dates included, is Text.
            const bool amount =
                QStringList{"Lordo", "Spese", "Netto", "Quote", "Valore", "Valoreodier"}.contains(
                    f.name);
            EXPECT_EQ(f.type, amount ? kit::db::FieldType::Currency : kit::db::FieldType::Text)
                << f.name.toStdString();
        }
        EXPECT_EQ(found, names) << table;
    }
    // A created portfolio has its operation store loaded straight away; after a plain reopen it is
    // not.
    EXPECT_TRUE(portfolio->operations.loaded());
    EXPECT_FALSE(needsUpgrade(*portfolio));

    portfolio = reopen(portfolio, path());
    ASSERT_TRUE(portfolio);
    EXPECT_FALSE(needsUpgrade(*portfolio));
    EXPECT_FALSE(portfolio->operations.loaded()) << "read by loadOperations";
}

TEST_F(PortfolioTest, NewNeverReplacesAFile) {
    // The target already holds other bytes. createPortfolio must fail with Exists and leave them
    // untouched.
    const QString taken = m_dir.filePath("preso.mdb");
    kit::test::writeBytes(taken, "dati dell'utente");
    auto created = createPortfolio(taken, testKey());
    ASSERT_FALSE(created.ok());
    EXPECT_EQ(created.error().code, kit::Error::Code::Exists);
    EXPECT_EQ(kit::test::readBytes(taken), QByteArray("dati dell'utente"));
}

// Each program's files open only in that program, and a refused file is left as it was.
TEST(PortfolioFiles, APortfolioAndALedgerOpenOnlyInTheirOwnProgram) {
    QTemporaryDir dir;
    const QString portfolioFile = dir.filePath("titoli.mdb");
    const QString ledgerFile = dir.filePath("conti.mdb");
    makePortfolioFile(portfolioFile,
                      {{"Fondo", "Acquisto", "01/02/2005", "100", "1", "99", "10", "9,9"}});
    spesario::testing::makeLedgerFile(ledgerFile);
    const QByteArray portfolioBytes = kit::test::readBytes(portfolioFile);
    const QByteArray ledgerBytes = kit::test::readBytes(ledgerFile);

    auto ledgerAsPortfolio = openPortfolio(ledgerFile, testKey());
    ASSERT_FALSE(ledgerAsPortfolio.ok());
    auto portfolioAsLedger = spesario::openLedger(portfolioFile, spesario::testing::testKey());
    ASSERT_FALSE(portfolioAsLedger.ok());
    // The same key does not make a file of the other program acceptable.
    auto sameKey = openPortfolio(ledgerFile, portfolioEngineKey(spesario::testing::testKey().key));
    EXPECT_FALSE(sameKey.ok());

    EXPECT_EQ(kit::test::readBytes(portfolioFile), portfolioBytes);
    EXPECT_EQ(kit::test::readBytes(ledgerFile), ledgerBytes);
    // After the refused attempts, the portfolio file still opens with its own key.
    EXPECT_TRUE(openPortfolio(portfolioFile, testKey()).ok());
}

TEST(PortfolioFiles, FilesWithoutTheCoreTablesOrWithOtherFieldsAreRefusedUnchanged) {
    QTemporaryDir dir;
    struct Case {
        const char* name;
        const char* missing;   // a core table left out
        const char* dropField; // a field of TabellaAcquisti left out
        const char* expected;
    };
    // Each case writes a file with every core table but one, or with TabellaAcquisti lacking one
    // field. The error message must name what is missing.
    const Case cases[] = {
        {"senza_archivio.mdb", "TabellaArchivio", nullptr, "TabellaArchivio"},
        {"senza_odierno.mdb", "TabellaOdierno", nullptr, "TabellaOdierno"},
        {"senza_quote.mdb", nullptr, "Quote", "Quote"},
    };
    for (const Case& c : cases) {
        const QString file = dir.filePath(c.name);
        {
            auto db = kit::db::Database::create(file, testKey());
            ASSERT_TRUE(db.ok());
            for (const QString& table : coreTableNames()) {
                if (c.missing && table == QLatin1String(c.missing))
                    continue;
                kit::db::TableDef def = *portfolioTable(table);
                if (c.dropField && table == tables::TabellaAcquisti)
                    std::erase_if(def.fields, [&](const kit::db::FieldDef& f) {
                        return f.name == QLatin1String(c.dropField);
                    });
                ASSERT_TRUE(db.value()->createTable(def).ok());
            }
        }
        const QByteArray before = kit::test::readBytes(file);
        auto opened = openPortfolio(file, testKey());
        ASSERT_FALSE(opened.ok()) << c.name;
        EXPECT_TRUE(opened.error().message.contains(QLatin1String(c.expected)))
            << opened.error().message.toStdString();
        EXPECT_EQ(kit::test::readBytes(file), before) << c.name;
    }
}

TEST(PortfolioFiles, AnOlderFileGainsItsTablesAndItsYearsOnce) {
    QTemporaryDir dir;
    const QString file = dir.filePath("vecchio.mdb");
    // Six dates, one empty and three in 2005 written in two forms, exercise dedup, the empty date
    // and the short year form.
    writeOlderPortfolio(
        file, {"15/02/2005", "20/03/2005", QString(), "01/08/2004", "3/4/05", "10/10/1999"});
    auto opened = openPortfolio(file, testKey());
    ASSERT_TRUE(opened.ok()) << opened.error().message.toStdString();
    Portfolio& p = *opened.value();
    EXPECT_TRUE(needsUpgrade(p));
    EXPECT_EQ(p.anni, nullptr);
    ASSERT_TRUE(CreaTabella(p).ok());
    EXPECT_FALSE(needsUpgrade(p));
    ASSERT_NE(p.anni, nullptr);
    ASSERT_NE(p.login, nullptr);
    // Years appear once each in first-seen order: "05" from 15/02/2005, 20/03/2005 and 3/4/05,
    // then "04", then "99". The empty date adds none.
    EXPECT_EQ(column(p, tables::TabellaAnni, "LAnni"), (QStringList{"05", "04", "99"}));
    EXPECT_EQ(p.login->recordCount(), 0);
    EXPECT_TRUE(CreaTabella(p).ok()) << "nothing left to add";
    opened.value().reset();

    // Reopening shows the tables and years were written to the file, not only kept in memory.
    auto again = openPortfolio(file, testKey());
    ASSERT_TRUE(again.ok());
    EXPECT_FALSE(needsUpgrade(*again.value()));
    EXPECT_EQ(column(*again.value(), tables::TabellaAnni, "LAnni"),
              (QStringList{"05", "04", "99"}));
}

TEST(PortfolioFiles, AFileWithItsYearsButNoLoginTableKeepsItsYears) {
    QTemporaryDir dir;
    const QString file = dir.filePath("anni.mdb");
    makePortfolioFile(file, {{"Fondo", "Acquisto", "01/02/2005", "100", "0", "100", "10", "10"}});
    {
        auto db = kit::db::Database::open(file, testKey());
        ASSERT_TRUE(db.ok());
        kit::test::exec(*db.value(), "DROP TABLE TabellaLogin");
        // The file keeps its years plus an extra "98" that no operation has, but loses
        // TabellaLogin.
        kit::test::exec(*db.value(), "INSERT INTO TabellaAnni (LAnni) VALUES ('98')");
    }
    auto opened = openPortfolio(file, testKey());
    ASSERT_TRUE(opened.ok());
    ASSERT_TRUE(needsUpgrade(*opened.value()));
    ASSERT_TRUE(CreaTabella(*opened.value()).ok());
    // CreaTabella adds only the login table here; the existing years, "98" included, are kept
    // rather than rebuilt from the operations.
    EXPECT_EQ(column(*opened.value(), tables::TabellaAnni, "LAnni"), (QStringList{"05", "98"}));
    EXPECT_NE(opened.value()->login, nullptr);
}

TEST(PortfolioFiles, OperationsAreReadAtOpenAsStored) {
    QTemporaryDir dir;
    const QString file = dir.filePath("letto.mdb");
    writeOlderPortfolio(file, {"01/02/2005", QString()});
    int last = -1;
    // The callback keeps the last progress value, which must reach 100 by the end of the reading.
    auto opened = openPortfolioAndOperations(file, testKey(), [&](int p) { last = p; });
    ASSERT_TRUE(opened.ok()) << opened.error().message.toStdString();
    const OperationStore& store = opened.value()->operations;
    ASSERT_TRUE(store.loaded());
    ASSERT_EQ(store.size(), 2u);
    EXPECT_EQ(last, 100);
    EXPECT_EQ(testing::fieldsAt(store, 0).azione, QStringLiteral("Fondo"));
    EXPECT_EQ(testing::fieldsAt(store, 0).data, QStringLiteral("01/02/2005"));
    EXPECT_FALSE(testing::fieldsAt(store, 0).lordo.has_value()) << "Null stays Null";
    EXPECT_FALSE(testing::fieldsAt(store, 1).data.has_value());
    // position is one-based, so the second stored row reports 2; a row id not in the store reports
    // 0.
    EXPECT_EQ(store.position(testing::rowIdAt(store, 1)), 2);
    EXPECT_EQ(store.position(12345), 0);
}

TEST(PortfolioFiles, YearKeysAreTheLastTwoCharacters) {
    EXPECT_EQ(yearKey("01/02/2005"), "05");
    EXPECT_EQ(yearKey("1/2/99"), "99");
    // A text shorter than two characters is returned whole.
    EXPECT_EQ(yearKey("7"), "7");
}

} // namespace
} // namespace quotella::testing
