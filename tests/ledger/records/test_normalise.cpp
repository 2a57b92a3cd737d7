/*
 * Tests for normaliseRecord and normaliseInstalment, which turn the typed texts of a record into
 * their stored form, matched against the names already listed in the ledger. Before each test the
 * fixture lists two categories, one of them stored in lower case, and two articles. A fixed kToday
 * is passed in, so the date given to a record with an unreadable date is known. Each table row
 * pairs the typed input with the expected texts, raw amounts, date and flags.
 */
#include "support/ledgerbuilder.h"

#include "core/dates.h"

namespace spesario::testing {
namespace {

// Passed as today, so the date that replaces an unreadable one can be compared exactly.
const QDate kToday(2006, 3, 20);

class NormaliseTest : public LedgerTest {
protected:
    void SetUp() override {
        LedgerTest::SetUp();
        // One name stored in lower case, as older files may hold them.
        for (const char* name : {"Alimentari", "benzina"})
            addName(*ledger->categorie, "LCategorie", name);
        for (const char* name : {"Pane", "x"})
            addName(*ledger->articoli, "LArticoli", name);
    }
    // An ASSERT inside this void helper only leaves the helper; the failure still marks the test.
    static void addName(kit::db::Table& table, const char* field, const char* name) {
        table.addNew();
        ASSERT_TRUE(table.setField(field, name).ok());
        ASSERT_TRUE(table.update().ok());
    }
};

// The input fields run categoria, articolo, descrizione, entrate, uscite, data and an optional
// resto. The raw amounts are the stored integer form of the currency.
struct NormaliseCase {
    RecordInput input;
    const char *categoria, *articolo, *descrizione;
    std::int64_t entrateRaw, usciteRaw;
    const char* data;
    bool amountWarning, newCategory, newArticle;
};

TEST_F(NormaliseTest, CompletesTheBoxTexts) {
    // Raw amounts carry four decimals, so '12,50' reads as 125000 and '1.000' as 10000000. A comma
    // is therefore the decimal mark and a dot groups thousands. A two-digit year such as '05'
    // becomes 2005. A flag is set only for a name not yet listed; 'x' is listed as an article in
    // SetUp, so an empty article is never new here.
    const NormaliseCase cases[] = {
        // Trimmed, capital initial, defaults for empty boxes, a short date written out.
        {{"  spese mediche ", "", "", "", "", "1/2/05"},
         "Spese mediche",
         "x",
         "x",
         0,
         0,
         "01/02/2005",
         false,
         true,
         false},
        // Existing names are found ignoring case and keep their stored spelling.
        {{"alimentari", " PANE", "latte fresco", "", "12,50", "15/08/2005"},
         "Alimentari",
         "Pane",
         "Latte fresco",
         0,
         125000,
         "15/08/2005",
         false,
         false,
         false},
        // The stored spelling still gets its capital initial.
        {{"BENZINA", "pieno", "x", "1.000", "0", "31/12/05"},
         "Benzina",
         "Pieno",
         "x",
         10000000,
         0,
         "31/12/2005",
         false,
         false,
         true},
        // Only the placeholder for an empty article or description stays in lower case.
        {{"x", "", "", "", "", "01/01/2006"},
         "X",
         "x",
         "x",
         0,
         0,
         "01/01/2006",
         false,
         true,
         false},
        // Only the first letter is raised; the rest stays as typed.
        {{"casa", "affitto gENNAIO", "rata mUTUO", "-3", "0,5", "01/01/2006"},
         "Casa",
         "Affitto gENNAIO",
         "Rata mUTUO",
         -30000,
         5000,
         "01/01/2006",
         false,
         true,
         true},
    };
    for (const NormaliseCase& c : cases) {
        SCOPED_TRACE(c.input.categoria.toStdString());
        auto result = normaliseRecord(c.input, *ledger, kToday);
        ASSERT_TRUE(result.ok()) << result.error().message.toStdString();
        const NormalisedRecord& r = result.value();
        EXPECT_EQ(r.categoria, c.categoria);
        EXPECT_EQ(r.articolo, c.articolo);
        EXPECT_EQ(r.descrizione, c.descrizione);
        EXPECT_EQ(r.entrate.raw(), c.entrateRaw);
        EXPECT_EQ(r.uscite.raw(), c.usciteRaw);
        EXPECT_EQ(r.data, c.data);
        EXPECT_EQ(r.amountWarning, c.amountWarning);
        EXPECT_EQ(r.newCategory, c.newCategory);
        EXPECT_EQ(r.newArticle, c.newArticle);
    }
}

TEST_F(NormaliseTest, BadAmountsWarnAndBadDatesBecomeToday) {
    // A text that is not an amount, including one made only of spaces, reads as zero and sets the
    // warning. An empty box reads as zero with no warning. A date that is impossible, not a date,
    // or empty becomes kToday, again with no warning.
    const struct {
        RecordInput input;
        std::int64_t entrateRaw, usciteRaw;
        bool warning;
        QString data;
    } cases[] = {
        {{"Casa", "", "", "12a", "5", "15/08/2005"}, 0, 50000, true, "15/08/2005"},
        {{"Casa", "", "", "7", "1,2,3", "15/08/2005"}, 70000, 0, true, "15/08/2005"},
        {{"Casa", "", "", " ", "", "15/08/2005"}, 0, 0, true, "15/08/2005"},
        {{"Casa", "", "", "1", "2", "31/02/2005"}, 10000, 20000, false, kit::formatDate(kToday)},
        {{"Casa", "", "", "1", "2", "domani"}, 10000, 20000, false, kit::formatDate(kToday)},
        {{"Casa", "", "", "1", "2", ""}, 10000, 20000, false, kit::formatDate(kToday)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.input.entrate + " " + c.input.uscite + " " + c.input.data).toStdString());
        auto result = normaliseRecord(c.input, *ledger, kToday);
        ASSERT_TRUE(result.ok());
        EXPECT_EQ(result->entrate.raw(), c.entrateRaw);
        EXPECT_EQ(result->uscite.raw(), c.usciteRaw);
        EXPECT_EQ(result->amountWarning, c.warning);
        EXPECT_EQ(result->data, c.data);
    }
}

// An empty or blank category refuses the record, and the edit kind chooses the message. Without
// that argument the adding message comes back.
TEST_F(NormaliseTest, RefusesARecordWithoutCategory) {
    for (const char* categoria : {"", "   "}) {
        const RecordInput input{categoria, "Pane", "", "1", "", "15/08/2005", ""};
        auto adding = normaliseRecord(input, *ledger, kToday);
        ASSERT_FALSE(adding.ok());
        EXPECT_EQ(adding.error().message, kMessaggioCategoriaMancante);
        auto changing = normaliseRecord(input, *ledger, kToday, EditKind::Changing);
        ASSERT_FALSE(changing.ok());
        EXPECT_EQ(changing.error().message, kMessaggioModificaSenzaCategoria);
    }
}

TEST_F(NormaliseTest, InstalmentsNeedCategoryDateAndCount) {
    // Category and description get a capital initial, the short date is written out in full, and
    // resto '3' becomes the integer 3.
    const RecordInput good{" mutuo", "", "rata casa", "", "500", "15/1/05", "3"};
    auto result = normaliseInstalment(good, *ledger, kToday);
    ASSERT_TRUE(result.ok()) << result.error().message.toStdString();
    EXPECT_EQ(result->categoria, "Mutuo");
    EXPECT_EQ(result->descrizione, "Rata casa");
    EXPECT_EQ(result->data, "15/01/2005");
    EXPECT_EQ(result->resto, 3);
    EXPECT_EQ(result->uscite, kit::Currency::fromInt(500));

    // Unlike a record, an instalment with an impossible date is refused rather than moved to
    // today. Its resto must read as a number, and '40000' is refused as too many.
    RecordInput noCategory = good;
    noCategory.categoria = " ";
    RecordInput noDate = good;
    noDate.data = "31/02/05";
    RecordInput noCount = good;
    noCount.resto = "tre";
    RecordInput tooMany = good;
    tooMany.resto = "40000";
    for (const RecordInput& bad : {noCategory, noDate, noCount, tooMany}) {
        auto adding = normaliseInstalment(bad, *ledger, kToday);
        ASSERT_FALSE(adding.ok());
        EXPECT_EQ(adding.error().message, kMessaggioRataNonValida);
        auto changing = normaliseInstalment(bad, *ledger, kToday, EditKind::Changing);
        ASSERT_FALSE(changing.ok());
        EXPECT_EQ(changing.error().message, kMessaggioModificaRataNonValida);
    }
}

} // namespace
} // namespace spesario::testing
