/*
 * Tests the breakdown and totals listings. It first checks how breakdownCalcType maps calc types,
 * then runs CalcoloPeriodi and CalcoloTotale on ledgers filled through the typed-record helper.
 * The Breakdown fixture types records, fetches the list source for a calc type, runs the matching
 * calculation, and flattens each ListedView row into text. TwoYears and Totals add fixed records
 * in SetUp on top of it. Every run writes its calc type into one shared state, so a selection or
 * period set earlier in a test stays in force for later runs.
 */
#include "calc/breakdown.h"

#include "support/ledgerbuilder.h"

#include "core/numbers.h"

#include <gtest/gtest.h>

namespace spesario {
namespace {

using kit::Currency;
using testing::amount;

TEST(BreakdownCalcType, CommandsKeepTheSelectionAndFollowThePeriod) {
    struct Case {
        int calcType, breakdownFamily;
        bool global;
        int expected;
    };
    // Read from the cases, the result takes the family's tens digit and keeps the selection pair
    // of the units digit (1-2, 3-4 or 7-8). It takes the odd member when global and the even one
    // otherwise, so 17 by quarters, not global, gives 48. Totals types 31 and 34 come back
    // unchanged.
    const Case cases[] = {
        {1, family::Months, true, 11},     {2, family::Months, true, 11},
        {1, family::Months, false, 12},    {24, family::Months, true, 13},
        {44, family::Years, false, 24},    {17, family::Quarters, false, 48},
        {58, family::Semesters, true, 57}, {31, family::Months, true, 31},
        {34, family::Years, false, 34},
    };
    for (const Case& c : cases)
        EXPECT_EQ(breakdownCalcType(c.calcType, c.breakdownFamily, c.global), c.expected)
            << c.calcType << " " << c.breakdownFamily;
}

class Breakdown : public testing::LedgerTest {
protected:
    void type(const char* data, const char* categoria, const char* articolo, const char* in,
              const char* out) {
        testing::addTyped(*ledger, {data, categoria, articolo, "x", in, out});
    }
    ListedView run(int calcType) {
        state.calcType = calcType;
        kit::Result<QStringList> source = listSource(*ledger, calcType);
        EXPECT_TRUE(source.ok());
        // Totals calc types go to CalcoloTotale and the rest go to the period breakdown. A failed
        // source lookup is flagged, but the calculation still runs on an empty list.
        auto r = isTotals(calcType) ? CalcoloTotale(records(), state, source.valueOr({}))
                                    : CalcoloPeriodi(records(), state, source.valueOr({}));
        EXPECT_TRUE(r.ok()) << r.error().message.toStdString();
        // On failure an empty view is returned, so the checks after it fail instead of reading an
        // error result.
        return r.ok() ? std::move(r).value() : ListedView();
    }
    // label|categoria|articolo|entrata|uscita|saldo of each row.
    static QStringList shown(const ListedView& view) {
        QStringList out;
        // Column 3, the long share text, is left out here and checked on its own where a test
        // needs it.
        for (const TextRow& row : textRows(view))
            out << QStringList{row[0], row[1], row[2], row[4], row[5], row[6]}.join(u'|');
        return out;
    }

