#include "portfolio/calc/calcolo.h"

#include "portfolio/records/portfoliofile.h"
#include "portfolio/records/schema.h"

#include "core/dates.h"

#include <QHash>

#include <algorithm>

namespace quotella {

using kit::Currency;

namespace {

const Currency kHundred = Currency::fromInt(100);

// The share figures of the listing, looked up by name instead of scanning the known shares for
// every operation.
struct ShareValues {
    QHash<QString, Currency> todayByUpperName;         // the last known share of the name
    QHash<QString, std::vector<Currency>> exactValues; // every known share of the exact name

    explicit ShareValues(const std::vector<TodayValue>& todayValues) {
        for (const TodayValue& t : todayValues) {
            if (!t.value)
                continue;
            todayByUpperName.insert(t.name.toUpper(), *t.value);
            exactValues[t.name].push_back(*t.value);
        }
    }
};

// Per cent from the unit value to today's, both rounded to four decimals; 0 without a unit value.
Currency percentChange(Currency valore, Currency today) {
    if (valore.isZero())
        return {};
    const kit::Result<Currency> onePercent = valore.dividedBy(kHundred);
    if (!onePercent)
        return {};
    const kit::Result<Currency> difference = today.minus(valore);
    if (!difference)
        return {};
    return difference->dividedBy(*onePercent).valueOr(Currency());
}

Currency product(Currency a, Currency b) {
    return a.times(b).valueOr(Currency());
}

ListedRow listedRow(const Operation& op, const ShareValues& shares) {
    const OperationFields& f = op.fields;
    ListedRow row;
    row.rowId = op.rowId;
    row.fields = f;
    row.date = f.data ? kit::parseDate(*f.data).value_or(QDate()) : QDate();
    const auto today = f.azione ? shares.todayByUpperName.constFind(f.azione->toUpper())
                                : shares.todayByUpperName.constEnd();
    if (today == shares.todayByUpperName.constEnd())
        return row;
    row.todayValue = *today;
    const Currency valore = f.valore.value_or(Currency());
    const Currency quote = f.quote.value_or(Currency());
    row.change = percentChange(valore, row.todayValue);
    if (f.operazione != kVendita)
        row.rowCapital = product(quote, row.todayValue);
    return row;
}

// False when a total would leave the range of an amount.
bool addToTotals(CalcTotals& totals, const OperationFields& f, const ShareValues& shares) {
    const bool purchase = f.operazione == kAcquisto;
    const bool sale = f.operazione == kVendita;
    const Currency lordo = f.lordo.value_or(Currency());
    const Currency spese = f.spese.value_or(Currency());
    if (purchase && (!totals.totalPurchaseGross.add(lordo) || !totals.totalPurchaseFees.add(spese)))
        return false;
    if (sale && (!totals.totalSaleGross.add(lordo) || !totals.totalSaleFees.add(spese)))
        return false;
    if ((!purchase && !sale) || !f.azione || !f.quote)
        return true;
    for (Currency value : shares.exactValues.value(*f.azione)) {
        const kit::Result<Currency> worth = value.times(*f.quote);
        if (!worth || !(purchase ? totals.capitalAccrued.add(*worth)
                                 : totals.capitalAccrued.subtract(*worth)))
            return false;
    }
    return true;
}

} // namespace

kit::Result<std::vector<TodayValue>> readTodayValues(const Portfolio& portfolio) {
    std::vector<TodayValue> values;
    const kit::Status s = portfolio.db->scan(
        tables::TabellaOdierno, {QStringLiteral("Azioneodier"), QStringLiteral("Valoreodier")},
        [&](const kit::db::RowView& row) {
            if (!row.isNull(0))
                values.push_back(
                    {row.text(0), row.isNull(1) ? std::nullopt : std::optional(row.currency(1))});
            return true;
        });
    if (!s)
        return s.error();
    return values;
}

kit::Result<CalcResult> CalcoloGenerale(const OperationStore& operations,
                                        const std::vector<TodayValue>& todayValues,
                                        const std::function<void(int)>& progress) {
    if (!operations.loaded())
        return kit::Error{kit::Error::Code::Generic,
                          QStringLiteral("Le operazioni non sono state lette dal file.")};
    const ShareValues shares(todayValues);
    CalcResult result;
    result.rows.reserve(operations.size());
    const std::size_t total = operations.size();
    int reported = -1;
    for (std::size_t i = 0; i < total; ++i) {
        const Operation& op = operations.all()[i];
        if (!addToTotals(result.totals, op.fields, shares))
            return kit::totalOutOfRange();
        result.rows.push_back(listedRow(op, shares));
        if (progress) {
            const int percent = int((i + 1) * 100 / total);
            if (percent != reported)
                progress(reported = percent);
        }
    }
    // Invalid dates compare before every valid one; a stable sort keeps table order within a day.
    std::stable_sort(result.rows.begin(), result.rows.end(),
                     [](const ListedRow& a, const ListedRow& b) { return a.date < b.date; });
    return result;
}

} // namespace quotella
