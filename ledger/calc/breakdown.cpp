/*
 * Counts the loaded records into the rows of a breakdown list, with one row per month, quarter,
 * semester or year, or of a totals list, with one row per category or article, and turns the
 * result into table text and calculation state. CalcoloPeriodi and CalcoloTotale each walk the
 * records once in table order, keep those the selection filter takes, and add their amounts both
 * to the selection totals and to the accumulator of their row. They then build the listed rows
 * with their percentages and listed sums, stopping with an out-of-range error if any sum
 * overflows. listSource gives the keys or names a list is counted over, and textRows and applyView
 * pass the result on to the table model and to CalcState.
 */
#include "calc/breakdown.h"

#include "calc/perioddialog.h"
#include "calc/recordfilter.h"

#include "records/periodkeys.h"
#include "records/records.h"

#include "core/dates.h"
#include "core/numbers.h"

#include <QHash>

#include <algorithm>
#include <climits>

namespace spesario {

using kit::Currency;

namespace {

constexpr int kNoKey = -1;   // a key that the key table does not list
constexpr int kReuse = -2;   // Data gives no key: the record before it in table order gives it
constexpr int kUnknown = -3; // not looked at yet

// Reports the share of the records counted, whenever the percentage changes.
class Progress {
public:
    // m_every is the number of steps between checks, total/100 but at least 1: with 250 records it
    // checks every 2 steps, and at step 50 reports 50*100/250 = 20.
    Progress(const std::function<void(int)>& report, std::size_t total)
        : m_report(report), m_every(std::max<std::size_t>(total / 100, 1)), m_total(total) {}
    void step() {
        if (!m_report || ++m_done % m_every != 0)
            return;
        const int percent = int(std::min<std::size_t>(m_done * 100 / m_total, 100));
        if (percent != m_shown)
            m_report(m_shown = percent);
    }
    // Reports 100 at the end unless it was already the last value shown, even when rounding or the
    // step interval skipped it.
    void finish() {
        if (m_report && m_shown != 100)
            m_report(100);
    }

private:
    // A reference, not a copy: the callback given to the constructor must outlive this object.
    const std::function<void(int)>& m_report;
    std::size_t m_every;
    std::size_t m_total;
    std::size_t m_done = 0;
    int m_shown = -1;
};

// Adds whichever amounts are present to the selection totals and returns false on overflow; after
// a failed income sum the expense is not added.
bool addSelection(ListedView& view, std::optional<Currency> entrate,
                  std::optional<Currency> uscite) {
    return (!entrate || view.selectionIncome.add(*entrate)) &&
           (!uscite || view.selectionExpense.add(*uscite));
}

// The distinct non-empty texts, in the order first met, and the index of each.
struct Distinct {
    // Empty texts and repeats are skipped, so indices run densely from 0 in first-seen order: b,
    // empty, a, b gives the list b, a with b at 0 and a at 1.
    explicit Distinct(const QStringList& texts) {
        for (const QString& text : texts) {
            if (!text.isEmpty() && !index.contains(text)) {
                index.insert(text, int(list.size()));
                list << text;
            }
        }
    }
    int indexOf(const QString& text) const { return index.value(text, kNoKey); }