    // Shared by every run of a test: run overwrites only calcType, so selections and periods set
    // earlier stay in force.
    CalcState state;
};

TEST_F(Breakdown, MonthsOfTheExampleWithTheirFiguresAndAverages) {
    type("15/08/2005", "Casa", "Luce", "1000", "");
    type("20/08/2005", "Spesa", "Pane", "", "300");
    type("03/09/2005", "Spesa", "Pane", "", "100");
    const ListedView v = run(11);
    EXPECT_EQ(shown(v), (QStringList{"ago  2005|Generale||1.000,00|300,00|700,00",
                                     "set  2005|Generale||0,00|100,00|600,00"}));
    const std::vector<TextRow> rows = textRows(v);
    // August is measured against the listing's 1.000,00 in and 400,00 out. 1.000 is all the
    // income, 300 of 400 is 75 %, and 300 of its own 1.000 is 30 %, leaving 70 % and 700,00.
    EXPECT_EQ(rows[0][3], "100,00% delle entrate   _  75,00% delle uscite  _  30,00% uscita "
                          "mensile  _  70,00% resto % entrata  _  resto valore entrata = 700,00");
    EXPECT_EQ(rows[1][3],
              "0,00% delle entrate   _  25,00% delle uscite  _  100,00% uscita "
              "mensile  _  -100,00% resto % entrata  _  resto valore entrata = -100,00");
    // Each average divides the listed total by the two months listed: 1.000 / 2 and 400 / 2.
    EXPECT_EQ(v.averageIncome, amount(500));
    EXPECT_EQ(v.averageExpense, amount(200));
    EXPECT_EQ(v.listedIncome, amount(1000));
    EXPECT_EQ(v.listedExpense, amount(400));
    EXPECT_EQ(v.listedBalance, amount(600));
    EXPECT_EQ(v.description, "Generale mensile");

    applyView(state, v);
    EXPECT_EQ(state.selectedCategory, "Generale");
    EXPECT_EQ(state.calcDescription, "Generale mensile");
    EXPECT_EQ(state.averageExpense, amount(200));
}

// Two years apart and a year boundary: 1999 before 2005, names ignoring case, the period.
class TwoYears : public Breakdown {
protected:
    void SetUp() override {
        Breakdown::SetUp();
        type("20/11/1999", "Casa", "Luce", "100", "");
        type("15/12/2005", "Casa", "Gas", "", "40");
        type("31/12/2005", "Spesa", "Pane", "", "60");
        type("01/01/2006", "Casa", "Luce", "500", "");
        type("10/01/2006", "casa", "Gas", "", "100");
        type("05/07/2006", "Spesa", "Pane", "", "50");
        // The category is set in capitals while the records spell it Casa and casa, so the
        // category runs show that matching ignores case.
        state.selectedCategory = QStringLiteral("CASA");
        state.selectedArticle = QStringLiteral("Luce");
        state.periodStart = QDate(2005, 12, 1);
        state.periodEnd = QDate(2006, 1, 31);
        state.periodKind = periodkind::Interval;
    }
};

TEST_F(TwoYears, EachFamilyAndSelectionListsItsPeriodsInOrder) {
    struct Case {
        int calcType;
        QStringList rows;
        const char* description;
        Currency averageIncome, averageExpense;
    };
    // The whole listings (11, 41, 51, 21) count all six records, so the balance runs 100, 0, 400,
    // 350. Over four periods the averages are 600 / 4 = 150 and 250 / 4 = 62,50. By year there are
    // three periods, so 250 / 3 gives 83,3333. Type 14 restarts the balance inside
    // December–January, giving -40 then 360, with averages 500 / 2 and 140 / 2.
    const Case cases[] = {
        {11,
         {"nov  1999|Generale||100,00|0,00|100,00", "dic  2005|Generale||0,00|100,00|0,00",
          "gen  2006|Generale||500,00|100,00|400,00", "lug  2006|Generale||0,00|50,00|350,00"},
         "Generale mensile",
         amount(150),
         amount(62, 50)},
        {41,
         {"4 tri  1999|Generale||100,00|0,00|100,00", "4 tri  2005|Generale||0,00|100,00|0,00",
          "1 tri  2006|Generale||500,00|100,00|400,00", "3 tri  2006|Generale||0,00|50,00|350,00"},
         "Generale trimestrale",
         amount(150),
         amount(62, 50)},
        {51,
         {"2 sem  1999|Generale||100,00|0,00|100,00", "2 sem  2005|Generale||0,00|100,00|0,00",
          "1 sem  2006|Generale||500,00|100,00|400,00", "2 sem  2006|Generale||0,00|50,00|350,00"},
         "Generale semestrale",
         amount(150),
         amount(62, 50)},
        {21,
         {"anno 1999|Generale||100,00|0,00|100,00", "anno 2005|Generale||0,00|100,00|0,00",
          "anno 2006|Generale||500,00|150,00|350,00"},
         "Generale annuale",
         amount(200),
         Currency::fromRaw(833333)},
        {13,
         {"nov  1999|CASA||100,00|0,00|100,00", "dic  2005|CASA||0,00|40,00|60,00",
          "gen  2006|CASA||500,00|100,00|460,00"},
         "CASA mensile",
         amount(200),
         Currency::fromRaw(466667)},
        {14,
         {"dic  2005|CASA||0,00|40,00|-40,00", "gen  2006|CASA||500,00|100,00|360,00"},
         "CASA mensile dal 01/12/2005 al 31/01/2006",
         amount(250),
         amount(70)},
        {26,
         {"anno 2006||Luce|500,00|0,00|500,00"},
         "Luce annuale dal 01/12/2005 al 31/01/2006",
         amount(500),
         amount(0)},
        {17,
         {"nov  1999|CASA|Luce|100,00|0,00|100,00", "gen  2006|CASA|Luce|500,00|0,00|600,00"},
         "CASA/Luce mensile",
         amount(200),
         amount(0)},
    };
    for (const Case& c : cases) {
        const ListedView v = run(c.calcType);
        EXPECT_EQ(shown(v), c.rows) << c.calcType;
        EXPECT_EQ(v.description, c.description) << c.calcType;
        EXPECT_EQ(v.averageIncome, c.averageIncome) << c.calcType;
        EXPECT_EQ(v.averageExpense, c.averageExpense) << c.calcType;
    }
}

TEST_F(TwoYears, SharesAreOfTheSelectionAndMonthsWithoutRecordsDoNotCount) {
    // A month key left behind by a changed date, and a key listed twice.
    testing::exec(*ledger, "INSERT INTO TabellaDate (LDate) VALUES ('02/06')");
    testing::exec(*ledger, "INSERT INTO TabellaDate (LDate) VALUES ('01/06')");
    const ListedView v = run(11);
    // Neither added key yields a row: the month without records is skipped and January is listed
    // once.
    ASSERT_EQ(v.rows.size(), 4u);
    EXPECT_EQ(v.averageIncome, amount(150)); // 600 over four months, not five
    const ListedRow& january = v.rows[2];
    EXPECT_EQ(january.figures.incomeShare, Currency::fromRaw(833333)); // 500 of 600
    // January's 100 is 40 % of the 250 listed expense. Against its own 500 income it is 20 %
    // spent, leaving 80 % and 400,00.
    EXPECT_EQ(january.figures.expenseShare, amount(40));               // 100 of 250
    EXPECT_EQ(january.figures.expensePercent, amount(20));
    EXPECT_EQ(january.figures.restPercent, amount(80));
    EXPECT_EQ(january.figures.rowRest, amount(400));
    Currency incomeShares, expenseShares;
    for (const ListedRow& row : v.rows) {
        ASSERT_TRUE(incomeShares.add(row.figures.incomeShare));
        ASSERT_TRUE(expenseShares.add(row.figures.expenseShare));
    }
    // Each income share is rounded to the raw unit, so 16,6667 + 83,3333 may miss 100 by a unit or
    // two. The expense shares 40 + 40 + 20 come out exact.
    EXPECT_NEAR(double(incomeShares.raw()), double(amount(100).raw()), 2.0);
    EXPECT_EQ(expenseShares, amount(100));
}

TEST_F(Breakdown, ADataWithoutKeysCountsInThePeriodOfTheRecordBeforeIt) {
    type("03/09/2005", "Spesa", "Pane", "", "100");
    // This record is written with add under a short date text rather than typed. Its 20,00 lands
    // in September beside the 03/09/2005 record before it, giving 120,00.
    add(RecordFields{"3/9/05", "Spesa", "Pane", "y", std::nullopt, amount(20)});
    type("15/08/2005", "Casa", "Luce", "1000", "");
    const ListedView v = run(11);
    EXPECT_EQ(shown(v), (QStringList{"ago  2005|Generale||1.000,00|0,00|1.000,00",
                                     "set  2005|Generale||0,00|120,00|880,00"}));
}

TEST_F(Breakdown, NoKeysOrNoRecordsOfTheSelectionListNothing) {
    type("15/08/2005", "Casa", "Luce", "1000", "");
    state.selectedCategory = QStringLiteral("Auto");
    const ListedView none = run(13);
    EXPECT_TRUE(none.rows.empty());
    EXPECT_FALSE(none.averageIncome.has_value()); // the earlier averages stay
    testing::exec(*ledger, "DELETE FROM TabellaAnni");
    const ListedView noKeys = run(21);
    EXPECT_TRUE(noKeys.rows.empty());
    // Calc 21 is a Generale listing, so the Auto category still in the state does not narrow it.
    // The 1.000,00 counts toward the selection even though no row shows it.
    EXPECT_EQ(noKeys.selectionIncome, amount(1000));
}

class Totals : public Breakdown {
protected:
    void SetUp() override {
        Breakdown::SetUp();
        type("20/08/2005", "Spesa", "Pane", "", "300");
        type("15/08/2005", "Casa", "Luce", "1000", "");
        type("03/09/2006", "Spesa", "Latte", "", "100");
    }
};

TEST_F(Totals, OneRowPerNameInNameOrder) {
    // Category totals give one row per name, in name order, with an empty saldo. Spesa's 300 and
    // 100 make 400, which is all of the listed expense.
    const ListedView v = run(31);
    EXPECT_EQ(shown(v), (QStringList{"|Casa||1.000,00|0,00|", "|Spesa||0,00|400,00|"}));
    EXPECT_EQ(textRows(v)[0][3], "100,00% delle entrate   _  0,00% delle uscite");
    EXPECT_EQ(textRows(v)[1][3], "0,00% delle entrate   _  100,00% delle uscite");
    EXPECT_EQ(v.listedIncome, amount(1000));
    EXPECT_EQ(v.listedExpense, amount(400));
    EXPECT_EQ(v.description, "Totale categorie");
    EXPECT_FALSE(v.averageIncome.has_value());

    const ListedView articles = run(33);
    EXPECT_EQ(shown(articles), (QStringList{"||Latte|0,00|100,00|", "||Luce|1.000,00|0,00|",
                                            "||Pane|0,00|300,00|"}));
    EXPECT_EQ(articles.description, "Totale articoli");
    EXPECT_EQ(articles.selectedCategory, QString());
}

TEST_F(Totals, NamesAreExactAndThePeriodLimitsEveryRecord) {
    // Not in the list as written: counted in the totals, listed in no row.
    add(RecordFields{"10/08/2005", "spesa", "Pane", "y", std::nullopt, amount(100)});
    const ListedView v = run(31);
    ASSERT_EQ(v.rows.size(), 2u);
    // 300 + 100 + the lowercase 100: the selection counts it, while the Spesa row keeps 400, which
    // is 80 % of 500.
    EXPECT_EQ(v.selectionExpense, amount(500));
    EXPECT_EQ(v.rows[1].figures.expenseShare, amount(80));

    state.periodStart = QDate(2005, 8, 1);
    state.periodEnd = QDate(2005, 8, 31);
    state.periodKind = periodkind::Month;
    state.periodLabel = QStringLiteral("agosto 2005");
    const ListedView august = run(32);
    EXPECT_EQ(shown(august), (QStringList{"|Casa||1.000,00|0,00|", "|Spesa||0,00|300,00|"}));
    // The period limits the selection totals too. August holds Spesa's 300 and the lowercase 100,
    // while the September 2006 Latte falls outside.
    EXPECT_EQ(august.selectionExpense, amount(400));
    // A period kind other than Interval appends the period label to the title.
    EXPECT_EQ(august.description, "Totale categorie agosto 2005");
}

} // namespace
} // namespace spesario
