/*
 * Tests how typed operations are normalised and then written to a portfolio and its side tables.
 * The OperationsTest fixture turns a TypedOperation into a NormalisedOperation against the open
 * portfolio and the fixed kToday. The tests then apply it through add, Modifica, AggiungiDato or
 * deleteOperation. After each write they read the tables back as text rows and check that the
 * in-memory operation store still equals a fresh load from the file. After any raw SQL change,
 * refreshAll is called so the portfolio's tables see it before the next call.
 */
#include "support/portfoliobuilder.h"
#include "support/tablecontents.h"

#include "core/numbers.h"

#include <QFile>

namespace quotella::testing {
namespace {

using kit::test::amount;

class OperationsTest : public PortfolioTest {
protected:
    // Passes the typed fields in the order azione, operazione, data, lordo, spese, netto, quote,
    // valore, with kToday as the fallback date. The kind decides which refusal message an invalid
    // entry gets.
    kit::Result<NormalisedOperation> normalise(const TypedOperation& t,
                                               EditKind kind = EditKind::Adding) {
        return normaliseOperation(
            {t.azione, t.operazione, t.data, t.lordo, t.spese, t.netto, t.quote, t.valore},
            *portfolio, kToday, kind);
    }
    // The rows of a table, fields joined by '|', amounts as plain numbers.
    QStringList rows(const QString& table) const {
        QStringList out;
        std::vector<QString> fields;
        // Field order comes from the portfolio's table definition, so each row's values line up
        // with expected strings such as "Fondo|Acquisto|01/02/2005|100|1|99|10|9,9".
        for (const kit::db::FieldDef& f : portfolioTable(table)->fields)
            fields.push_back(f.name);
        const kit::Status s = portfolio->db->scan(table, fields, [&](const kit::db::RowView& row) {
            QStringList values;
            for (int i = 0; i < int(fields.size()); ++i) {
                const kit::db::FieldValue v = row.value(i);
                // A Null field prints as "Null", a currency field as a plain number through
                // formatPlain (9,9 stays "9,9"), and any other field as its text.
                values << (v.isNull()     ? QStringLiteral("Null")
                           : v.currency() ? kit::formatPlain(*v.currency())
                                          : v.textOr());
            }
            out << values.join(QLatin1Char('|'));
            return true;
        });
        // A failed scan only marks the test as failed; the rows collected so far are still
        // returned.
        EXPECT_TRUE(s.ok());
        return out;
    }
    // The operations in memory must be the file's.
    void expectStoreMatchesFile() {
        // A second store is loaded from the database, apart from the portfolio's own. A change
        // applied in memory but not written, or written but not applied, then shows up as a
        // difference.
        auto reread = std::make_unique<OperationStore>();
        ASSERT_TRUE(reread->load(*portfolio->db, portfolio->acquisti->recordCount()).ok());
        // The per-index loop compares by position and needs equal sizes; in this void helper an
        // ASSERT failure ends only the helper.
        ASSERT_EQ(portfolio->operations.size(), reread->size());
        for (std::size_t i = 0; i < reread->size(); ++i) {
            EXPECT_EQ(testing::rowIdAt(portfolio->operations, i), testing::rowIdAt(*reread, i));
            EXPECT_TRUE(testing::fieldsAt(portfolio->operations, i) ==
                        testing::fieldsAt(*reread, i))
                << i;
        }
    }
};

// Raw amounts carry four decimals: "10,1234" becomes 101234 and "-3" becomes -30000. An empty or
// impossible date such as 31/02/2005 falls back to today, 15/08/2005, while the leap day
// 29/02/2004 is kept. Text like "abc" or an overflowing number gives a lordo of 0.
TEST_F(OperationsTest, TypedOperationsAreNormalised) {
    struct Case {
        TypedOperation typed;
        const char* azione;
        const char* data;
        std::int64_t lordoRaw;
        std::int64_t quoteRaw;
        std::int64_t valoreRaw;
        const char* shownLordo;
    };
    // In the first case the name is trimmed and only its first letter raised, and "1/2/05" is
    // padded to "01/02/2005". "1.234,5" reads the dot as a thousands separator, giving raw
    // 12345000, while the shown lordo keeps the typed text.
    const Case cases[] = {
        {{"  fondo alfa ", "Acquisto", "1/2/05", "1.234,5", "2", "1.232,5", "10,1234", "12,345"},
         "Fondo alfa",
         "01/02/2005",
         12345000,
         101234,
         123450,
         "1.234,5"},
        {{"eni", "Vendita", "31/02/2005", "abc", "", "1e2", "-3", "0"},
         "Eni",
         "15/08/2005",
         0,
         -30000,
         0,
         "0"},
        {{"ènergia", "Acquisto", "", "99999999999999999999", "0", "0", "1", "1"},
         "Ènergia",
         "15/08/2005",
         0,
         10000,
         10000,
         "0"},
        {{"x", "Acquisto", "29/02/2004", "12,", "0", "0", ",5", "1"},
         "X",
         "29/02/2004",
         120000,
         5000,
         10000,
         "12,"},
    };
    for (const Case& c : cases) {
        auto op = normalise(c.typed);
        ASSERT_TRUE(op.ok()) << c.typed.azione;
        const OperationFields& f = op->fields;
        EXPECT_EQ(f.azione, QString::fromUtf8(c.azione));
        EXPECT_EQ(f.operazione, QString::fromLatin1(c.typed.operazione));
        EXPECT_EQ(f.data, QString::fromLatin1(c.data)) << c.typed.data;
        EXPECT_EQ(f.lordo->raw(), c.lordoRaw) << c.typed.lordo;
        EXPECT_EQ(f.quote->raw(), c.quoteRaw) << c.typed.quote;
        EXPECT_EQ(f.valore->raw(), c.valoreRaw) << c.typed.valore;
        EXPECT_EQ(op->shown.lordo, QString::fromLatin1(c.shownLordo));
        EXPECT_EQ(op->shown.azione, f.azione);
        EXPECT_EQ(op->shown.data, f.data);
        // The fixture's portfolio starts without shares, so every name here is unknown and both
        // newShare and newArchive carry the normalised name.
        EXPECT_EQ(op->newShare, f.azione) << "an unknown share is registered";
        EXPECT_EQ(op->newArchive, f.azione);
        // The year key is the last two characters of the normalised date, for example "05" for
        // 01/02/2005.
        EXPECT_EQ(op->year, QString::fromLatin1(c.data).right(2));
    }
}

// A share name that is empty or only blanks, or an empty kind, is refused both when adding and
// when changing, each kind with its own message. No share reaches TabellaOdierno.
TEST_F(OperationsTest, AnOperationWithoutShareOrKindIsRefusedWithItsMessage) {
    const TypedOperation refused[] = {
        {"", "Acquisto", "01/02/2005", "1", "0", "1", "1", "1"},
        {"   ", "Acquisto", "01/02/2005", "1", "0", "1", "1", "1"},
        {"Fondo", "", "01/02/2005", "1", "0", "1", "1", "1"},
    };
    for (const TypedOperation& t : refused) {
        auto adding = normalise(t, EditKind::Adding);
        ASSERT_FALSE(adding.ok());
        EXPECT_EQ(adding.error().message, kMessaggioOperazioneNonValida);
        auto changing = normalise(t, EditKind::Changing);
        ASSERT_FALSE(changing.ok());
        EXPECT_EQ(changing.error().message, kMessaggioModificaNonValida);
    }
    EXPECT_EQ(portfolio->odierno->recordCount(), 0);
}

TEST_F(OperationsTest, ANewShareIsRegisteredWithItsFirstValueAndDate) {
    // add stores the operation and makes it current. The same call registers the new share with
    // the operation's date and unit value in TabellaOdierno and TabellaArchivio, and records the
    // year key.
    const std::int64_t id = add({"fondo", "Acquisto", "1/2/05", "100", "1", "99", "10", "9,9"});
    ASSERT_GT(id, 0);
    EXPECT_EQ(portfolio->acquisti->currentRowId(), id);
    EXPECT_EQ(rows(tables::TabellaAcquisti),
              QStringList{"Fondo|Acquisto|01/02/2005|100|1|99|10|9,9"});
    EXPECT_EQ(rows(tables::TabellaOdierno), QStringList{"Fondo|01/02/2005|9,9"});
    EXPECT_EQ(rows(tables::TabellaArchivio), QStringList{"Fondo|01/02/2005|9,9"});
    EXPECT_EQ(rows(tables::TabellaAnni), QStringList{"05"});
    expectStoreMatchesFile();
}

TEST_F(OperationsTest, AKnownShareKeepsItsSpellingAndGetsItsFirstNonZeroValue) {
    // A share first bought with unit value 0 is registered with 0 and keeps its typed capitals,
    // since only the first letter is ever raised.
    add({"FONDO alfa", "Acquisto", "01/02/2005", "0", "0", "0", "0", "0"});
    EXPECT_EQ(rows(tables::TabellaOdierno), QStringList{"FONDO alfa|01/02/2005|0"});

    auto warned = normalise({"nuovo", "Acquisto", "01/02/2005", "0", "0", "0", "1", "0"});
    ASSERT_TRUE(warned.ok());
    EXPECT_TRUE(warned->zeroValueWarning) << "a new share without a unit value";
    // "fondo ALFA" matches the stored "FONDO alfa" ignoring case, so it is not new and gets no
    // warning.
    auto known = normalise({"fondo ALFA", "Acquisto", "01/02/2005", "0", "0", "0", "1", "0"});
    ASSERT_TRUE(known.ok());
    EXPECT_FALSE(known->zeroValueWarning) << "only a new share is warned about";

    // The later operation takes the stored spelling. Its value 10 replaces the registered 0, while
    // the first date stays.
    add({"fondo ALFA", "Vendita", "02/03/2005", "50", "0", "50", "5", "10"});
    EXPECT_EQ(rows(tables::TabellaOdierno), QStringList{"FONDO alfa|01/02/2005|10"})
        << "no second share, the value of 0 replaced, the date kept";
    EXPECT_EQ(column(tables::TabellaAcquisti, "Azione"), (QStringList{"FONDO alfa", "FONDO alfa"}));

    add({"fondo alfa", "Acquisto", "03/03/2005", "60", "0", "60", "5", "12"});
    EXPECT_EQ(rows(tables::TabellaOdierno), QStringList{"FONDO alfa|01/02/2005|10"})
        << "a value other than 0 stays";
    expectStoreMatchesFile();
}

TEST_F(OperationsTest, TheArchiveGetsOneValuePerShareDateAndUnitValue) {
    add({"Fondo", "Acquisto", "01/02/2005", "100", "0", "100", "10", "10"});
    // Matches the first row on share (ignoring case), date and unit value (10 and 10,0), so no
    // archive row is added. Value 11 and date 02/02/2005 each add one.
    add({"fondo", "Acquisto", "01/02/2005", "50", "0", "50", "5", "10,0"});
    add({"Fondo", "Acquisto", "01/02/2005", "55", "0", "55", "5", "11"});
    add({"Fondo", "Vendita", "02/02/2005", "100", "0", "100", "10", "10"});
    EXPECT_EQ(rows(tables::TabellaArchivio),
              (QStringList{"Fondo|01/02/2005|10", "Fondo|01/02/2005|11", "Fondo|02/02/2005|10"}));

    // A value the archive holds under another spelling gives the operation that spelling.
    kit::test::exec(*portfolio->db,
                    "INSERT INTO TabellaArchivio (Azione, Data, Valore) VALUES ('BTP', "
                    "'05/05/2005', 1000000)");
    // Makes the portfolio see the row inserted with raw SQL; its raw 1000000 is 100 on the
    // four-decimal scale.
    portfolio->refreshAll();
    add({"btp", "Acquisto", "05/05/2005", "100", "0", "100", "1", "100"});
    EXPECT_EQ(column(tables::TabellaAcquisti, "Azione").last(), "BTP");
    EXPECT_EQ(column(tables::TabellaOdierno, "Azioneodier").last(), "Btp")
        << "the share is registered as typed, before the archive is looked at";
    // The count is the three earlier archive rows plus the inserted BTP row; the btp operation
    // matched that row and added none.
    EXPECT_EQ(portfolio->archivio->recordCount(), 4);
}

TEST_F(OperationsTest, AChangeRewritesTheOperationAndKeepsTheOldYear) {
    const std::int64_t id = add({"Fondo", "Acquisto", "01/02/2005", "100", "0", "100", "10", "10"});
    add({"Fondo", "Acquisto", "01/03/2005", "100", "0", "100", "10", "10"});
    auto op = normalise({"azionario", "Vendita", "01/02/2004", "80", "2", "78", "8", "10"},
                        EditKind::Changing);
    ASSERT_TRUE(op.ok());
    // Modifica rewrites row id in place and leaves it as the current record.
    ASSERT_TRUE(Modifica(*portfolio, id, *op).ok());
    EXPECT_EQ(portfolio->acquisti->currentRowId(), id);
    EXPECT_EQ(rows(tables::TabellaAcquisti).first(), "Azionario|Vendita|01/02/2004|80|2|78|8|10");
    // The new year 04 is added and 05 is kept, since the second operation still uses it.
    EXPECT_EQ(rows(tables::TabellaAnni), (QStringList{"05", "04"}));
    // azionario is not yet a known share, so the change registers it just as an add would.
    EXPECT_EQ(column(tables::TabellaOdierno, "Azioneodier"), (QStringList{"Fondo", "Azionario"}));
    expectStoreMatchesFile();
}

TEST_F(OperationsTest, DeletingTheLastOperationOfAYearRemovesTheYearUnlessTheArchiveHasIt) {
    struct Case {
        bool archiveKeepsYear;
        QStringList yearsAfter;
    };
    // With the archive still holding a 2004 value, year 04 survives the deletion; once the archive
    // rows ending in 04 are removed, it goes.
    const Case cases[] = {{true, {"05", "04"}}, {false, {"05"}}};
    for (const Case& c : cases) {
        // The first run uses the fixture's portfolio. Each run ends by dropping the portfolio and
        // its file, so the next run calls SetUp for a fresh one.
        if (!portfolio)
            SetUp();
        add({"Fondo", "Acquisto", "01/02/2005", "100", "0", "100", "10", "10"});
        const std::int64_t old =
            add({"Fondo", "Acquisto", "01/02/2004", "100", "0", "100", "10", "10"});
        const std::int64_t second =
            add({"Fondo", "Acquisto", "01/03/2005", "100", "0", "100", "10", "11"});
        if (!c.archiveKeepsYear)
            kit::test::exec(*portfolio->db, "DELETE FROM TabellaArchivio WHERE Data LIKE '%04'");
        portfolio->refreshAll();

        ASSERT_TRUE(deleteOperation(*portfolio, second).ok());
        EXPECT_EQ(rows(tables::TabellaAnni), (QStringList{"05", "04"})) << "05 still has one";
        ASSERT_TRUE(deleteOperation(*portfolio, old).ok());
        EXPECT_EQ(rows(tables::TabellaAnni), c.yearsAfter) << c.archiveKeepsYear;
        EXPECT_EQ(portfolio->acquisti->recordCount(), 1);
        // After the deletions, the operation at position 0 of the store is the current record.
        EXPECT_EQ(portfolio->acquisti->currentRowId(), testing::rowIdAt(portfolio->operations, 0))
            << "the first operation is current";
        expectStoreMatchesFile();
        portfolio.reset();
        ASSERT_TRUE(QFile::remove(path()));
    }
}

TEST_F(OperationsTest, AFailedWriteLeavesTheFileAndTheCopyAsTheyWere) {
    add({"Fondo", "Acquisto", "01/02/2005", "100", "0", "100", "10", "10"});
    const QStringList before = kit::test::tableRows(*portfolio->db, portfolioTables());
    // The trigger aborts every insert into TabellaAcquisti, so the operation write fails. The
    // snapshot comparison shows that the new share, archive value and year 04 did not stay either.
    kit::test::exec(*portfolio->db, "CREATE TRIGGER guasto BEFORE INSERT ON TabellaAcquisti "
                                    "BEGIN SELECT RAISE(ABORT, 'disco pieno'); END");
    auto op = normalise({"Nuovo", "Acquisto", "01/02/2004", "1", "0", "1", "1", "1"});
    ASSERT_TRUE(op.ok());
    auto added = AggiungiDato(*portfolio, *op);
    ASSERT_FALSE(added.ok());
    EXPECT_TRUE(added.error().message.contains("disco pieno"));
    EXPECT_EQ(kit::test::tableRows(*portfolio->db, portfolioTables()), before)
        << "no share, archive value or year without its operation";
    // The in-memory store and the share table keep their previous sizes too.
    EXPECT_EQ(portfolio->operations.size(), 1u);
    EXPECT_EQ(portfolio->odierno->recordCount(), 1);

    kit::test::exec(*portfolio->db, "DROP TRIGGER guasto");
    // Repeats the check for a delete, with the trigger now on deletes.
    kit::test::exec(*portfolio->db, "CREATE TRIGGER guasto BEFORE DELETE ON TabellaAcquisti "
                                    "BEGIN SELECT RAISE(ABORT, 'disco pieno'); END");
    ASSERT_FALSE(deleteOperation(*portfolio, testing::rowIdAt(portfolio->operations, 0)).ok());
    EXPECT_EQ(kit::test::tableRows(*portfolio->db, portfolioTables()), before);
    expectStoreMatchesFile();
}

} // namespace
} // namespace quotella::testing
