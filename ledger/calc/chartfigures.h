#pragma once

#include "calc/calcolo.h"
#include "calc/recordtablemodel.h"

#include "core/chartfigures.h"
#include "core/currency.h"

#include <QString>

#include <optional>
#include <vector>

namespace spesario {

// Kit figures that the ledger's charts and state use as their own.
using kit::LegendColour;
using kit::LegendColours;
using kit::PieSector;

// Positions are in twips.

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

struct PieLegendRow {
    QString name;
    kit::Currency incomeShare;
    kit::Currency expenseShare;
    PieSector incomeSector;
    PieSector expenseSector;
    int top = 0;
};

// Each pie stops at a full turn.
struct PieChart {
    // Pie 1: expense against the rest of the income.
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

} // namespace spesario
