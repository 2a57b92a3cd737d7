#include "calc/calcolo.h"

#include "records/schema.h"

#include "core/dates.h"
#include "core/numbers.h"
#include "db/database.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <string_view>

namespace spesario {

using kit::Currency;

namespace {

const Currency hundred = Currency::fromInt(100);
// Beyond this many rows the vector grows as needed rather than trust a sparse rowid range.
constexpr std::int64_t maxReserved = std::int64_t(1) << 24;

bool textSelected(const QString& value, const QString& wanted) {
    return QString::compare(value, wanted, Qt::CaseInsensitive) == 0;
}

bool needsCategory(int selection) {
    return selection == 3 || selection == 4 || selection == 7 || selection == 8;
}

bool needsArticle(int selection) {
    return selection >= 5 && selection <= 8;
}

bool dateInPeriod(const CalcState& state, const QDate& date) {
    if (!date.isValid())
        return true;
    return state.periodStart <= date && date <= state.periodEnd;
}

// e in per cent of i; when i/100 rounds to nothing the exact quotient stands in for it, and a
// figure beyond the Currency range gives nothing at all.
Percentages dividedPercentages(Currency income, Currency expense) {
    std::optional<Currency> percent;
    const kit::Result<Currency> base = income.dividedBy(hundred);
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

Currency shareOf(Currency part, Currency total) {
    const kit::Result<Currency> base = total.dividedBy(hundred);
    if (!base || base->isZero())
        return {};
    return part.dividedBy(*base).valueOr(Currency());
}

// An amount as the record table shows it, to the cent, half away from zero.
Currency shownAmount(Currency value) {
    const std::int64_t raw = value.raw();
    const std::int64_t rem = raw % 100;
    std::int64_t cents = raw - rem;
    if (rem >= 50)
        cents += 100;
    else if (rem <= -50)
        cents -= 100;
    return Currency::fromRaw(cents);
}

// One string per distinct stored text, so that a million rows of a few hundred names share
// their texts; each entry also keeps what the selection thinks of it, worked out once. Open
// addressing over a flat vector, and a check of the last text first (records of one day follow
// each other), because this lookup runs four times for every record.
template <typename Info> class TextPool {
public:
    struct Entry {
        QByteArray utf8;
        std::size_t hash;
        QString text;
        Info info;
    };

    template <typename MakeInfo> const Entry& get(QByteArrayView utf8, MakeInfo&& makeInfo) {
        if (m_last < m_entries.size() && QByteArrayView(m_entries[m_last].utf8) == utf8)
            return m_entries[m_last];
        const std::size_t hash =
            std::hash<std::string_view>{}(std::string_view(utf8.data(), std::size_t(utf8.size())));
        if (2 * (m_entries.size() + 1) > m_slots.size())
            grow();
        const std::size_t mask = m_slots.size() - 1;
        std::size_t slot = hash & mask;
        for (; m_slots[slot] != 0; slot = (slot + 1) & mask) {
            const std::size_t index = m_slots[slot] - 1;
            const Entry& e = m_entries[index];
            if (e.hash == hash && QByteArrayView(e.utf8) == utf8) {
                m_last = index;
                return e;
            }
        }
        QString text = QString::fromUtf8(utf8);
        Info info = makeInfo(text);
        m_entries.push_back(Entry{utf8.toByteArray(), hash, std::move(text), std::move(info)});
        m_last = m_entries.size() - 1;
        m_slots[slot] = m_entries.size();
        return m_entries.back();
    }

private:
    void grow() {
        m_slots.assign(std::max<std::size_t>(64, m_slots.size() * 2), 0);
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            std::size_t slot = m_entries[i].hash & mask;
            while (m_slots[slot] != 0)
                slot = (slot + 1) & mask;
            m_slots[slot] = i + 1;
        }
    }

    std::vector<Entry> m_entries;
    std::vector<std::size_t> m_slots; // entry index + 1; 0 is free
    std::size_t m_last = 0;
};

struct DateInfo {
    QDate date;
    bool taken = true;
};

// The largest rowid, which bounds the number of records: it sizes the row vector once (pages of
// capacity that stays unused are never touched) and scales the progress.
std::int64_t maxRowId(const kit::db::Database& db) {
    sqlite3_stmt* stmt = nullptr;
    const QByteArray sql = "SELECT max(rowid) FROM \"" + tables::TabellaGenerale.toUtf8() + "\"";
    if (sqlite3_prepare_v2(db.handle(), sql.constData(), int(sql.size()), &stmt, nullptr) !=
        SQLITE_OK)
        return 0;
    std::int64_t result = 0;
    if (sqlite3_step(stmt) == SQLITE_ROW)
        result = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    return std::max<std::int64_t>(result, 0);
}

// Orders the rows by date in place; a stable order because the table position breaks ties.
// Sorting compact keys and then moving each row once keeps the peak memory at the rows
// themselves, where a stable sort of the rows would need half of them again as a buffer.
void sortByDate(std::vector<CalcRow>& rows) {
    const std::size_t n = rows.size();
    std::vector<std::uint64_t> keys(n);
    bool sorted = true;
    for (std::size_t i = 0; i < n; ++i) {
        const QDate& d = rows[i].date;
        const std::uint64_t day = d.isValid() ? std::uint64_t(d.toJulianDay()) : 0;
        keys[i] = (day << 32) | i;
        if (i > 0 && keys[i] < keys[i - 1])
            sorted = false;
    }
    if (sorted)
        return;
    std::sort(keys.begin(), keys.end());
    constexpr std::uint32_t done = std::numeric_limits<std::uint32_t>::max();
    std::vector<std::uint32_t> source(n);
    for (std::size_t i = 0; i < n; ++i)
        source[i] = std::uint32_t(keys[i] & 0xffffffffu);
    keys = {};
    for (std::size_t i = 0; i < n; ++i) {
        if (source[i] == done)
            continue;
        CalcRow held = std::move(rows[i]);
        std::size_t to = i;
        while (true) {
            const std::size_t from = source[to];
            source[to] = done;
            if (from == i) {
                rows[to] = std::move(held);
                break;
            }
            rows[to] = std::move(rows[from]);
            to = from;
        }
    }
}

// The running sums of the scan, checked without building a Result for every record.
bool addChecked(Currency& sum, Currency value) {
    std::int64_t raw;
    if (__builtin_add_overflow(sum.raw(), value.raw(), &raw))
        return false;
    sum = Currency::fromRaw(raw);
    return true;
}

kit::Error overflowError() {
    return {kit::Error::Code::Overflow, QStringLiteral("Totale fuori dai limiti")};
}

} // namespace

bool recordTaken(int calcType, const CalcState& state, const QString& categoria,
                 const QString& articolo, std::optional<QDate> date) {
    const int selection = selectionOf(calcType);
    if (selection < 1 || selection > 8)
        return false;
    if (needsCategory(selection) && !textSelected(categoria, state.selectedCategory))
        return false;
    if (needsArticle(selection) && !textSelected(articolo, state.selectedArticle))
        return false;
    if (selectsPeriod(calcType) && date && !dateInPeriod(state, *date))
        return false;
    return true;
}

kit::Result<CalcResult> CalcoloNormale(const kit::db::Database& db, const CalcState& state,
                                       const std::function<void(int)>& progress) {
    const int selection = selectionOf(state.calcType);
    CalcResult result;
    if (selection < 1 || selection > 8)
        return result;
    const bool byCategory = needsCategory(selection);
    const bool byArticle = needsArticle(selection);
    const bool byPeriod = selectsPeriod(state.calcType);

    TextPool<bool> categories;
    TextPool<bool> articles;
    TextPool<bool> descriptions;
    TextPool<DateInfo> dates;
    const auto categoryInfo = [&](const QString& t) {
        return !byCategory || textSelected(t, state.selectedCategory);
    };
    const auto articleInfo = [&](const QString& t) {
        return !byArticle || textSelected(t, state.selectedArticle);
    };
    const auto noInfo = [](const QString&) { return true; };
    const auto dateInfo = [&](const QString& t) {
        DateInfo info;
        info.date = kit::parseDate(t).value_or(QDate());
        info.taken = !byPeriod || dateInPeriod(state, info.date);
        return info;
    };

    const std::int64_t lastRowId = maxRowId(db);
    if (selection == 1)
        result.rows.reserve(std::size_t(std::min<std::int64_t>(lastRowId, maxReserved)));
    int shownPercent = -1;
    bool overflow = false;

    const std::vector<QString> fields = {QStringLiteral("Categoria"),   QStringLiteral("Articolo"),
                                         QStringLiteral("Descrizione"), QStringLiteral("Entrate"),
                                         QStringLiteral("Uscite"),      QStringLiteral("Data")};
    const kit::Status scanned =
        db.scan(tables::TabellaGenerale, fields, [&](const kit::db::RowView& r) {
            const std::int64_t rowId = r.rowId();
            if (progress && lastRowId > 0) {
                const int percent =
                    int(std::clamp(double(rowId) * 100 / double(lastRowId), 0.0, 100.0));
                if (percent != shownPercent)
                    progress(shownPercent = percent);
            }
            const auto& categoria = categories.get(r.utf8(0), categoryInfo);
            if (!categoria.info)
                return true;
            const auto& articolo = articles.get(r.utf8(1), articleInfo);
            if (!articolo.info)
                return true;
            const auto& data = dates.get(r.utf8(5), dateInfo);
            if (!data.info.taken)
                return true;
            std::optional<Currency> entrate;
            if (!r.isNull(3)) {
                entrate = r.currency(3);
                overflow = overflow || !addChecked(result.income, *entrate);
            }
            std::optional<Currency> uscite;
            if (!r.isNull(4)) {
                uscite = r.currency(4);
                overflow = overflow || !addChecked(result.expense, *uscite);
            }
            result.rows.emplace_back(rowId, data.info.date, data.text, categoria.text,
                                     articolo.text, descriptions.get(r.utf8(2), noInfo).text,
                                     entrate, uscite, Currency());
            return !overflow;
        });
    if (!scanned)
        return scanned.error();
    if (overflow)
        return overflowError();

    sortByDate(result.rows);
    Currency saldo;
    for (CalcRow& row : result.rows) {
        const kit::Result<Currency> in = saldo.plus(shownAmount(row.entrate.value_or(Currency())));
        const kit::Result<Currency> next =
            in ? in->minus(shownAmount(row.uscite.value_or(Currency()))) : in;
        if (!next)
            return overflowError();
        saldo = row.saldo = *next;
    }
    const kit::Result<Currency> balance = result.income.minus(result.expense);
    if (!balance)
        return overflowError();
    result.balance = *balance;
    const Percentages p = statusPercentages(result.income, result.expense);
    result.expensePercent = p.expensePercent;
    result.restPercent = p.restPercent;
    if (progress && shownPercent != 100)
        progress(100);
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
    if (income.isZero() && expense > zero)
        return {hundred, -hundred};
    if (expense.isZero() && income > zero)
        return {zero, hundred};
    if (income.isZero() && expense.isZero())
        return {};
    return dividedPercentages(income, expense);
}

void CalcolaPercentuale(RowAccumulator& row, std::optional<Currency> entrate,
                        std::optional<Currency> uscite) {
    if (entrate) {
        row.rowIncome += *entrate;
        row.rowIncomeShare += *entrate;
    }
    if (uscite) {
        row.rowExpense += *uscite;
        row.rowExpenseShare += *uscite;
    }
    row.rowMatched = true;
}

RowFigures trovaPercentuale(const RowAccumulator& row, Currency selectionIncome,
                            Currency selectionExpense) {
    RowFigures f;
    f.incomeShare = shareOf(row.rowIncomeShare, selectionIncome);
    f.expenseShare = shareOf(row.rowExpenseShare, selectionExpense);
    const Percentages p = rowPercentages(row.rowIncome, row.rowExpense);
    f.expensePercent = p.expensePercent;
    f.restPercent = p.restPercent;
    f.rowRest = row.rowIncome - row.rowExpense;
    return f;
}

QString calcDescription(const CalcState& state) {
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
    state.runningBalance = result.rows.empty() ? Currency() : result.rows.back().saldo;
    state.rowMatched = !result.rows.empty();
    state.calcDescription = calcDescription(state);
}

StatusTexts statusBarTexts(Currency income, Currency expense) {
    const Percentages p = statusPercentages(income, expense);
    return {kit::formatAmount(income), kit::formatAmount(expense),
            kit::formatAmount(income.minus(expense).valueOr(Currency())),
            kit::formatPercent(p.expensePercent), kit::formatPercent(p.restPercent)};
}

StatusTexts statusBarTexts(const CalcResult& result) {
    return {kit::formatAmount(result.income), kit::formatAmount(result.expense),
            kit::formatAmount(result.balance), kit::formatPercent(result.expensePercent),
            kit::formatPercent(result.restPercent)};
}

} // namespace spesario
