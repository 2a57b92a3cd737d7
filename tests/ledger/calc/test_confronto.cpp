/*
 * Checks the period comparison. comparisonTable turns breakdown rows into texts with the percent
 * change of income and expense from each row to the next, and variationText formats one such
 * change. comparisonChart lays out bars in twips on a grid of lines around a zero line. The
 * helpers fill TextRow cells by RecordTableModel column and read Italian-formatted amounts, so
 * every expected figure below can be traced from the literals written here.
 */
#include "calc/confronto.h"

#include "core/numbers.h"

#include <gtest/gtest.h>

namespace spesario {
namespace {

using kit::Currency;

TextRow row(const char* label, const char* categoria, const char* in, const char* out) {
    TextRow r;
    r[RecordTableModel::Data] = QString::fromUtf8(label);
    r[RecordTableModel::Categoria] = QString::fromUtf8(categoria);
    r[RecordTableModel::Entrata] = QString::fromUtf8(in);
    r[RecordTableModel::Uscita] = QString::fromUtf8(out);
    return r;
}
TextRow period(const char* label, const char* in, const char* out) {
    return row(label, "Generale", in, out);
}
// Unwraps parseCurrency's result without a check, so it is only given texts that parse.
Currency money(const char* text) {
    return kit::parseCurrency(QString::fromLatin1(text)).value();
}

// The first row has no base and shows 0%. After that each change is (new - old) / old in percent
// with three decimals: income 200 to 250 gives 25,000%, expense 1.234,50 to 1.000,00 gives
// -18,996%, and income 0,00 to 100,00 has a zero base and shows 0%.
TEST(Comparison, VariationsFromEachRowToTheNext) {
    const std::vector<TextRow> rows = {
        period("gen  2005", "200,00", "100,00"), period("feb  2005", "250,00", "0,00"),
        period("mar  2005", "200,00", "100,00"), period("apr  2005", "0,00", "1.234,50"),
        period("mag  2005", "100,00", "1.000,00")};
    QStringList shown;
    for (const ComparisonRow& r : comparisonTable(rows))
        shown << QStringList{r.data, r.entrata, r.incomeVariation, r.uscita, r.expenseVariation}
                     .join(u'|');
    EXPECT_EQ(
        shown,
        (QStringList{"gen  2005|200,00|0%|100,00|0%", "feb  2005|250,00|25,000%|0,00|0%",
                     "mar  2005|200,00|-20,000%|100,00|0%", "apr  2005|0,00|0%|1.234,50|1.134,500%",
                     "mag  2005|100,00|0%|1.000,00|-18,996%"}));
}

// A zero or negative value on either side yields 0%, never a signed or unbounded figure, while
// tiny positive amounts still divide: 0,01 to 0,02 is 100,000%.
TEST(Comparison, AZeroOrNegativeBaseOrAmountChangesByNothing) {
    EXPECT_EQ(variationText(Currency(), money("100")), "0%");
    EXPECT_EQ(variationText(money("100"), Currency()), "0%");
    EXPECT_EQ(variationText(money("-100"), money("50")), "0%");
    EXPECT_EQ(variationText(money("50"), money("-100")), "0%");
    EXPECT_EQ(variationText(money("0,01"), money("0,02")), "100,000%");
    EXPECT_EQ(variationText(money("3"), money("4")), "33,333%");
}

// The rows are drawn with the second argument 11, and the bar pairs start 1000 twips apart from x
// 1300. An amount scales by 0.3 twips per unit, so 1.000 is 300 high and 100.000 is 30000, which
// fills 100 grid lines of 300. zeroY is 622 plus those 30000, and height adds 215 under it when no
// lines lie below zero.
TEST(Comparison, BarsOfABreakdownStandOnTheZeroLineAThousandTwipsApart) {
    std::vector<TextRow> rows;
    for (int i = 1; i <= 13; ++i)
        rows.push_back(period("m", "1.000,00", "100.000,00"));
    rows[2][RecordTableModel::Entrata] = QStringLiteral("illeggibile");
    const ComparisonChart chart = comparisonChart(rows, 11);
    ASSERT_EQ(chart.bars.size(), 13u);
    EXPECT_EQ(chart.zeroY(), 30622);
    EXPECT_EQ(chart.height(), 30837);
    EXPECT_EQ(chart.bars[0].x, 1300);
    EXPECT_EQ(chart.bars[12].x, 13300); // its expense bar at 13555
    EXPECT_EQ(chart.end, 14300);
    EXPECT_EQ(chart.bars[0].incomeHeight, 300);
    // 100.000 reaches the hundredth grid line, at the plot's usual top.
    EXPECT_EQ(chart.bars[0].expenseHeight, 30000);
    EXPECT_EQ(chart.barTop(30000), 30622 - 30000);
    EXPECT_EQ(chart.linesAbove, 100);
    EXPECT_EQ(chart.linesBelow, 0);
    // An amount that cannot be read draws the bar of the row before.
    EXPECT_EQ(chart.bars[2].incomeHeight, 300);
    // Names with their right edge at the bar, staggered 0, 250, 500.
    EXPECT_EQ(chart.bars[3].nameX, 4300);
    EXPECT_FALSE(chart.bars[3].nameLeftAligned);
    std::vector<int> tops;
    for (int i = 0; i < 5; ++i)
        tops.push_back(chart.bars[std::size_t(i)].nameTop);
    EXPECT_EQ(tops, (std::vector<int>{0, 250, 500, 0, 250}));
    // 0,01 scales to 0.003 twips, which rounds to no bar at all.
    EXPECT_EQ(comparisonBarHeight(money("0,01")), 0);
    EXPECT_EQ(comparisonBarHeight(money("5")), 2); // 1.5 to the even 2
}

// With the second argument 31, bar 1 sits at 1400 against 2300 for a breakdown. Each name starts
// at its expense bar, 255 twips right of the income bar (1400 + 255 = 1655), and is left-aligned.
// An empty row list gives no bars.
TEST(Comparison, TotalsStartFurtherLeftWithTheirNamesAfterTheBars) {
    const ComparisonChart chart =
        comparisonChart({row("", "Auto", "0,00", "120,00"), row("", "Casa", "50,00", "0,00")}, 31);
    ASSERT_EQ(chart.bars.size(), 2u);
    EXPECT_EQ(chart.bars[0].name, "Auto");
    EXPECT_EQ(chart.bars[1].x, 1400);
    EXPECT_EQ(chart.bars[1].nameX, 1655);
    EXPECT_TRUE(chart.bars[1].nameLeftAligned);
    EXPECT_TRUE(comparisonChart({}, 11).bars.empty());
}

// -2.500 scales to -750 twips, which needs 3 whole lines of 300 below zero, and 150.000 needs 150
// above, putting zeroY at 622 + 150 × 300. barTop and barExtent turn a signed height into a top
// and a positive extent: a negative bar starts at zeroY and goes down, a positive one ends there.
TEST(Comparison, NegativeAndTallBarsAreDrawnInsideThePlot) {
    const ComparisonChart chart =
        comparisonChart({period("a", "-2.500,00", "150.000,00"), period("b", "10", "0")}, 21);
    // The plot grows upwards to 150 lines and downwards to 3 lines for -2.500.
    EXPECT_EQ(chart.linesAbove, 150);
    EXPECT_EQ(chart.linesBelow, 3);
    EXPECT_EQ(chart.zeroY(), 622 + 45000);
    EXPECT_EQ(chart.height(), chart.zeroY() + 900 + 215);
    const ComparisonBar& a = chart.bars[0];
    EXPECT_EQ(a.incomeHeight, -750);
    EXPECT_EQ(chart.barTop(a.incomeHeight), chart.zeroY());
    EXPECT_EQ(chart.barExtent(a.incomeHeight), 750);
    EXPECT_EQ(chart.barTop(a.expenseHeight), 622);

    // Beyond the plot's largest size a bar stops at its top or its bottom.
    const ComparisonChart huge =
        comparisonChart({period("a", "99.000.000,00", "-99.000.000,00")}, 21);
    // Beyond kMostGridLines the bars are clipped: the income bar runs from the top edge down to
    // zeroY, and the negative expense bar runs from zeroY to the chart's bottom.
    EXPECT_EQ(huge.linesAbove, comparison::kMostGridLines);
    EXPECT_EQ(huge.barTop(huge.bars[0].incomeHeight), 0);
    EXPECT_EQ(huge.barExtent(huge.bars[0].incomeHeight), huge.zeroY());
    EXPECT_EQ(huge.barTop(huge.bars[0].expenseHeight) + huge.barExtent(huge.bars[0].expenseHeight),
              huge.height());
}

} // namespace
} // namespace spesario