    QStringList list;
    QHash<QString, int> index;
};

// Two digits are widened to a four-digit year; any other text is returned unchanged.
QString yearText(const QString& yy) {
    const bool digits = yy.size() == 2 && yy[0].isDigit() && yy[1].isDigit();
    return digits ? QString::number(kit::widenTwoDigitYear(yy.toInt())) : yy;
}

// Where a period goes in the list: by four-digit year, then by the period within the year.
struct PeriodOrder {
    int year;
    QString within;
    bool operator<(const PeriodOrder& o) const {
        return year != o.year ? year < o.year : within < o.within;
    }
};

// The last two characters give the year; a key without two digits there sorts after all others as
// INT_MAX. Within a year, months compare their first two characters, quarters and semesters their
// first five, and years nothing.
PeriodOrder orderOf(int breakdownFamily, const QString& key) {
    const QString yy = key.right(2);
    const int year = yy.size() == 2 && yy[0].isDigit() && yy[1].isDigit()
                         ? kit::widenTwoDigitYear(yy.toInt())
                         : INT_MAX;
    const QString within = breakdownFamily == family::Months  ? key.left(2)
                           : breakdownFamily == family::Years ? QString()
                                                              : key.left(5);
    return {year, within};
}

// Months show the abbreviation of the month number in the key's first two characters followed by
// the year; quarters and semesters show the key's first five characters followed by the year.
QString labelOf(int breakdownFamily, const QString& key) {
    const QString year = yearText(key.right(2));
    switch (breakdownFamily) {
    case family::Months:
        return kit::monthAbbrev(key.left(2).toInt()) + QStringLiteral("  ") + year;
    case family::Years:
        return QStringLiteral("anno ") + year;
    default:
        return key.left(5) + QStringLiteral("  ") + year;
    }
}

QString familyWord(int breakdownFamily) {
    switch (breakdownFamily) {
    case family::Months:
        return QStringLiteral("mensile");
    case family::Quarters:
        return QStringLiteral("trimestrale");
    case family::Semesters:
        return QStringLiteral("semestrale");
    default:
        return QStringLiteral("annuale");
    }
}

// " " + the period's title, or " dal S al E" for a free interval.
QString periodSuffix(const CalcState& state) {
    if (state.periodKind == periodkind::Interval)
        return QStringLiteral(" dal ") + kit::formatDate(state.periodStart) +
               QStringLiteral(" al ") + kit::formatDate(state.periodEnd);
    return u' ' + state.periodLabel;
}

// Odd selection codes cover the whole file and even ones a period, which adds the period suffix;
// code 7 is odd and so has none. For example, code 4 with category Casa in the monthly family
// gives "Casa mensile" plus the suffix.
QString breakdownDescription(const CalcState& state, const ListedView& view, int breakdownFamily) {
    const QString word = u' ' + familyWord(breakdownFamily);
    const QString& c = view.selectedCategory;
    const QString& a = view.selectedArticle;
    const int unit = selectionOf(state.calcType);
    const QString suffix = unit % 2 == 0 ? periodSuffix(state) : QString();
    switch (unit) {
    case 1:
    case 2:
        return QStringLiteral("Generale") + word + suffix;
    case 3:
    case 4:
        return c + word + suffix;
    case 5:
    case 6:
        return a + word + suffix;
    case 7:
        return c + u'/' + a + word;
    case 8:
        return c + QStringLiteral(" / ") + a + word + suffix;
    default:
        return {};
    }
}

// The description of a breakdown row, with every percentage formatted by kit::formatAmount.
QString breakdownText(const RowFigures& f, int breakdownFamily) {
    return kit::formatAmount(f.incomeShare) + QStringLiteral("% delle entrate ") +
           QStringLiteral("  _  ") + kit::formatAmount(f.expenseShare) +
           QStringLiteral("% delle uscite  _  ") + kit::formatAmount(f.expensePercent) +
           QStringLiteral("% uscita ") + familyWord(breakdownFamily) + QStringLiteral("  _  ") +
           kit::formatAmount(f.restPercent) +
           QStringLiteral("% resto % entrata  _  resto valore entrata = ") +
           kit::formatAmount(f.rowRest);
}

QString totalsText(const RowFigures& f) {
    return kit::formatAmount(f.incomeShare) + QStringLiteral("% delle entrate ") +
           QStringLiteral("  _  ") + kit::formatAmount(f.expenseShare) +
           QStringLiteral("% delle uscite");
}

// The sums over the listed rows.
bool addListed(ListedView& view, const ListedRow& row) {
    return view.listedIncome.add(row.income) && view.listedExpense.add(row.expense);
}

// The months of the key table that count for the monthly averages: those with a record of the
// file, from the first to the last month of the range; a key that is not a month counts.
int monthsToAverage(const Distinct& keys, const std::vector<std::uint8_t>& hasRecord,
                    const QDate& first, const QDate& last) {
    // Months are numbered year*12+month, so March 2024 is 24291; with no first date, from is
    // INT_MAX and no dated key counts, and likewise for a missing last date.
    const int from = first.isValid() ? first.year() * 12 + first.month() : INT_MAX;
    const int to = last.isValid() ? last.year() * 12 + last.month() : INT_MIN;
    int n = 0;
    for (std::size_t k = 0; k < hasRecord.size(); ++k) {
        if (!hasRecord[k])
            continue;
        const QString& key = keys.list[qsizetype(k)];
        const std::optional<QDate> day = kit::parseDate(QStringLiteral("01/") + key);
        // A key that does not parse as a date counts as a month whatever the range.
        if (!day) {
            ++n;
            continue;
        }
        const int month = day->year() * 12 + day->month();
        n += from <= month && month <= to;
    }
    return n;
}

// With no periods the averages stay unset; a division that fails sets zero.
void setAverages(ListedView& view, int periods) {
    if (periods <= 0)
        return;
    const Currency n = Currency::fromInt(periods);
    view.averageIncome = view.listedIncome.dividedBy(n).valueOr(Currency());
    view.averageExpense = view.listedExpense.dividedBy(n).valueOr(Currency());
}

} // namespace

// Totals types are returned unchanged. Otherwise the selection code, forced into 1 to 8, is made
// odd for the whole file and even for a period, then placed after the family as the tens: family 2
// with code 3 and a period gives 24.
int breakdownCalcType(int calcType, int breakdownFamily, bool globalPeriod) {
    if (isTotals(calcType))
        return calcType;
    int unit = selectionOf(calcType);
    if (unit < 1 || unit > 8)
        unit = 1;
    if (globalPeriod && unit % 2 == 0)
        --unit;
    else if (!globalPeriod && unit % 2 == 1)
        ++unit;
    return breakdownFamily * 10 + unit;
}

// Families not listed give 0, which CalcoloPeriodi treats as nothing to count.
int periodKindOfFamily(int breakdownFamily) {
    switch (breakdownFamily) {
    case family::Months:
        return periodkind::Month;
    case family::Years:
        return periodkind::Year;
    case family::Quarters:
        return periodkind::Quarter;
    case family::Semesters:
        return periodkind::Semester;
    default:
        return 0;
    }
}

// Fails with NotFound when the records were not read, and with an out-of-range error when a sum
// overflows; keyRows are the period keys listed for the family.
kit::Result<ListedView> CalcoloPeriodi(const RecordStore& records, const CalcState& state,
                                       const QStringList& keyRows,
                                       const std::function<void(int)>& progress) {
    if (!records.loaded())
        return kit::Error{kit::Error::Code::NotFound,
                          QStringLiteral("I record del database non sono stati letti.")};
    const int breakdownFamily = familyOf(state.calcType);
    const int unit = selectionOf(state.calcType);
    ListedView view;
    view.selectedCategory = state.selectedCategory;
    view.selectedArticle = state.selectedArticle;
    // The selection code decides which names the rows and the description carry: 1-2 general, 3-4
    // by category, 5-6 by article, and 7-8 both.
    if (unit == 1 || unit == 2) {
        view.selectedCategory = QStringLiteral("Generale");
        view.selectedArticle.clear();
    } else if (unit == 3 || unit == 4) {
        view.selectedArticle.clear();
    } else if (unit == 5 || unit == 6) {
        view.selectedCategory.clear();
    }
    view.description = breakdownDescription(state, view, breakdownFamily);
    const detail::RecordFilter filter(records, Selection::of(state));
    // With an invalid selection or an unknown family, only the description is returned, with no
    // rows.
    if (!filter.valid() || periodKindOfFamily(breakdownFamily) == 0)
        return view;

    const Distinct keys(keyRows);
    const TextPool& texts = records.dataTexts();
    // Each data text's key index is worked out once per TextId and then cached.
    std::vector<int> keyOfText(texts.size(), kUnknown);
    const auto keyOf = [&](TextId id) {
        int& k = keyOfText[id];
        if (k != kUnknown)
            return k;
        const std::optional<PeriodKeys> cut =
            id == TextPool::kNull ? std::nullopt : periodKeys(texts.text(id));
        if (!cut)
            return k = kReuse;
        const QString& key = breakdownFamily == family::Months     ? cut->month
                             : breakdownFamily == family::Years    ? cut->year
                             : breakdownFamily == family::Quarters ? cut->quarter
                                                                   : cut->semester;
        return k = keys.indexOf(key);
    };

    std::vector<RowAccumulator> rows(std::size_t(keys.list.size()));
    std::vector<std::uint8_t> hasRecord(rows.size(), 0);
    std::int32_t firstDay = 0;
    std::int32_t lastDay = 0;
    int previous = kNoKey;
    Progress report(progress, records.size());
    for (const Slot s : records.tableOrder()) {
        report.step();
        // A record with no period key takes the key of the record before it in table order, and
        // before any record that is kNoKey. previous also moves on records the filter drops, so a
        // key carries across them.
        int k = keyOf(records.dataId(s));
        if (k == kReuse)
            k = previous;
        previous = k;
        // hasRecord marks every key that any record of the file falls in, taken or not, for the
        // monthly averages.
        if (k >= 0)
            hasRecord[std::size_t(k)] = 1;
        if (!filter.taken(s))
            continue;
        const std::optional<Currency> entrate = records.entrate(s);
        const std::optional<Currency> uscite = records.uscite(s);
        // Every taken record adds to the selection totals; only a record with a listed key adds to
        // a row.
        if (!addSelection(view, entrate, uscite) ||
            (k >= 0 && !CalcolaPercentuale(rows[std::size_t(k)], entrate, uscite)))
            return kit::totalOutOfRange();
        // Day 0 means the record has no date, and firstDay 0 means no dated record has been seen
        // yet.
        if (const std::int32_t day = records.day(s); day != 0) {
            firstDay = firstDay == 0 ? day : std::min(firstDay, day);
            lastDay = std::max(lastDay, day);
        }
    }

    // Only rows that matched a record are listed, ordered by year and then by period; stable_sort
    // keeps key-table order where places are equal.
    std::vector<std::pair<PeriodOrder, std::size_t>> order;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        if (rows[k].rowMatched)
            order.push_back({orderOf(breakdownFamily, keys.list[qsizetype(k)]), k});
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // saldo runs over the rows in listed order, so each row shows the balance up to and including
    // it.
    Currency saldo;
    for (const auto& [where, k] : order) {
        const RowAccumulator& acc = rows[k];
        ListedRow row;
        row.label = labelOf(breakdownFamily, keys.list[qsizetype(k)]);
        row.categoria = view.selectedCategory;
        row.articolo = view.selectedArticle;
        row.income = acc.rowIncome;
        row.expense = acc.rowExpense;
        kit::Result<RowFigures> figures =
            trovaPercentuale(acc, view.selectionIncome, view.selectionExpense);
        if (!figures)
            return figures.error();
        row.figures = *figures;
        row.descrizione = breakdownText(row.figures, breakdownFamily);
        if (!detail::addShown(saldo, row.income, row.expense) || !addListed(view, row))
            return kit::totalOutOfRange();
        row.saldo = saldo;
        view.rows.push_back(std::move(row));
    }
    // A subtraction that fails leaves a zero balance.
    view.listedBalance = view.listedIncome.minus(view.listedExpense).valueOr(Currency());

    // Monthly averages divide by the months in range that hold a record of the file. Within a
    // period the range is the period; otherwise it runs from the first to the last dated taken
    // record. Other families divide by the number of listed rows, so three rows with income 300
    // give an average of 100.
    if (breakdownFamily == family::Months) {
        const bool inPeriod = unit % 2 == 0;
        const QDate first = inPeriod   ? state.periodStart
                            : firstDay ? QDate::fromJulianDay(firstDay)
                                       : QDate();
        const QDate last = inPeriod  ? state.periodEnd
                           : lastDay ? QDate::fromJulianDay(lastDay)
                                     : QDate();
        setAverages(view, monthsToAverage(keys, hasRecord, first, last));
    } else {
        setAverages(view, int(view.rows.size()));
    }
    report.finish();
    return view;
}

// Counts per category for types up to 32 and per article for 33 and 34, with even types within the
// period; a type that is not a totals type gets only its description.
kit::Result<ListedView> CalcoloTotale(const RecordStore& records, const CalcState& state,
                                      const QStringList& names,
                                      const std::function<void(int)>& progress) {
    if (!records.loaded())
        return kit::Error{kit::Error::Code::NotFound,
                          QStringLiteral("I record del database non sono stati letti.")};
    ListedView view;
    view.totals = true;
    const bool byArticle = state.calcType == 33 || state.calcType == 34;
    const bool inPeriod = state.calcType == 32 || state.calcType == 34;
    view.selectedCategory = byArticle ? QString() : state.selectedCategory;
    view.selectedArticle = byArticle ? state.selectedArticle : QString();
    view.description =
        (byArticle ? QStringLiteral("Totale articoli") : QStringLiteral("Totale categorie")) +
        (inPeriod ? periodSuffix(state) : QString());
    if (!isTotals(state.calcType))
        return view;

    Selection all = Selection::of(state);
    // The filter runs with code 1 or 2, the general codes of the whole file or the period; the
    // rows then split the records by name.
    all.calcType = inPeriod ? 2 : 1;
    const detail::RecordFilter filter(records, all);
    const Distinct list(names);
    const TextPool& pool = byArticle ? records.articles() : records.categories();
    std::vector<int> rowOfText(pool.size(), kUnknown);
    const auto rowOf = [&](TextId id) {
        int& r = rowOfText[id];
        if (r == kUnknown)
            r = id == TextPool::kNull ? kNoKey : list.indexOf(pool.text(id));
        return r;
    };

    std::vector<RowAccumulator> rows(std::size_t(list.list.size()));
    Progress report(progress, records.size());
    for (const Slot s : records.tableOrder()) {
        report.step();
        if (!filter.taken(s))
            continue;
        const std::optional<Currency> entrate = records.entrate(s);
        const std::optional<Currency> uscite = records.uscite(s);
        // A record whose name is null or not in names counts toward the selection totals but
        // toward no row.
        const int r = rowOf(byArticle ? records.articoloId(s) : records.categoriaId(s));
        if (!addSelection(view, entrate, uscite) ||
            (r >= 0 && !CalcolaPercentuale(rows[std::size_t(r)], entrate, uscite)))
            return kit::totalOutOfRange();
    }

    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (!rows[r].rowMatched)
            continue;
        const QString& name = list.list[qsizetype(r)];
        // The names left selected are those of the last row counted, in the list's order.
        (byArticle ? view.selectedArticle : view.selectedCategory) = name;
        ListedRow row;
        (byArticle ? row.articolo : row.categoria) = name;
        row.income = rows[r].rowIncome;
        row.expense = rows[r].rowExpense;
        kit::Result<RowFigures> figures =
            trovaPercentuale(rows[r], view.selectionIncome, view.selectionExpense);
        if (!figures)
            return figures.error();
        row.figures = *figures;
        row.descrizione = totalsText(row.figures);
        if (!addListed(view, row))
            return kit::totalOutOfRange();
        view.rows.push_back(std::move(row));
    }
    const auto nameOf = [byArticle](const ListedRow& row) {
        return byArticle ? row.articolo : row.categoria;
    };
    // Sorted by name without regard to case; names that differ only in case fall back to the
    // case-sensitive order, so Casa comes before casa.
    std::stable_sort(view.rows.begin(), view.rows.end(), [&](const auto& a, const auto& b) {
        const int c = QString::compare(nameOf(a), nameOf(b), Qt::CaseInsensitive);
        return c != 0 ? c < 0 : nameOf(a) < nameOf(b);
    });
    view.listedBalance = view.listedIncome.minus(view.listedExpense).valueOr(Currency());
    report.finish();
    return view;
}

