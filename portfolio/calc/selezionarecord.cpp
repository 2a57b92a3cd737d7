/*
 * Finds the table row of the stored operation that a listed slot shows, comparing its fields as
 * the record table would display them.
 */
#include "portfolio/calc/selezionarecord.h"

#include "core/numbers.h"

namespace quotella {

namespace {

using Format = QString (*)(kit::Currency);

bool sameShown(const OperationStore& ops, Slot a, Slot b, Amount amount, Format format) {
    const std::optional<kit::Currency> x = ops.amount(a, amount);
    const std::optional<kit::Currency> y = ops.amount(b, amount);
    // Two Null amounts match, and two values match when they are equal or formatted alike, so
    // amounts that differ beyond the shown decimals count as the same.
    return x.has_value() == y.has_value() && (!x || *x == *y || format(*x) == format(*y));
}

bool sameRow(const OperationStore& ops, Slot candidate, Slot listed) {
    // The date text is compared only for an undated row; dated candidates already share its day
    // through slotsOfDay.
    return ops.azioneId(candidate) == ops.azioneId(listed) &&
           ops.operazioneId(candidate) == ops.operazioneId(listed) &&
           (ops.day(listed) != 0 || ops.dataId(candidate) == ops.dataId(listed)) &&
           sameShown(ops, candidate, listed, Amount::Lordo, kit::formatAmount) &&
           sameShown(ops, candidate, listed, Amount::Spese, kit::formatAmount) &&
           sameShown(ops, candidate, listed, Amount::Netto, kit::formatAmount) &&
           sameShown(ops, candidate, listed, Amount::Quote, kit::formatPlain) &&
           sameShown(ops, candidate, listed, Amount::Valore, kit::formatAmount3);
}

} // namespace

// The operations of one day stand together in date order, in table order: the first of them
// that matches is the first in the table.
std::optional<std::int64_t> findOperationForRow(const OperationStore& operations, Slot listed) {
    for (Slot s : operations.slotsOfDay(operations.day(listed))) {
        if (sameRow(operations, s, listed))
            return operations.rowId(s);
    }
    return std::nullopt;
}

} // namespace quotella
