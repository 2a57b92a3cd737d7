#pragma once

#include "calc/calcolo.h"
#include "calc/calcstate.h"
#include "calc/recordtablemodel.h"

#include "core/currency.h"

#include <QString>

#include <vector>

namespace spesario {

// The name of a listed breakdown or totals row: the category of category totals, the article of
// article totals, the period label of a breakdown.
QString rowName(int calcType, const TextRow& row);

enum class RankBy { Income, Expense };

struct RankedRow {
    QString position; // 1..N
    QString name;
    QString value; // the amount as the record table lists it
    QString share; // 12,50%
};

struct Ranking {
    QString nameHeader;  // Categoria, Articolo or Periodo
    QString valueHeader; // Entrata or Uscita
    std::vector<RankedRow> rows;
};

// The listed rows ranked by income or expense, highest first, each with its share of the listed
// total. The amounts are compared in full, so 10,49 ranks above 9,50; equal amounts keep the
// order that the exchange sort leaves. A record list (calcType 1..8) ranks nothing.
Ranking CaricaClassifica(const std::vector<TextRow>& rows, int calcType, RankBy by,
                         kit::Currency listedTotal);

// The caption of the ranking window for the current calculation's description.
QString rankingCaption(RankBy by, const QString& calcDescription);

// What the results window shows for the listed totals of a calculation.
struct ResultsFigures {
    QString income;
    QString expense;
    QString balance;
    QString expensePercentText; // 125,00%
    QString restPercentText;
    Percentages percentages;   // left in the shared state, where the pie chart reads them
    bool restNegative = false; // shown in red
    // "Media mensile" ... for a breakdown, empty when the averages are hidden.
    QString averageCaption;
    QString averageIncome;
    QString averageExpense;
};

QString averageCaption(int calcType);
ResultsFigures risultati(const CalcState& state);

} // namespace spesario