// One text row for each listed row, in the seven table columns; totals lists leave the balance
// column blank.
std::vector<TextRow> textRows(const ListedView& view) {
    std::vector<TextRow> out;
    out.reserve(view.rows.size());
    for (const ListedRow& row : view.rows)
        out.push_back({row.label, row.categoria, row.articolo, row.descrizione,
                       kit::formatAmount(row.income), kit::formatAmount(row.expense),
                       view.totals ? QString() : kit::formatAmount(row.saldo)});
    return out;
}

// The accumulator part of state is reset before the view's sums, names and description are copied.
// The averages are overwritten only when the view has them. The running balance is the last row's
// saldo, or zero for a totals list or an empty one.
void applyView(CalcState& state, const ListedView& view) {
    static_cast<RowAccumulator&>(state) = RowAccumulator();
    state.selectionIncome = view.selectionIncome;
    state.selectionExpense = view.selectionExpense;
    state.listedIncome = view.listedIncome;
    state.listedExpense = view.listedExpense;
    state.listedBalance = view.listedBalance;
    if (view.averageIncome)
        state.averageIncome = *view.averageIncome;
    if (view.averageExpense)
        state.averageExpense = *view.averageExpense;
    state.selectedCategory = view.selectedCategory;
    state.selectedArticle = view.selectedArticle;
    state.calcDescription = view.description;
    state.runningBalance = view.rows.empty() || view.totals ? Currency() : view.rows.back().saldo;
}

// Totals lists count over category names (types up to 32) or article names; breakdowns count over
// the period keys of their family.
kit::Result<QStringList> listSource(const Ledger& ledger, int calcType) {
    if (isTotals(calcType))
        return calcType <= 32 ? categoryNames(ledger) : articleNames(ledger);
    return periodKeyTexts(ledger, periodKindOfFamily(familyOf(calcType)));
}

} // namespace spesario
