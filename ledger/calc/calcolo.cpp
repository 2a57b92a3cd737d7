/*
 * Performs the record calculations and the percentage figures around them. CalcoloNormale walks
 * the store's date order over one or two index ranges, keeps the records the RecordFilter takes,
 * and adds each to the totals with its running balance. bookedList does the same for given rowids
 * sorted by date. Both finish with finishTotals, which derives the balance and the status-bar
 * percentages. applyResult copies a finished result into the CalcState, with a title built from
 * the selection digit.
 */
#include "calc/calcolo.h"

#include "calc/recordfilter.h"

#include "core/dates.h"
#include "core/numbers.h"

#include <algorithm>

namespace spesario {

using kit::Currency;

namespace {

// Serves as the divisor that turns an amount into hundredths and as the 100 and -100 of a capped
// percentage.
const Currency hundred = Currency::fromInt(100);

bool textSelected(const QString& value, const QString& wanted) {
    return QString::compare(value, wanted, Qt::CaseInsensitive) == 0;
}

bool needsCategory(int selection) {
    return selection == 3 || selection == 4 || selection == 7 || selection == 8;
}

bool needsArticle(int selection) {
    return selection >= 5 && selection <= 8;
}

// One entry per text id of the pool, 1 where the text equals wanted ignoring case, so each name is
// compared once per calculation rather than once per record.
std::vector<std::uint8_t> verdicts(const TextPool& pool, const QString& wanted) {
    std::vector<std::uint8_t> out(pool.size());
    for (TextId id = 0; id < pool.size(); ++id)
        out[id] = textSelected(pool.text(id), wanted);
    return out;
}

// e in per cent of i; when i/100 rounds to nothing the exact quotient stands in for it, and a
// figure beyond the Currency range gives nothing at all.
Percentages dividedPercentages(Currency income, Currency expense) {
    std::optional<Currency> percent;
    const kit::Result<Currency> base = income.dividedBy(hundred);
    // Example: income 2000 and expense 500 give base 20, then 500 / 20 = 25 and a rest of 75. A
    // failed or zero base falls to the branch below, which multiplies before dividing.
    if (base.ok() && !base->isZero()) {
        if (const kit::Result<Currency> p = expense.dividedBy(*base))
            percent = *p;
    } else if (const kit::Result<Currency> scaled = expense.times(hundred)) {
        if (const kit::Result<Currency> p = scaled->dividedBy(income))
            percent = *p;
    }
    if (!percent)
        return {};
    const kit::Result<Currency> rest = hundred.minus(*percent);
    if (!rest)
        return {};
    return {*percent, *rest};
}

// Adds a listed record to the totals and gives it its running balance; false on overflow.
bool listRecord(CalcResult& result, Currency& saldo, const RecordStore& records, Slot s) {
    // A Null amount adds nothing to the totals. addShown moves saldo by the amounts as shown, so
    // the balance follows the cents on screen.
    const std::optional<Currency> entrate = records.entrate(s);
    const std::optional<Currency> uscite = records.uscite(s);
    // On a failed add the totals may already hold part of this record; the callers give up the
    // whole result at once.
    if ((entrate && !result.income.add(*entrate)) || (uscite && !result.expense.add(*uscite)) ||
        !detail::addShown(saldo, entrate, uscite))
        return false;
    result.rows.push_back({s, saldo});
    return true;
}

// The balance and the status bar's percentages of the totals.
kit::Status finishTotals(CalcResult& result) {
    // An income minus an expense beyond the Currency range fails the whole calculation, not only
    // the balance.
    const kit::Result<Currency> balance = result.income.minus(result.expense);
    if (!balance)
        return kit::totalOutOfRange();
    result.balance = *balance;
    const Percentages p = statusPercentages(result.income, result.expense);
    result.expensePercent = p.expensePercent;
    result.restPercent = p.restPercent;
    return {};
}

} // namespace

namespace detail {

// A selection digit outside 1..8 leaves the filter invalid, and CalcoloNormale then returns an
// empty result, not an error.
RecordFilter::RecordFilter(const RecordStore& records, const Selection& selection)
    : m_records(records) {
    const int digit = selectionOf(selection.calcType);
    m_valid = digit >= 1 && digit <= 8;
    if (!m_valid)
        return;
    m_byCategory = needsCategory(digit);
    m_byArticle = needsArticle(digit);
    m_byPeriod = selectsPeriod(selection.calcType);
    // An invalid bound compares below every date, as QDate compares it.
    m_firstDay = selection.periodStart.toJulianDay();
    m_lastDay = selection.periodEnd.toJulianDay();
    if (m_byCategory)
        m_category = verdicts(records.categories(), selection.category);
    if (m_byArticle)
        m_article = verdicts(records.articles(), selection.article);
}

bool RecordFilter::dayTaken(std::int32_t day) const {
    // Day 0 marks a record whose Data is not a date; such a record passes every period.
    if (!m_byPeriod || day == 0)
        return true;
    return m_firstDay <= day && day <= m_lastDay;
}

} // namespace detail

Selection Selection::of(const CalcState& state) {
    return {state.calcType, state.selectedCategory, state.selectedArticle, state.periodStart,
            state.periodEnd};
}

kit::Result<CalcResult> CalcoloNormale(const RecordStore& records, const CalcState& state,
                                       const std::function<void(int)>& progress) {
    if (!records.loaded())
        return kit::Error{kit::Error::Code::NotFound,
                          QStringLiteral("I record del database non sono stati letti.")};
    CalcResult result;
    result.selection = Selection::of(state);
    result.mark = records.mark();
    const detail::RecordFilter filter(records, result.selection);
    if (!filter.valid())
        return result;

    // The date order lists the records that are not dates first: a period is those and one
    // stretch of the dated ones.
    const std::vector<Slot>& order = records.dateOrder();
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    // With a period, the first range covers the undated records that head the date order. The
    // second covers the dated stretch datedRange finds, so dates outside the period are never
    // visited.
    if (filter.byPeriod()) {
        const auto [from, to] = records.datedRange(state.periodStart, state.periodEnd);
        ranges = {{0, records.slotsOfDay(0).size()}, {from, to}};
    } else {
        ranges = {{0, order.size()}};
    }
    std::size_t total = 0;
    for (const auto& [from, to] : ranges)
        total += to - from;
    // With room for what a refresh adds; pages never written stay unused.
    if (!filter.byName())
        result.rows.reserve(total + total / 64 + 64);

    std::size_t done = 0;
    std::size_t nextReport = 0;
    // Example: 250 records give reportEvery 2, so the percentage is worked out every second
    // record. Zero records skip the loop, so total is never a divisor.
    const std::size_t reportEvery = std::max<std::size_t>(total / 100, 1);
    int shownPercent = -1;
    Currency saldo;
    for (const auto& [from, to] : ranges) {
        for (std::size_t i = from; i < to; ++i) {
            // done is compared before it is incremented, so the first report comes at the first
            // record, with done already 1.
            if (progress && done++ == nextReport) {
                nextReport += reportEvery;
                const int percent = int(done * 100 / total);
                if (percent != shownPercent)
                    progress(shownPercent = percent);
            }
            const Slot s = order[i];
            // The first total or balance out of range stops the calculation with an error, and the
            // rows gathered so far are dropped.
            if (filter.namesTaken(s) && !listRecord(result, saldo, records, s))
                return kit::totalOutOfRange();
        }
    }
    if (kit::Status s = finishTotals(result); !s)
        return s.error();
    // Sends a last 100 when the rounding never reached it, or when no record was visited at all.
    if (progress && shownPercent != 100)
        progress(100);
    return result;
}

// Example: part 50 of total 200 gives base 2 and 50 / 2 = 25. A total whose hundredth rounds to 0,
// or a failed division, gives 0.
Currency shareOf(Currency part, Currency total) {
    const kit::Result<Currency> base = total.dividedBy(hundred);
    if (!base || base->isZero())
        return {};
    return part.dividedBy(*base).valueOr(Currency());
}

kit::Result<CalcResult> bookedList(const RecordStore& records,
                                   const std::vector<std::int64_t>& rowIds) {
    CalcResult result;
    // Selection digit 0 never equals a real selection, which is what lets a refresh calculate
    // anew.
    result.selection.calcType = 0;
    result.mark = records.mark();
    std::vector<Slot> listed;
    listed.reserve(rowIds.size());
    for (std::int64_t id : rowIds) {
        // Rowids with no live slot are skipped, not reported.
        if (const std::optional<Slot> s = records.liveSlot(id))
            listed.push_back(*s);
    }
    // stable_sort keeps the order of rowIds among records that dateBefore ranks equal.
    std::stable_sort(listed.begin(), listed.end(),
                     [&records](Slot a, Slot b) { return records.dateBefore(a, b); });
    Currency saldo;
    for (Slot s : listed) {
        if (!listRecord(result, saldo, records, s))
            return kit::totalOutOfRange();
    }
    if (kit::Status s = finishTotals(result); !s)
        return s.error();
    return result;
}

Percentages statusPercentages(Currency income, Currency expense) {
    // The status bar caps an expense above the income; a breakdown row shows it as it is.
    if (income < expense)
        return {hundred, -hundred};
    return rowPercentages(income, expense);
}

Percentages rowPercentages(Currency income, Currency expense) {
    const Currency zero;
    // Only income 0 is special here, and only with a positive expense; the cases below cover one
    // side zero and both zero, and anything else is divided.
    if (income.isZero() && expense > zero)
        return {hundred, -hundred};
    if (expense.isZero() && income > zero)
        return {zero, hundred};
    if (income.isZero() && expense.isZero())
        return {};
    return dividedPercentages(income, expense);
}

bool CalcolaPercentuale(RowAccumulator& row, std::optional<Currency> entrate,
                        std::optional<Currency> uscite) {
    // The plain figures and the share figures gather the same amounts. A false return may leave
    // the income side already added.
    if (entrate && (!row.rowIncome.add(*entrate) || !row.rowIncomeShare.add(*entrate)))
        return false;
    if (uscite && (!row.rowExpense.add(*uscite) || !row.rowExpenseShare.add(*uscite)))
        return false;
    // The row counts as matched even when both amounts were Null.
    row.rowMatched = true;
    return true;
}

kit::Result<RowFigures> trovaPercentuale(const RowAccumulator& row, Currency selectionIncome,
                                         Currency selectionExpense) {
    RowFigures f;
    f.incomeShare = shareOf(row.rowIncomeShare, selectionIncome);
    f.expenseShare = shareOf(row.rowExpenseShare, selectionExpense);
    // rowPercentages does not cap, so an expense above the row income shows over 100 with a
    // negative rest.
    const Percentages p = rowPercentages(row.rowIncome, row.rowExpense);
    f.expensePercent = p.expensePercent;
    f.restPercent = p.restPercent;
    const kit::Result<Currency> rest = row.rowIncome.minus(row.rowExpense);
    if (!rest)
        return kit::totalOutOfRange();
    f.rowRest = *rest;
    return f;
}

QString calcDescription(const CalcState& state) {
    // Even selection digits append this period text: dates for an Interval, otherwise the stored
    // label. Example: digit 4 with category Casa and label anno 2005 gives "Casa anno 2005".
    const QString period = state.periodKind == periodkind::Interval
                               ? QStringLiteral(" dal ") + kit::formatDate(state.periodStart) +
                                     QStringLiteral(" al ") + kit::formatDate(state.periodEnd)
                               : u' ' + state.periodLabel;
    const QString both = state.selectedCategory + QStringLiteral(" / ") + state.selectedArticle;
    switch (selectionOf(state.calcType)) {
    case 1:
        return QStringLiteral("Generale");
    case 2:
        return QStringLiteral("Generale") + period;
    case 3:
        return state.selectedCategory;
    case 4:
        return state.selectedCategory + period;
    case 5:
        return state.selectedArticle;
    case 6:
        return state.selectedArticle + period;
    case 7:
        return both;
    case 8:
        return both + period;
    default:
        return {};
    }
}

void applyResult(CalcState& state, const CalcResult& result) {
    state.listedIncome = result.income;
    state.listedExpense = result.expense;
    state.listedBalance = result.balance;
    state.expensePercent = result.expensePercent;
    state.restPercent = result.restPercent;
    // A result with no rows leaves a running balance of 0 and rowMatched false.
    state.runningBalance = result.rows.empty() ? Currency() : result.rows.back().saldo;
    state.rowMatched = !result.rows.empty();
    // The title is built from the state's own calcType and names, not from result.selection, so
    // these must be current before the call.
    state.calcDescription = calcDescription(state);
}

StatusTexts statusBarTexts(Currency income, Currency expense) {
    const Percentages p = statusPercentages(income, expense);
    // A balance beyond the Currency range shows as 0 rather than failing.
    return {kit::formatAmount(income), kit::formatAmount(expense),
            kit::formatAmount(income.minus(expense).valueOr(Currency())),
            kit::formatPercent(p.expensePercent), kit::formatPercent(p.restPercent)};
}

StatusTexts statusBarTexts(const CalcResult& result) {
    // Uses the figures stored in the result without recomputing them, so these texts match what
    // finishTotals derived.
    return {kit::formatAmount(result.income), kit::formatAmount(result.expense),
            kit::formatAmount(result.balance), kit::formatPercent(result.expensePercent),
            kit::formatPercent(result.restPercent)};
}

} // namespace spesario
