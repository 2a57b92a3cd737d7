#pragma once

#include "portfolio/calc/calckinds.h"
#include "portfolio/calc/calcstate.h"
#include "portfolio/records/operationstore.h"

#include "core/currency.h"
#include "core/result.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace quotella {

class ShareLookup;

// The values of today of the known shares, by the operation store's share keys, as a
// calculation read them. A share that is known without a value counts at 0.
class ShareValues {
public:
    ShareValues() = default;
    ShareValues(const ShareLookup& lookup, const OperationStore& operations);

    // nullopt when no known share has the key's name.
    std::optional<kit::Currency> of(ShareKey key) const {
        if (const kit::Currency* value = find(key))
            return *value;
        return std::nullopt;
    }
    // The same without a copy: nullptr when no known share has the key's name.
    const kit::Currency* find(ShareKey key) const {
        return key < m_known.size() && m_known[key] ? &m_value[key] : nullptr;
    }
    bool operator==(const ShareValues& other) const;

private:
    std::vector<kit::Currency> m_value; // by key
    std::vector<std::uint8_t> m_known;  // by key
};

// What a calculation lists: its kind, and the share and the period of the kinds that have them.
struct CalcRequest {
    int calcType = 1;
    QString share; // compared ignoring case
    QDate from;    // both bounds included
    QDate to;
    bool operator==(const CalcRequest&) const = default;
};

// A calculation: the listed operations by their slots, which the store keeps as they were listed
// until the slots are dropped, and the totals of the kind.
struct CalcResult {
    std::vector<Slot> rows; // by date; operations of one day in table order, undated ones first
    CalcTotals totals;
    CalcRequest request;
    ShareValues values;
    OperationStore::Mark mark;
};

// The three figures a listed operation shows beside its fields.
struct RowFigures {
    kit::Currency todayValue; // of the share; 0 when it is not known
    kit::Currency change;     // per cent from the operation's unit value to today's
    kit::Currency rowCapital; // quotes times today's value; 0 for a sale
};

// Per cent from a unit value to today's, over the unit value's hundredth rounded to four
// decimals: 0 when that hundredth is 0. A fall to 0 is -100.
kit::Currency percentChange(kit::Currency valore, kit::Currency today);

RowFigures rowFigures(const OperationStore& operations, Slot slot, const ShareValues& values);

// Adds a listed operation to the rows of a calculation and counts it into the totals its kind
// fills. False when a total would leave the range of an amount.
bool AggiungiRiga(CalcResult& result, const OperationStore& operations, Slot slot);

// Lists the operations of a kind of calculation (AggiungiRiga for each, by date) and fills
// its totals from zero: purchases and sales are the Operazione words exactly, the share of an
// operation is its name ignoring case, the period takes the operations dated within both
// bounds. The capital of kinds 1, 4, 5 and 6 counts today's value times the quotes of each
// purchase, less those of each sale, of the known shares. progress receives 0..100 by the rows
// scanned, whenever it changes. A total beyond the range of an amount, or a store that was not
// read, is an error.
kit::Result<CalcResult> Calcola(const OperationStore& operations, const ShareValues& values,
                                const CalcRequest& request,
                                const std::function<void(int percent)>& progress = {});

// How an earlier result becomes the one Calcola would give now, after the writes made since,
// without reading the operations it kept: rows listed before and not removed stay in place.
struct ResultUpdate {
    std::vector<std::size_t> removed; // indexes of rows whose operations changed or went
    std::vector<Slot> added;          // in date order
    CalcTotals totals;
    OperationStore::Mark mark;
};

// nullopt when a full calculation is due: values of today that changed, a store whose slots were
// numbered anew, very many writes, or a total out of range.
std::optional<ResultUpdate> planRefresh(const OperationStore& operations, const ShareValues& values,
                                        const CalcResult& result);
void applyRefresh(const OperationStore& operations, CalcResult& result, ResultUpdate&& update);

} // namespace quotella
