/*
 * Builds a calculation's listing and totals from the operation store and keeps that listing
 * current. Calcola walks the part of the date order that a Filter picks and passes each taken slot
 * to AggiungiRiga, which counts it into the totals and appends it to the rows. The result keeps
 * the store's mark and the values of today that it used. planRefresh later compares those with the
 * store and plans the removals and additions of the writes made since, taking totals out and
 * putting them in with count; applyRefresh then moves the rows by that plan. A change of values or
 * of slot numbering, or too many writes, sends the caller back to Calcola.
 */
#include "portfolio/calc/calcolo.h"

#include "portfolio/records/sharelookup.h"

#include <algorithm>

namespace quotella {

using kit::Currency;

namespace {

const Currency kHundred = Currency::fromInt(100);

// Beyond this many writes since the calculation a new one is about as quick, and simpler.
constexpr std::size_t kMaxRefreshWrites = 4096;
// Up to this many removals and additions together are applied by erasing and inserting in the
// rows; more are merged in one pass that builds the rows anew.
constexpr std::size_t kInPlaceWrites = 16;

// Which operations a request lists.
class Filter {
public:
    // A share the store does not know, or a period with a bound that is not a date, sets m_none,
    // and first() and last() then give the empty range 0..0.
    Filter(const OperationStore& operations, const CalcRequest& request)
        : m_rules(kindRules(request.calcType)) {
        if (m_rules.byShare) {
            const std::optional<ShareKey> key = operations.shareKeyOf(request.share);
            m_none = !key;
            m_key = key.value_or(0);
        }
        if (m_rules.byPeriod) {
            const auto [first, last] = operations.datedRange(request.from, request.to);
            m_first = first;
            m_last = last;
            // Julian day numbers let takesAnywhere compare an operation's day directly, with both
            // bounds included.
            m_firstDay = std::int32_t(request.from.toJulianDay());
            m_lastDay = std::int32_t(request.to.toJulianDay());
            m_none = m_none || !request.from.isValid() || !request.to.isValid();
        } else {
            // Without a period the whole date order is scanned, starting at 0.
            m_last = operations.dateOrder().size();
        }
    }

    const KindRules& rules() const { return m_rules; }
    // The part of the date order that holds every operation listed.
    std::size_t first() const { return m_none ? 0 : m_first; }
    std::size_t last() const { return m_none ? 0 : m_last; }

