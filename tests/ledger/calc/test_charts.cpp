/*
 * Tests the ranking, results, bar chart and pie chart figures, all built from listed rows in text
 * form rather than from a ledger. Helpers fill a TextRow's data, categoria, articolo, entrata and
 * uscita columns. Period rows carry the Generale category and category rows an empty date, so each
 * builder receives rows as a listing would show them, together with the listed totals.
 */
#include "calc/chartfigures.h"
#include "calc/ranking.h"

#include "core/numbers.h"

#include <gtest/gtest.h>

namespace spesario {
namespace {

using kit::Currency;

Currency money(const char* text) {
    // Every text in these tests is a valid amount.
    return kit::parseCurrency(QString::fromLatin1(text)).value();
}

TextRow row(const char* data, const char* categoria, const char* articolo, const char* in,
            const char* out) {
    TextRow r;
    r[RecordTableModel::Data] = QString::fromUtf8(data);
    r[RecordTableModel::Categoria] = QString::fromUtf8(categoria);
    r[RecordTableModel::Articolo] = QString::fromUtf8(articolo);
    r[RecordTableModel::Entrata] = QString::fromUtf8(in);
    r[RecordTableModel::Uscita] = QString::fromUtf8(out);
    return r;
}
TextRow period(const char* label, const char* in, const char* out) {
    return row(label, "Generale", "", in, out);
}
TextRow category(const char* name, const char* in, const char* out) {
    return row("", name, "", in, out);
}

QStringList shown(const Ranking& r) {
    QStringList out;
    for (const RankedRow& row : r.rows)
        out << QStringList{row.position, row.name, row.value, row.share}.join(u'|');
    return out;
}

TEST(Ranking, ExpensesOfTheCategoryTotalsWithTheirShares) {
    const std::vector<TextRow> rows = {category("Auto", "0,00", "120,00"),
                                       category("Casa", "0,00", "0,00"),
                                       category("Spesa", "0,00", "400,00")};
    // 400 / 520 = 76,92 % and 120 / 520 = 23,08 %; the largest comes first and the zero last.
    const Ranking r = CaricaClassifica(rows, 31, RankBy::Expense, money("520"));
    EXPECT_EQ(r.nameHeader, "Categoria");
    EXPECT_EQ(r.valueHeader, "Uscita");
    EXPECT_EQ(shown(r),
              (QStringList{"1|Spesa|400,00|76,92%", "2|Auto|120,00|23,08%", "3|Casa|0,00|0,00%"}));
}

TEST(Ranking, ComparesFullAmountsAndKeepsTheExchangeOrderOfTies) {
    // 10,49 against 9,50 would tie as whole numbers; the decimals decide.
    const std::vector<TextRow> rows = {
        period("gen  2005", "9,50", "0"), period("feb  2005", "10,49", "0"),
        period("mar  2005", "10,30", "0"), period("apr  2005", "10,40", "0")};
    // A listed total of 0 gives every share 0,00 %, and period listings head the names Periodo.
    const Ranking r = CaricaClassifica(rows, 11, RankBy::Income, money("0"));
    EXPECT_EQ(r.nameHeader, "Periodo");
    EXPECT_EQ(shown(r), (QStringList{"1|feb  2005|10,49|0,00%", "2|apr  2005|10,40|0,00%",
                                     "3|mar  2005|10,30|0,00%", "4|gen  2005|9,50|0,00%"}));

    // Three equal amounts after a larger one: the swaps leave b, c, a, as the exchange sort
    // always has.
    const std::vector<TextRow> ties = {period("a", "5", "0"), period("b", "5", "0"),
                                       period("c", "5", "0"), period("d", "7", "0")};
    QStringList names;
    // Only the names are checked here, so the total of 22 plays no part.
    for (const RankedRow& row : CaricaClassifica(ties, 21, RankBy::Income, money("22")).rows)
        names << row.name;
    EXPECT_EQ(names, (QStringList{"d", "b", "c", "a"}));
}

TEST(Ranking, ArticlesAndRecordLists) {
    const TextRow article = row("", "", "Pane", "3,00", "1,00");
    const Ranking r = CaricaClassifica({article}, 34, RankBy::Income, money("6"));
    EXPECT_EQ(r.nameHeader, "Articolo");
    // 3 of the listed 6 is 50 %, and type 34 heads the names Articolo.
    EXPECT_EQ(shown(r), QStringList{"1|Pane|3,00|50,00%"});
    // A plain record list (type 3) gives no ranking rows.
    EXPECT_TRUE(CaricaClassifica({article}, 3, RankBy::Income, money("6")).rows.empty());
    EXPECT_EQ(rankingCaption(RankBy::Expense, "Totale articoli"),
              " Classifica uscite - Totale articoli");
}

TEST(Risultati, PercentagesAndAveragesByKindOfList) {
    struct Case {
        int calcType;
        const char *income, *expense;
        const char *expensePercent, *restPercent;
        bool red;
        const char* caption;
    };
    // Unlike the status bar, 1.250 out of 1.000 shows 125 % and -25 %, in red. Breakdown types get
    // an average caption named by their tens digit: 1 months, 2 years, 4 quarters, 5 semesters.
    // Types 1, 3, 31 and 0 get none.
    const Case cases[] = {
        {1, "1000", "1250", "125,00%", "-25,00%", true, ""},
        {3, "0", "50", "100,00%", "-100,00%", true, ""},
        {31, "1000", "250", "25,00%", "75,00%", false, ""},
        {0, "0", "0", "0,00%", "0,00%", false, ""},
        {11, "800", "0", "0,00%", "100,00%", false, "Media mensile"},
        {24, "3", "1", "33,33%", "66,67%", false, "Media annuale"},
        {42, "3", "1", "33,33%", "66,67%", false, "Media trimestrale"},
        {58, "3", "1", "33,33%", "66,67%", false, "Media semestrale"},
    };
    for (const Case& c : cases) {
        CalcState state;
        state.calcType = c.calcType;
        state.listedIncome = money(c.income);
        state.listedExpense = money(c.expense);
        // The balance is the income minus the expense, as a listing would hold it.
        state.listedBalance = *state.listedIncome.minus(state.listedExpense);
        state.averageIncome = money("1,5");
        state.averageExpense = money("2");
        const ResultsFigures f = risultati(state);
        SCOPED_TRACE(c.calcType);
        EXPECT_EQ(f.expensePercentText, c.expensePercent);
        EXPECT_EQ(f.restPercentText, c.restPercent);
        EXPECT_EQ(f.restNegative, c.red);
        EXPECT_EQ(f.averageCaption, c.caption);
        // Averages are shown to two decimals, so 1,5 becomes 1,50.
        if (*c.caption) {
            EXPECT_EQ(f.averageIncome, "1,50");
            EXPECT_EQ(f.averageExpense, "2,00");
        }
    }
}

TEST(BarChart, SharesRightColumnAndRowPositions) {
    const std::vector<TextRow> rows = {
        period("ago  2005", "1.000,00", "300,00"), period("set  2005", "0,00", "50,00"),
        period("ott  2005", "3.000,00", "0,00"),   period("nov  2005", "0,00", "0,00"),
        period("dic  2005", "0,00", "0,00"),       period("gen  2006", "0,00", "0,00"),
        period("feb  2006", "0,00", "0,00")};
    // Income shares are of the 4.000 listed and expense shares of the 350, so August's 1.000 is 25
    // % and its 300 is 85,7143 %.
    const BarChart chart = barChart(rows, 11, money("4000"), money("350"));
    ASSERT_EQ(chart.rows.size(), 7u);
    EXPECT_TRUE(chart.breakdown);
    EXPECT_EQ(chart.nameX, 6120);
    EXPECT_EQ(chart.rows[0].name, "ago  2005");
    EXPECT_EQ(chart.rows[0].incomeShare, money("25"));
    EXPECT_EQ(chart.rows[0].expenseShare, money("85,7143"));
    // The right column holds each row's own percentages. 300 of 1.000 spent is 30 %, leaving 70 %.
    // September, with no income, shows 100 % and -100 %, and a row with no movement leaves 0 %.
    EXPECT_EQ(chart.rows[0].right->expensePercent, money("30"));
    EXPECT_EQ(chart.rows[0].right->restPercent, money("70"));
    EXPECT_EQ(chart.rows[1].right->expensePercent, money("100"));
    EXPECT_EQ(chart.rows[1].right->restPercent, money("-100"));
    EXPECT_EQ(chart.rows[2].right->restPercent, money("100"));
    EXPECT_EQ(chart.rows[3].right->restPercent, money("0"));
    EXPECT_EQ(chart.rows[0].top, 200);
    // From 200 to 4.700 over six steps is 750 each, and the end lies one more step on, at 5.450.
    EXPECT_EQ(chart.rows[6].top, 4700);
    EXPECT_EQ(chart.end, 5450);

    const BarChart totals = barChart({category("Casa", "0", "10")}, 31, money("0"), money("10"));
    EXPECT_FALSE(totals.breakdown);
    EXPECT_EQ(totals.nameX, 3240);
    // Totals listings have no right column and place the names at a different x.
    EXPECT_FALSE(totals.rows[0].right);
    EXPECT_EQ(totals.rows[0].name, "Casa");
    EXPECT_EQ(totals.rows[0].incomeShare, money("0")); // nothing listed: no share
    EXPECT_EQ(totals.rows[0].expenseShare, money("100"));
}

TEST(PieChart, SectorsFollowClockwiseAndTheFirstPieStaysWhole) {
    const std::vector<TextRow> rows = {category("Casa", "500,00", "0,00"),
                                       category("Lavoro", "500,00", "250,00")};
    const PieChart pie = pieChart(rows, 31, money("1000"), money("250"),
                                  rowPercentages(money("1000"), money("250")));
    // 25 % expense of 360 degrees is 90 lines starting at degree 1, and the rest's 270 lines start
    // right after, at 91.
    EXPECT_EQ(pie.expenseSector.firstDegree, 1);
    EXPECT_EQ(pie.expenseSector.lines, 90);
    EXPECT_EQ(pie.restSector.firstDegree, 91);
    EXPECT_EQ(pie.restSector.lines, 270);
    EXPECT_EQ(pie.legendHeader, "Entrata% - Uscita% - Categoria");
    ASSERT_EQ(pie.rows.size(), 2u);
    EXPECT_EQ(pie.rows[0].incomeSector.firstDegree, 1);
    EXPECT_EQ(pie.rows[0].incomeSector.lines, 180);
    // Each income share is 50 %, or 180 lines, and the second starts where the first ended.
    EXPECT_EQ(pie.rows[1].incomeSector.firstDegree, 181);
    EXPECT_EQ(pie.rows[1].incomeSector.lines, 180);
    EXPECT_EQ(pie.rows[0].expenseSector.lines, 0);
    // Casa's expense share is 0, so Lavoro's 100 % starts at degree 1 and fills the turn.
    EXPECT_EQ(pie.rows[1].expenseSector.firstDegree, 1);
    EXPECT_EQ(pie.rows[1].expenseSector.lines, 360);
    EXPECT_EQ(pie.rows[0].top, 5400);
    // The end is the first row's top plus 350 for each of the two rows and 400 more.
    EXPECT_EQ(pie.end, 5400 + 2 * 350 + 400);

    // An expense above the income: the shared figures stay as they are, the pie shows a rest
    // of 0 and one full turn of expense.
    const Percentages over = rowPercentages(money("1000"), money("1250"));
    const PieChart full = pieChart(rows, 11, money("1000"), money("1250"), over);
    EXPECT_EQ(full.legendHeader, "Entrata% - Uscita% - Mese");
    EXPECT_EQ(over.restPercent, money("-25"));
    EXPECT_EQ(full.restPercent, money("0"));
    // 125 % spent draws one full turn of 360 lines. The rest, negative in the shared figures, is
    // drawn as 0.
    EXPECT_EQ(full.expensePercent, money("125"));
    EXPECT_EQ(full.expenseSector.lines, 360);
    EXPECT_EQ(full.restSector.lines, 0);
}

TEST(PieChart, RowsWhoseSharesPassAFullTurnStopAtIt) {
    // A negative row makes the listed income smaller than the other row: 150 % and -50 %.
    const std::vector<TextRow> rows = {category("Casa", "300,00", "10,00"),
                                       category("Auto", "-100,00", "10,00"),
                                       category("Cibo", "0,00", "10,00")};
    const PieChart pie =
        pieChart(rows, 31, money("200"), money("30"), rowPercentages(money("200"), money("30")));
    // 300 of the listed 200 is 150 %, drawn as a single full turn from degree 1, while Auto's -50
    // % draws nothing.
    EXPECT_EQ(pie.rows[0].incomeShare, money("150"));
    EXPECT_EQ(pie.rows[0].incomeSector.firstDegree, 1);
    EXPECT_EQ(pie.rows[0].incomeSector.lines, 360);
    EXPECT_EQ(pie.rows[1].incomeSector.lines, 0);
    // Three thirds round to 120 lines each and close the turn exactly.
    EXPECT_EQ(pie.rows[2].expenseSector.firstDegree, 241);
    // The third sector begins after 2 × 120 lines, at 241.
    EXPECT_EQ(pie.rows[2].expenseSector.lines, 120);
}

} // namespace
} // namespace spesario
