/*
 * Finds the live record that still matches a calculated row by going through the slots of the
 * row's day and comparing each field. Texts count as equal when their ids match or both are blank,
 * and amounts when they round to the same cent as shown.
 */
#include "calc/selezionarecord.h"

#include "calc/recordfilter.h"

namespace spesario {

using kit::Currency;

namespace {

bool sameText(const TextPool& pool, TextId a, TextId b) {
    return a == b || (pool.isBlank(a) && pool.isBlank(b));
}

// Amounts of 10,004 and 10,001 both show as 10,00 and match; Null matches only Null.
bool sameAmount(std::optional<Currency> a, std::optional<Currency> b) {
    if (!a || !b)
        return !a && !b;
    return detail::shownAmount(*a) == detail::shownAmount(*b);
}

} // namespace

std::optional<std::int64_t> findRecordForRow(const RecordStore& records, Slot row) {
    const std::int32_t day = records.day(row);
    // The records of one day keep table order in the date order: the first match is the first
    // in the table.
    for (Slot s : records.slotsOfDay(day)) {
        // Only for day 0 must the stored Data texts match as well.
        if (day == 0 && !sameText(records.dataTexts(), records.dataId(s), records.dataId(row)))
            continue;
        if (sameText(records.categories(), records.categoriaId(s), records.categoriaId(row)) &&
            sameText(records.articles(), records.articoloId(s), records.articoloId(row)) &&
            sameText(records.descriptions(), records.descrizioneId(s),
                     records.descrizioneId(row)) &&
            sameAmount(records.entrate(s), records.entrate(row)) &&
            sameAmount(records.uscite(s), records.uscite(row)))
            return records.rowId(s);
    }
    return std::nullopt;
}

} // namespace spesario