    // Within the part of the date order, without looking at the date.
    bool takes(const OperationStore& operations, Slot s) const {
        // Compares the key the constructor looked up once, not the share's name for every slot.
        if (m_rules.byShare && operations.shareKey(s) != m_key)
            return false;
        switch (m_rules.listed) {
        case Listed::Purchases:
            return operations.kind(s) == OperationKind::Purchase;
        case Listed::Sales:
            return operations.kind(s) == OperationKind::Sale;
        case Listed::All:
            break;
        }
        return true;
    }
    // Anywhere in the store.
    bool takesAnywhere(const OperationStore& operations, Slot s) const {
        if (m_none)
            return false;
        if (m_rules.byPeriod) {
            const std::int32_t day = operations.day(s);
            // A day of 0 never falls in a period, so undated operations are never taken by a
            // period kind.
            if (day == 0 || day < m_firstDay || day > m_lastDay)
                return false;
        }
        return takes(operations, s);
    }

private:
    // Refers to the rules that kindRules returns, which must outlive the Filter.
    const KindRules& m_rules;
    bool m_none = false; // nothing can be listed
    ShareKey m_key = 0;
    std::size_t m_first = 0;
    std::size_t m_last = 0;
    std::int32_t m_firstDay = 0;
    std::int32_t m_lastDay = 0;
};

// Add picks addition or subtraction at compile time, so count can take an operation out by the
// same steps that put it in.
template <bool Add> bool put(Currency& total, Currency value) {
    return Add ? total.add(value) : total.subtract(value);
}

// Counts one listed operation into the totals of its kind (Add), or takes it out again. False
// when a total would leave the range of an amount.
template <bool Add>
bool count(CalcTotals& t, const OperationStore& operations, Slot s, const KindRules& rules,
           const ShareValues& values) {
    const unsigned filled = rules.filled;
    const auto amount = [&](Amount a) { return operations.amountOr0(s, a); };
    const OperationKind kind = operations.kind(s);
    if (kind == OperationKind::Purchase) {
        // The || chain stops at the first total that fails, and the filled bits keep every total
        // that the kind does not fill at 0.
        if (((filled & totals::PurchaseGross) &&
             !put<Add>(t.totalPurchaseGross, amount(Amount::Lordo))) ||
            ((filled & totals::PurchaseFees) &&
             !put<Add>(t.totalPurchaseFees, amount(Amount::Spese))) ||
            ((filled & totals::PurchaseNet) &&
             !put<Add>(t.totalPurchaseNet, amount(Amount::Netto))) ||
            ((filled & totals::PurchaseQuotes) &&
             !put<Add>(t.totalPurchaseQuotes, amount(Amount::Quote))))
            return false;
    } else if (kind == OperationKind::Sale) {
        if (((filled & totals::SaleGross) && !put<Add>(t.totalSaleGross, amount(Amount::Lordo))) ||
            ((filled & totals::SaleFees) && !put<Add>(t.totalSaleFees, amount(Amount::Spese))) ||
            ((filled & totals::SaleNet) && !put<Add>(t.totalSaleNet, amount(Amount::Netto))) ||
            ((filled & totals::SaleQuotes) && !put<Add>(t.totalSaleQuotes, amount(Amount::Quote))))
            return false;
    }
    // Kinds that do not value the capital add the gross of every listed operation, whatever its
    // kind.
    if (!rules.valuesCapital)
        return put<Add>(t.capitalAccrued, amount(Amount::Lordo));
    if (kind == OperationKind::Other)
        return true;
    // Only purchases and sales of a share with a known value and a stored quote count move the
    // valued capital; the others leave it unchanged.
    const Currency* today = values.find(operations.shareKey(s));
    if (!today || !operations.amount(s, Amount::Quote))
        return true;
    const kit::Result<Currency> worth = today->times(operations.amountOr0(s, Amount::Quote));
    if (!worth)
        return false;
    // A sale takes its worth off the capital. When Add is false the signs swap, so taking out a
    // purchase of 100 quotes at 2.50 subtracts the 250 that counting it added.
    return kind == OperationKind::Purchase ? put<Add>(t.capitalAccrued, *worth)
                                           : put<!Add>(t.capitalAccrued, *worth);
}

// Reports the percentage of rows done whenever it changes.
class Progress {
public:
    // The step is one hundredth of the rows, at least 1: with 250 rows, the percentage is worked
    // out every 2 rows.
    Progress(const std::function<void(int)>& report, std::size_t total)
        : m_report(report), m_total(total), m_step(std::max<std::size_t>(total / 100, 1)),
          m_next(0) {}
    void done(std::size_t rows) {
        // Between steps nothing is worked out, but the last row always gets through, so the final
        // report is 100.
        if (!m_report || (rows < m_next && rows != m_total))
            return;
        const int percent = int(rows * 100 / std::max<std::size_t>(m_total, 1));
        if (percent != m_shown)
            m_report(m_shown = percent);
        m_next = rows + m_step;
    }

private:
    // Holds the caller's function by reference, so a Progress must live only within the call that
    // gives it that function.
    const std::function<void(int)>& m_report;
    std::size_t m_total;
    std::size_t m_step;
    std::size_t m_next;
    int m_shown = -1;
};

} // namespace

// Sized by the store's key count so that find() can index by key; key 0 is never filled and reads
// as unknown.
ShareValues::ShareValues(const ShareLookup& lookup, const OperationStore& operations)
    : m_value(operations.shareKeyCount()), m_known(operations.shareKeyCount(), 0) {
    for (ShareKey key = 1; key < operations.shareKeyCount(); ++key) {
        if (const ShareRecord* share = lookup.find(operations.shareKeyText(key))) {
            m_value[key] = share->value.value_or(Currency());
            m_known[key] = 1;
        }
    }
}

// Keys beyond either end are shares that neither knows.
bool ShareValues::operator==(const ShareValues& other) const {
    // of() gives nullopt beyond a vector's end, so two value sets of different key counts compare
    // equal when their extra keys are unknown.
    const std::size_t n = std::max(m_known.size(), other.m_known.size());
    for (std::size_t key = 0; key < n; ++key) {
        if (of(ShareKey(key)) != other.of(ShareKey(key)))
            return false;
    }
    return true;
}

Currency percentChange(Currency valore, Currency today) {
    // Example: a unit value of 10 and a value today of 12 give a hundredth of 0.1 and a difference
    // of 2, hence 20 per cent.
    const kit::Result<Currency> onePercent = valore.dividedBy(kHundred);
    if (!onePercent || onePercent->isZero())
        return {};
    // Any failing step gives 0 rather than an error.
    const kit::Result<Currency> difference = today.minus(valore);
    if (!difference)
        return {};
    return difference->dividedBy(*onePercent).valueOr(Currency());
}

RowFigures rowFigures(const OperationStore& operations, Slot slot, const ShareValues& values) {
    RowFigures figures;
    // An unknown share leaves all three figures at 0.
    const std::optional<Currency> today = values.of(operations.shareKey(slot));
    if (!today)
        return figures;
    figures.todayValue = *today;
    figures.change = percentChange(operations.amountOr0(slot, Amount::Valore), *today);
    // Every kind but a sale gets a capital: its quotes times today's value.
    if (operations.kind(slot) != OperationKind::Sale)
        figures.rowCapital =
            operations.amountOr0(slot, Amount::Quote).times(*today).valueOr(Currency());
    return figures;
}

bool AggiungiRiga(CalcResult& result, const OperationStore& operations, Slot slot) {
    // The totals are counted before the row is pushed, so a failure leaves the rows unchanged.
    if (!count<true>(result.totals, operations, slot, kindRules(result.request.calcType),
                     result.values))
        return false;
    result.rows.push_back(slot);
    return true;
}

kit::Result<CalcResult> Calcola(const OperationStore& operations, const ShareValues& values,
                                const CalcRequest& request,
                                const std::function<void(int)>& progress) {
    if (!operations.loaded())
        return kit::Error{kit::Error::Code::Generic,
                          QStringLiteral("Le operazioni non sono state lette dal file.")};
    const Filter filter(operations, request);
    const KindRules& rules = filter.rules();
    CalcResult result;
    result.request = request;
    result.values = values;
    // The mark records where the store stood, so that planRefresh can find the writes made after
    // it.
    result.mark = operations.mark();
    const std::vector<Slot>& byDate = operations.dateOrder();
    const std::size_t first = filter.first();
    const std::size_t last = filter.last();
    // Only a listing of every operation with no share filter takes each slot in the range, so only
    // then is the row count known in advance.
    if (!rules.byShare && rules.listed == Listed::All)
        result.rows.reserve(last - first);
    Progress shown(progress, last - first);
    for (std::size_t i = first; i < last; ++i) {
        const Slot s = byDate[i];
        if (filter.takes(operations, s) && !AggiungiRiga(result, operations, s))
            return kit::totalOutOfRange();
        shown.done(i - first + 1);
    }
    // An empty range never calls done, so the 100 is sent here.
    if (progress && first == last)
        progress(100);
    return result;
}

std::optional<ResultUpdate> planRefresh(const OperationStore& operations, const ShareValues& values,
                                        const CalcResult& result) {
    // A renumbered store makes the kept slots meaningless, and different values of today change
    // the valued capital, so either case needs a full calculation.
    if (result.mark.generation != operations.generation() || !(values == result.values))
        return std::nullopt;
    const std::span<const Slot> killed = operations.killedSince(result.mark);
    // Slots from the mark's end onward were made after the calculation.
    const Slot firstNew = result.mark.slotEnd;
    // A store with fewer slots than the mark's end, or with more than kMaxRefreshWrites killed and
    // new slots together, is left to Calcola.
    if (firstNew > operations.slotCount() ||
        killed.size() + (operations.slotCount() - firstNew) > kMaxRefreshWrites)
        return std::nullopt;
    const Filter filter(operations, result.request);
    const KindRules& rules = filter.rules();
    const std::vector<Slot>& rows = result.rows;
    const auto before = [&](Slot a, Slot b) { return operations.dateBefore(a, b); };

    ResultUpdate update;
    update.totals = result.totals;
    update.mark = operations.mark();
    // Slots made since the calculation and killed again were never listed.
    for (Slot s : killed) {
        if (s >= firstNew)
            continue;
        // rows is sorted by dateBefore, so a binary search finds a killed slot; this relies on the
        // store keeping a killed slot's fields until the slot is dropped.
        const auto at = std::lower_bound(rows.begin(), rows.end(), s, before);
        // A killed slot that is not in the rows was never listed and changes no total.
        if (at == rows.end() || *at != s)
            continue;
        update.removed.push_back(std::size_t(at - rows.begin()));
        // Its totals come out under the same rules and values that put them in.
        if (!count<false>(update.totals, operations, s, rules, values))
            return std::nullopt;
    }
    // New slots lie outside the part of the date order the calculation scanned, so takesAnywhere
    // checks each of them in full, including the date.
    for (Slot s = firstNew; s < operations.slotCount(); ++s) {
        if (!operations.isLive(s) || !filter.takesAnywhere(operations, s))
            continue;
        update.added.push_back(s);
        if (!count<true>(update.totals, operations, s, rules, values))
            return std::nullopt;
    }
    // applyRefresh needs the removed indexes ascending and the added slots in date order.
    std::sort(update.removed.begin(), update.removed.end());
    std::sort(update.added.begin(), update.added.end(), before);
    return update;
}

void applyRefresh(const OperationStore& operations, CalcResult& result, ResultUpdate&& update) {
    result.totals = update.totals;
    result.mark = update.mark;
    // With no rows to move, only the totals and the mark change.
    if (update.removed.empty() && update.added.empty())
        return;
    const auto before = [&](Slot a, Slot b) { return operations.dateBefore(a, b); };
    // The editor's few writes move a part of the rows in place; many are merged in one pass.
    if (update.removed.size() + update.added.size() <= kInPlaceWrites) {
        std::vector<Slot>& rows = result.rows;
        // Erasing from the highest index down keeps the lower indexes that are still to be erased
        // valid.
        for (auto at = update.removed.rbegin(); at != update.removed.rend(); ++at)
            rows.erase(rows.begin() + std::ptrdiff_t(*at));
        // upper_bound places an addition after every row it does not come before, as the merge
        // below does.
        for (Slot s : update.added)
            rows.insert(std::upper_bound(rows.begin(), rows.end(), s, before), s);
        return;
    }
    const std::vector<Slot>& old = result.rows;
    std::vector<Slot> rows;
    rows.reserve(old.size() - update.removed.size() + update.added.size());
    std::size_t r = 0;
    std::size_t a = 0;
    for (std::size_t i = 0; i < old.size(); ++i) {
        // Additions that come before the old row go first; one that ties with it goes after it,
        // matching the upper_bound placement above.
        while (a < update.added.size() && before(update.added[a], old[i]))
            rows.push_back(update.added[a++]);
        // removed is ascending, so a single cursor r meets each index in turn.
        if (r < update.removed.size() && update.removed[r] == i) {
            ++r;
            continue;
        }
        rows.push_back(old[i]);
    }
    // Additions that come after every old row close the list.
    rows.insert(rows.end(), update.added.begin() + std::ptrdiff_t(a), update.added.end());
    result.rows = std::move(rows);
}

} // namespace quotella
