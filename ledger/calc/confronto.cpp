/*
 * Builds the comparison view. One part is a table that pairs each listed row's income and expense
 * with its percentage change from the row before. The other is a bar chart of scaled amounts on a
 * grid that grows with the tallest and deepest bars. comparisonTable carries the previous amounts
 * from row to row. comparisonChart carries the previous heights, so an unreadable amount repeats
 * the bar before it. The geometry methods of ComparisonChart derive the zero line and the plot
 * height from linesAbove and linesBelow, which comparisonChart sets only after it has walked every
 * bar.
 */
#include "calc/confronto.h"

#include "calc/breakdown.h"
#include "calc/ranking.h"

#include "core/numbers.h"
#include "core/percent.h"

#include <algorithm>
#include <cmath>

namespace spesario {

using kit::Currency;
using namespace comparison;

QString variationText(Currency previous, Currency current) {
    // The first row has a previous amount of zero, and so does any row after an unreadable amount.
    // Both cases give "0%" without dividing.
    if (previous <= Currency() || current <= Currency())
        return QStringLiteral("0%");
    const kit::Result<Currency> variation = kit::VariazionePercentuale(previous, current);
    // A variation that cannot be held as an amount gives an empty text instead of a number.
    if (!variation)
        return {};
    return kit::formatAmount3(*variation) + u'%';
}

std::vector<ComparisonRow> comparisonTable(const std::vector<TextRow>& rows) {
    std::vector<ComparisonRow> table;
    table.reserve(rows.size());
    Currency previousIncome;
    Currency previousExpense;
    for (const TextRow& row : rows) {
        const QString& entrata = row[RecordTableModel::Entrata];
        const QString& uscita = row[RecordTableModel::Uscita];
        const Currency income = kit::parseCurrency(entrata).value_or(Currency());
        const Currency expense = kit::parseCurrency(uscita).value_or(Currency());
        table.push_back({row[RecordTableModel::Data], entrata,
                         variationText(previousIncome, income), uscita,
                         variationText(previousExpense, expense)});
        // An unreadable amount is carried as zero, so the next row's variation is "0%".
        previousIncome = income;
        previousExpense = expense;
    }
    return table;
}

int comparisonBarHeight(Currency amount) {
    // 300 twips per 1000; the plot never grows beyond what an int holds.
    const double height = std::nearbyint(amount.toDouble() / 3.3333333333);
    return int(std::clamp(height, -1e9, 1e9));
}

int ComparisonChart::zeroY() const {
    // With the default 100 lines above, the zero line is at 622 + 30000 = 30622.
    return kAboveTopLine + kGridStep * linesAbove;
}

int ComparisonChart::height() const {
    return zeroY() + kGridStep * linesBelow + kBelowZero;
}

int ComparisonChart::barTop(int h) const {
    // A positive bar rises from the zero line, but its top is cut at the top of the plot (0). A
    // negative bar hangs down from the zero line.
    return h >= 0 ? std::max(zeroY() - h, 0) : zeroY();
}

int ComparisonChart::barExtent(int h) const {
    // With the zero line at 30622, a height of 40000 gives top 0 and an extent of 30622. A
    // negative bar is cut at the plot's bottom edge.
    return h >= 0 ? zeroY() - barTop(h) : std::min(-h, height() - zeroY());
}

namespace {

// Grid lines enough for a bar of `height`, within the plot's bounds.
int linesFor(int height, int least) {
    // This rounds the division up. A height of 30001 needs 100 + 1 = 101 lines.
    const int lines = height / kGridStep + (height % kGridStep > 0 ? 1 : 0);
    // Above the zero line there are at least kGridLines lines. Below it there may be none. Both
    // are capped at kMostGridLines, and the bar methods cut whatever is taller.
    return std::clamp(lines, least, kMostGridLines);
}

} // namespace

ComparisonChart comparisonChart(const std::vector<TextRow>& rows, int calcType) {
    ComparisonChart chart;
    const bool totals = isTotals(calcType);
    // Totals bars start at 400; other lists start at 1300.
    int x = totals ? 400 : 1300;
    int incomeHeight = 0;
    int expenseHeight = 0;
    int tallest = 0;
    int deepest = 0;
    for (const TextRow& row : rows) {
        // An unreadable amount keeps the height from the previous row (0 on the first row).
        if (const auto income = kit::parseCurrency(row[RecordTableModel::Entrata]))
            incomeHeight = comparisonBarHeight(*income);
        if (const auto expense = kit::parseCurrency(row[RecordTableModel::Uscita]))
            expenseHeight = comparisonBarHeight(*expense);
        ComparisonBar bar;
        bar.name = totals ? rowName(calcType, row) : row[RecordTableModel::Data];
        bar.x = x;
        bar.incomeHeight = incomeHeight;
        bar.expenseHeight = expenseHeight;
        bar.nameX = totals ? x + kBarWidth : x;
        bar.nameLeftAligned = totals;
        // Names are staggered by bar index, so the names of neighbouring bars stand on different
        // rows of the strip.
        bar.nameTop = kit::nameTop(chart.bars.size(), kNameRows);
        chart.bars.push_back(bar);
        tallest = std::max({tallest, incomeHeight, expenseHeight});
        deepest = std::max({deepest, -incomeHeight, -expenseHeight});
        x += kBarStep;
    }
    chart.end = x;
    // Grid lines are chosen only after every bar is known, from the tallest positive bar and the
    // deepest negative one.
    chart.linesAbove = linesFor(tallest, kGridLines);
    chart.linesBelow = linesFor(deepest, 0);
    return chart;
}

} // namespace spesario
