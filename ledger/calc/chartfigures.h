#pragma once

#include "calc/calcolo.h"
#include "calc/recordtablemodel.h"

#include "core/currency.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

namespace spesario {

// Positions are in twips.

// The length of a percentage bar: 25.35 twips per cent, 100 % the 2535 of a value box; longer
// bars stop there and negative ones have no length.
constexpr double kBarFull = 2535.0;
double barLength(kit::Currency percent);

// A breakdown row's expense in per cent of its income and the rest, as the bar chart shows
// them: only a positive income is divided, no income with some expense is 100 and -100.
Percentages barPercentages(kit::Currency income, kit::Currency expense);

struct BarRow {
    QString name;
    kit::Currency incomeShare;        // of the listed income
    kit::Currency expenseShare;       // of the listed expense
    std::optional<Percentages> right; // breakdown rows only
    int top = 0;                      // of the income bar; the expense bar is 255 below
};

struct BarChart {
    bool breakdown = false; // the right column and its headers are shown
    int nameX = 6120;       // totals put their names where the right column would stand
    std::vector<BarRow> rows;
    int end = 200; // below the last row: what the plot has to show
};

constexpr int kBarRowStep = 750;
BarChart barChart(const std::vector<TextRow>& rows, int calcType, kit::Currency listedIncome,
                  kit::Currency listedExpense);

// The number of lines, one per degree, of a sector of percent: percent x 3.6 rounded to the
// nearest whole number, halves to even; nothing for a percentage that is not positive.
int pieLines(kit::Currency percent);

// Degrees firstDegree .. firstDegree + lines - 1, counted clockwise from the top from 1.
struct PieSector {
    int firstDegree = 1;
    int lines = 0;
};

struct PieLegendRow {
    QString name;
    kit::Currency incomeShare;
    kit::Currency expenseShare;
    PieSector incomeSector;
    PieSector expenseSector;
    int top = 0;
};

struct PieChart {
    // Pie 1: expense against the rest of the income, never more than a full turn.
    kit::Currency expensePercent;
    kit::Currency restPercent; // a negative rest is shown and drawn as 0
    PieSector expenseSector;
    PieSector restSector;
    QString legendHeader; // Entrata% - Uscita% - Mese ...
    std::vector<PieLegendRow> rows;
    int end = 0; // below the legend
};

constexpr int kPieLegendTop = 5400;
constexpr int kPieLegendStep = 350;
PieChart pieChart(const std::vector<TextRow>& rows, int calcType, kit::Currency listedIncome,
                  kit::Currency listedExpense, const Percentages& listed);

// The legend colours of the pie chart: each component an integer in 1..255 from a generator
// whose sequence is the same in every run of the program and goes on from one chart to the next.
struct LegendColour {
    int red, green, blue;
};
class LegendColours {
public:
    LegendColour next();

private:
    int component();
    std::minstd_rand m_generator{20051};
};

} // namespace spesario
