#pragma once

#include "calc/recordtablemodel.h"

#include "core/chartfigures.h"
#include "core/currency.h"

#include <QString>

#include <vector>

namespace spesario {

// The change from one listed amount to the next, as the comparison shows it: the variation in
// per cent with three decimals and "%", or "0%" unless both amounts are positive. Empty when the
// variation is beyond the range of an amount.
QString variationText(kit::Currency previous, kit::Currency current);

// A row of the comparison table: the period and its income and expense as listed, each with its
// change from the row before.
struct ComparisonRow {
    QString data;
    QString entrata;
    QString incomeVariation;
    QString uscita;
    QString expenseVariation;
};

// The first row changes from nothing, so its variations are "0%".
std::vector<ComparisonRow> comparisonTable(const std::vector<TextRow>& rows);

// The comparison chart, in twips of its plot: bars 255 wide standing on the zero line, 300 twips
// per 1000 of currency, a pair of bars every 1000 twips, a grid line every 1000 of currency.
namespace comparison {
constexpr int kBarWidth = 255;
constexpr int kBarStep = 1000;
constexpr int kGridStep = 300;   // twips per grid line
constexpr int kGridValue = 1000; // currency per grid line
constexpr int kGridLines = 100;  // at least, above the zero line
// The plot grows to show taller bars up to this many lines; taller bars stop at its top.
constexpr int kMostGridLines = 1000;
constexpr int kAboveTopLine = 622; // room above the top grid line
constexpr int kBelowZero = 215;    // room below the zero line, or below the lowest grid line
constexpr kit::NameRows kNameRows{0, 250, 3}; // names at 0, 250, 500, 0, ...
} // namespace comparison

// The height of the bar of an amount: the amount / 3.3333333333, rounded to a whole number of
// twips, negative for a negative amount.
int comparisonBarHeight(kit::Currency amount);

struct ComparisonBar {
    QString name;
    int x = 0;            // left of the income bar; the expense bar stands right of it
    int incomeHeight = 0; // up from the zero line, or down when negative
    int expenseHeight = 0;
    int nameX = 0; // where the name's tick stands: its right edge, or its left for totals
    bool nameLeftAligned = false;
    int nameTop = 0; // staggered 0, 250, 500 in the strip of names
};

struct ComparisonChart {
    std::vector<ComparisonBar> bars;
    int end = 0; // the x where the next bar would go: the width of the bars drawn
    int linesAbove = comparison::kGridLines;
    int linesBelow = 0; // grid lines of negative amounts
    int zeroY() const;  // the zero line, from the top of the plot
    int height() const; // of the plot
    // A bar's box as drawn, cut to the plot: top and height.
    int barTop(int height) const;
    int barExtent(int height) const;
};

// The chart of the listed breakdown rows (period labels under the bars) or, for totals, of the
// categories or articles. Nothing listed gives no bars. An amount that cannot be read draws the
// bar of the row before.
ComparisonChart comparisonChart(const std::vector<TextRow>& rows, int calcType);

} // namespace spesario
