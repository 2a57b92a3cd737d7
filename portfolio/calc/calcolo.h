#pragma once

#include "portfolio/calc/calcstate.h"
#include "portfolio/records/operationstore.h"

#include "core/currency.h"
#include "core/result.h"

#include <QDate>
#include <QString>

#include <functional>
#include <vector>

namespace quotella {

struct Portfolio;

// A record of TabellaOdierno: a known share and its value of today.
struct TodayValue {
    QString name;
    std::optional<kit::Currency> value;
};

// Every record of TabellaOdierno, in table order.
kit::Result<std::vector<TodayValue>> readTodayValues(const Portfolio& portfolio);

// A listed operation, with the three figures worked out from the share's value of today. The row
// keeps the operation as it was when listed.
struct ListedRow {
    std::int64_t rowId = 0;
    OperationFields fields;
    QDate date;               // Data read as a date; invalid when it is not one
    kit::Currency todayValue; // of the share, 0 when the share is not known
    kit::Currency change;     // per cent between the operation's unit value and today's
    kit::Currency rowCapital; // quotes times today's value; 0 for a sale
};

struct CalcResult {
    std::vector<ListedRow> rows; // oldest first; rows of one date in table order
    CalcTotals totals;
};

// The general listing: every operation, with the purchase and sale gross amounts and fees and
// the capital accrued. A share's value of today is that of the last known share of the same name
// ignoring case; the capital counts every known share of exactly the operation's name, bought
// quotes added and sold ones taken away. Rows whose Data is not a date come first. progress
// receives 0..100 whenever it changes.
kit::Result<CalcResult> CalcoloGenerale(const OperationStore& operations,
                                        const std::vector<TodayValue>& todayValues,
                                        const std::function<void(int percent)>& progress = {});

} // namespace quotella
