/*
 * Brings a record calculation up to date with the writes made since its mark, instead of
 * calculating it again. planRefresh checks that the selection and store generation still match,
 * removes listed rows whose slots were killed, takes in new live slots that the RecordFilter
 * accepts, adjusts the income and expense totals and builds a tail of rows from the first changed
 * position with rebuilt running balances. applyRefresh cuts the rows at update.from, appends that
 * tail and sets the balance, percentages and mark. Any Currency overflow makes planRefresh return
 * nullopt, meaning a full calculation is due.
 */
#include "calc/calcolo.h"

#include "calc/recordfilter.h"

#include <algorithm>

namespace spesario {

using kit::Currency;

namespace {

// Beyond this many writes since the calculation a new one is about as quick, and simpler.
constexpr std::size_t kMaxRefreshWrites = 4096;

// Index of the row listing slot s; rows.size() when it is not listed.
std::size_t rowOf(const RecordStore& records, const std::vector<CalcRow>& rows, Slot s) {
    // The rows must be in dateBefore order; among rows of equal date the one found must hold s
    // itself.
    const auto at = std::lower_bound(rows.begin(), rows.end(), s, [&](const CalcRow& row, Slot x) {
        return records.dateBefore(row.slot, x);
    });
    return at != rows.end() && at->slot == s ? std::size_t(at - rows.begin()) : rows.size();
}

// Adds or subtracts the full amounts, not the shown ones, through a member pointer; a Null amount
// counts nothing, and false means overflow.
bool count(ResultUpdate& update, const RecordStore& records, Slot s, bool add) {
    const auto apply = add ? &Currency::add : &Currency::subtract;
    const std::optional<Currency> entrate = records.entrate(s);
    const std::optional<Currency> uscite = records.uscite(s);
    return (!entrate || (update.income.*apply)(*entrate)) &&
           (!uscite || (update.expense.*apply)(*uscite));
}

} // namespace

std::optional<ResultUpdate> planRefresh(const RecordStore& records, const CalcState& state,
                                        const CalcResult& result) {
    const Selection selection = Selection::of(state);
    // A changed selection or a renumbered store makes the listed slots meaningless for an update.
    if (selection != result.selection || result.mark.generation != records.generation())
        return std::nullopt;
    const detail::RecordFilter filter(records, selection);
    const std::span<const Slot> killed = records.killedSince(result.mark);
    const Slot firstNew = result.mark.slotEnd;
    // Also declined when the mark lies past the store's slots or when there are too many writes:
    // 4000 killed slots and 100 new ones make 4100, above kMaxRefreshWrites.
    if (!filter.valid() || firstNew > records.slotCount() ||
        killed.size() + (records.slotCount() - firstNew) > kMaxRefreshWrites)
        return std::nullopt;

    const std::vector<CalcRow>& rows = result.rows;
    ResultUpdate update;
    update.income = result.income;
    update.expense = result.expense;
    // The mark is taken now, so the next refresh starts after these writes.
    update.mark = records.mark();

    // Slots made since the calculation and killed again were never listed.
    std::vector<std::size_t> removed;
    for (Slot s : killed) {
        if (s >= firstNew)
            continue;
        const std::size_t at = rowOf(records, rows, s);
        // A killed slot the filter had left out was never listed and changes nothing.
        if (at == rows.size())
            continue;
        removed.push_back(at);
        if (!count(update, records, s, false))
            return std::nullopt;
    }
    std::vector<Slot> added;
    // A changed record shows as its old slot killed and a new slot here, so it leaves its row and
    // comes back at its date.
    for (Slot s = firstNew; s < records.slotCount(); ++s) {
        if (!records.isLive(s) || !filter.taken(s))
            continue;
        added.push_back(s);
        if (!count(update, records, s, true))
            return std::nullopt;
    }
    // Checks that the balance can be formed, so applyRefresh can rely on it.
    if (!update.income.minus(update.expense))
        return std::nullopt;
    update.from = rows.size();
    // Nothing moved: from stays at rows.size() and the tail is empty, so applyRefresh only updates
    // totals and mark.
    if (removed.empty() && added.empty())
        return update;

    // Removed rows are walked in index order and additions in date order; from is the earlier of
    // the first removed row and the first addition's place.
    std::sort(removed.begin(), removed.end());
    std::sort(added.begin(), added.end(), [&](Slot a, Slot b) { return records.dateBefore(a, b); });
    std::size_t from = removed.empty() ? rows.size() : removed.front();
    if (!added.empty())
        from =
            std::min(from, std::size_t(std::lower_bound(rows.begin(), rows.end(), added.front(),
                                                        [&](const CalcRow& row, Slot x) {
                                                            return records.dateBefore(row.slot, x);
                                                        }) -
                                       rows.begin()));
    update.from = from;

    // The running balance resumes from the row before from, or from zero at the top.
    Currency saldo = from > 0 ? rows[from - 1].saldo : Currency();
    // Balances use the amounts as shown to the cent, as the record table adds them.
    const auto list = [&](Slot s) {
        if (!detail::addShown(saldo, records.entrate(s), records.uscite(s)))
            return false;
        update.tail.push_back({s, saldo});
        return true;
    };
    std::size_t r = 0;
    std::size_t a = 0;
    std::size_t i = from;
    // A merge: additions not dated after rows[i] go before it, a removed row is skipped, any other
    // row is listed again with its new balance; it stops once both lists are used up.
    for (; i < rows.size() && (r < removed.size() || a < added.size()); ++i) {
        while (a < added.size() && !records.dateBefore(rows[i].slot, added[a])) {
            if (!list(added[a++]))
                return std::nullopt;
        }
        if (r < removed.size() && removed[r] == i) {
            ++r;
            continue;
        }
        if (!list(rows[i].slot))
            return std::nullopt;
    }
    // Additions dated after every remaining row go at the end.
    while (a < added.size()) {
        if (!list(added[a++]))
            return std::nullopt;
    }
    // Past the last change every balance moves by the same amount.
    Currency delta = saldo;
    // If the old balance of the last handled row was 100 and the new one is 130, each later row
    // moves by 30.
    if (i < rows.size() && i > 0 && !delta.subtract(rows[i - 1].saldo))
        return std::nullopt;
    update.tail.reserve(update.tail.size() + (rows.size() - i));
    for (; i < rows.size(); ++i) {
        Currency moved = rows[i].saldo;
        if (!moved.add(delta))
            return std::nullopt;
        update.tail.push_back({rows[i].slot, moved});
    }
    return update;
}

// Keeps the rows before from and appends the tail; min guards a from past the end.
void applyRefresh(CalcResult& result, ResultUpdate&& update) {
    std::vector<CalcRow>& rows = result.rows;
    rows.resize(std::min(update.from, rows.size()));
    // Grown a little at a time: doubling a million rows for one more would hold half of it
    // unused.
    const std::size_t needed = rows.size() + update.tail.size();
    // For 1,000,000 rows needed this reserves 1,015,689 (needed, plus needed/64, plus 64).
    if (needed > rows.capacity())
        rows.reserve(needed + needed / 64 + 64);
    rows.insert(rows.end(), update.tail.begin(), update.tail.end());
    result.income = update.income;
    result.expense = update.expense;
    result.balance = update.income.minus(update.expense).valueOr(Currency());
    const Percentages p = statusPercentages(result.income, result.expense);
    result.expensePercent = p.expensePercent;
    result.restPercent = p.restPercent;
    result.mark = update.mark;
}

} // namespace spesario
