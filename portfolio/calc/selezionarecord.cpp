#include "portfolio/calc/selezionarecord.h"

#include "core/dates.h"
#include "core/numbers.h"

namespace quotella {

namespace {

using Format = QString (*)(kit::Currency);

bool sameShown(const std::optional<kit::Currency>& a, const std::optional<kit::Currency>& b,
               Format format) {
    return a.has_value() == b.has_value() && (!a || format(*a) == format(*b));
}

// A Data that is not a date matches only the same text.
bool sameDate(const std::optional<QString>& data, const ListedRow& row) {
    if (!row.date.isValid())
        return data == row.fields.data;
    return data && kit::parseDate(*data) == row.date;
}

} // namespace

std::optional<std::int64_t> findOperationForRow(const OperationStore& operations,
                                                const ListedRow& row) {
    const OperationFields& r = row.fields;
    for (const Operation& op : operations.all()) {
        const OperationFields& f = op.fields;
        if (sameDate(f.data, row) && f.azione == r.azione && f.operazione == r.operazione &&
            sameShown(f.lordo, r.lordo, kit::formatAmount) &&
            sameShown(f.spese, r.spese, kit::formatAmount) &&
            sameShown(f.netto, r.netto, kit::formatAmount) &&
            sameShown(f.quote, r.quote, kit::formatPlain) &&
            sameShown(f.valore, r.valore, kit::formatAmount3))
            return op.rowId;
    }
    return std::nullopt;
}

} // namespace quotella
