#pragma once

#include "calc/calcstate.h"
#include "records/recordstore.h"

#include "core/currency.h"
#include "core/result.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace spesario {

// One listed record: its slot in the record store, which holds the values as they were
// calculated, and the running balance of the amounts as shown (to the cent) up to it.
struct CalcRow {
    Slot slot = 0;
    kit::Currency saldo;
};

// The selection a record calculation listed, so that a refresh lists by the same rules.
struct Selection {
    int calcType = 0;
    QString category;
    QString article;
    QDate periodStart;
    QDate periodEnd;
    bool operator==(const Selection&) const = default;
    static Selection of(const CalcState& state);
};

struct CalcResult {
    std::vector<CalcRow> rows; // by date; rows of one date in table order
    kit::Currency income;
    kit::Currency expense;
    kit::Currency balance;
    kit::Currency expensePercent;
    kit::Currency restPercent;
    Selection selection;
    RecordStore::Mark mark; // the store as the rows were listed
};

// Lists the records that the selection of state.calcType takes (units digit 1..8): names are
// compared ignoring case, dates with both period bounds included, and a record whose Data is not
// a date counts as inside any period. Rows follow the full date; rows of one date keep table
// order and records whose Data is not a date come first, in table order. progress receives
// 0..100, only when the percentage changes. A store that was not loaded gives an error.
kit::Result<CalcResult> CalcoloNormale(const RecordStore& records, const CalcState& state,
                                       const std::function<void(int percent)>& progress = {});

// The records booked from the instalments (rowids of live records), listed by date with their
// running balance and totals. Its selection lists nothing, so a refresh calculates anew.
kit::Result<CalcResult> bookedList(const RecordStore& records,
                                   const std::vector<std::int64_t>& rowIds);

// How an earlier result becomes the one CalcoloNormale would give now: its rows from index
// `from` on are replaced by `tail`.
struct ResultUpdate {
    std::size_t from = 0;
    std::vector<CalcRow> tail;
    kit::Currency income;
    kit::Currency expense;
    RecordStore::Mark mark;
};

// The update of a result after the writes made since it was calculated, without reading the
// records it keeps. nullopt when a full calculation is due: another selection, a store whose
// slots were numbered anew, very many writes, or a total out of range.
std::optional<ResultUpdate> planRefresh(const RecordStore& records, const CalcState& state,
                                        const CalcResult& result);
void applyRefresh(CalcResult& result, ResultUpdate&& update);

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

// part in per cent of total, the divisor being total / 100 rounded; 0 when that is 0.
kit::Currency shareOf(kit::Currency part, kit::Currency total);

// Counts one record into a breakdown or totals row; a Null amount adds nothing. False when a
// sum would leave the range of an amount.
[[nodiscard]] bool CalcolaPercentuale(RowAccumulator& row, std::optional<kit::Currency> entrate,
                                      std::optional<kit::Currency> uscite);

struct RowFigures {
    kit::Currency incomeShare;  // per cent of the selection's income
    kit::Currency expenseShare; // per cent of the selection's expense
    kit::Currency expensePercent;
    kit::Currency restPercent;
    kit::Currency rowRest; // rowIncome - rowExpense
};

// The figures of a finished row; a share of a selection total of 0 is 0. Fails when the rest
// is beyond the range of an amount.
kit::Result<RowFigures> trovaPercentuale(const RowAccumulator& row, kit::Currency selectionIncome,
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
