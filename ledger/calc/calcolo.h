#pragma once

#include "calc/calcstate.h"

#include "core/currency.h"
#include "core/result.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace kit::db {
class Database;
}

namespace spesario {

// One record as the record table lists it. Texts that repeat (dates, categories, articles,
// descriptions) share one string among all rows of a calculation.
struct CalcRow {
    std::int64_t rowId = 0;
    QDate date;        // invalid when the stored text is not a date
    QString dataText;  // Data as stored
    QString categoria; // Null fields are empty texts
    QString articolo;
    QString descrizione;
    std::optional<kit::Currency> entrate; // nullopt for Null
    std::optional<kit::Currency> uscite;
    kit::Currency saldo; // running balance of the listed amounts as shown (to the cent)
};

struct CalcResult {
    std::vector<CalcRow> rows; // by date; rows of one date in table order
    kit::Currency income;
    kit::Currency expense;
    kit::Currency balance;
    kit::Currency expensePercent;
    kit::Currency restPercent;
};

// Whether a record belongs to the selection of calcType (units digit 1..8): names are compared
// ignoring case, dates with both period bounds included. A date that cannot be read (nullopt)
// counts as inside the period.
bool recordTaken(int calcType, const CalcState& state, const QString& categoria,
                 const QString& articolo, std::optional<QDate> date);

// Lists the records of TabellaGenerale that the selection of state.calcType takes, ordered by
// their full date; rows of the same date keep table order and records whose Data is not a date
// come first, in table order. progress receives 0..100, only when the percentage changes.
kit::Result<CalcResult> CalcoloNormale(const kit::db::Database& db, const CalcState& state,
                                       const std::function<void(int percent)>& progress = {});

struct Percentages {
    kit::Currency expensePercent;
    kit::Currency restPercent;
};

// The expense in per cent of the income and what is left, for the status bar: an expense above
// the income gives 100 and -100.
Percentages statusPercentages(kit::Currency income, kit::Currency expense);
// The same for one breakdown row, where an expense above the income gives more than 100 and a
// negative rest.
Percentages rowPercentages(kit::Currency income, kit::Currency expense);

// Counts one record into a breakdown or totals row; a Null amount adds nothing.
void CalcolaPercentuale(RowAccumulator& row, std::optional<kit::Currency> entrate,
                        std::optional<kit::Currency> uscite);

struct RowFigures {
    kit::Currency incomeShare;  // per cent of the selection's income
    kit::Currency expenseShare; // per cent of the selection's expense
    kit::Currency expensePercent;
    kit::Currency restPercent;
    kit::Currency rowRest; // rowIncome - rowExpense
};

// The figures of a finished row; a share of a selection total of 0 is 0.
RowFigures trovaPercentuale(const RowAccumulator& row, kit::Currency selectionIncome,
                            kit::Currency selectionExpense);

// The title of a record calculation (calcType 1..8), shown in the status bar.
QString calcDescription(const CalcState& state);

// Copies the totals of a record calculation into the state and sets its description.
void applyResult(CalcState& state, const CalcResult& result);

// The status-bar texts of the totals.
struct StatusTexts {
    QString income; // 1.234,50
    QString expense;
    QString balance;
    QString expensePercent; // 25,00%
    QString restPercent;
};
StatusTexts statusBarTexts(kit::Currency income, kit::Currency expense);
StatusTexts statusBarTexts(const CalcResult& result);

} // namespace spesario
