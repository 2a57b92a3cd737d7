/*
 * Backs the period dialog. It lists the ledger's periods of the chosen kind from the keys stored
 * in its tables, tracks what the dialog shows in a PeriodChoice, and turns a confirmed choice into
 * a Period plus the OptionPeriod to remember. The calls follow the dialog: openingChoice fills it
 * from the current CalcState, choosePeriodKind and clickPeriod change it as a kind and a listed
 * period are picked, and periodRefusal checks the two date boxes. confirmChoice then builds the
 * result. Month, quarter, semester and year are listed kinds filled from ledger tables; Interval
 * has only the typed bounds.
 */
#include "calc/perioddialog.h"

#include "records/ledgerfile.h"
#include "records/records.h"

#include "core/dates.h"

#include <QRegularExpression>

namespace spesario {

namespace {

// The key's number within its year (month, quarter or semester) and its two-digit year; nullopt
// for a key of another form.
std::optional<std::pair<int, int>> parseKey(int periodKind, const QString& key) {
    // The expressions are static, so they are compiled only once. A month key such as "03/05"
    // gives 3 and 5, and a quarter key such as "2 tri 05" gives 2 and 5.
    static const QRegularExpression month(QStringLiteral("^(\\d\\d)/(\\d\\d)$"));
    static const QRegularExpression quarter(QStringLiteral("^(\\d) tri (\\d\\d)$"));
    static const QRegularExpression semester(QStringLiteral("^(\\d) sem (\\d\\d)$"));
    const QRegularExpression* form = periodKind == periodkind::Month      ? &month
                                     : periodKind == periodkind::Quarter  ? &quarter
                                     : periodKind == periodkind::Semester ? &semester
                                                                          : nullptr;
    // Year and Interval have no key form here; years are read by kit::listedYears instead.
    if (!form)
        return std::nullopt;
    const QRegularExpressionMatch m = form->match(key);
    if (!m.hasMatch())
        return std::nullopt;
    // The captures hold only digits, so toInt reads them. A number out of range, such as month 13,
    // is rejected later by calendarPeriod.
    return std::pair(m.captured(1).toInt(), m.captured(2).toInt());
}

QString labelOf(int periodKind, int n, int year) {
    const QString y = QString::number(year);
    switch (periodKind) {
    case periodkind::Month:
        return kit::monthName(n) + u' ' + y;
    case periodkind::Quarter:
        return QString::number(n) + QStringLiteral(" trimestre ") + y;
    // Only month, quarter and semester keys reach this function, because parseKey rejects every
    // other kind. Semester is therefore the one case left for default.
    default:
        return QString::number(n) + QStringLiteral(" semestre ") + y;
    }
}

struct KeyTable {
    const QString& table;
    const char* field;
};

std::optional<KeyTable> keyTableOf(int periodKind) {
    switch (periodKind) {
    case periodkind::Month:
        return KeyTable{tables::TabellaDate, "LDate"};
    case periodkind::Quarter:
        return KeyTable{tables::TabellaTrimestre, "Trimestre"};
    case periodkind::Semester:
        return KeyTable{tables::TabellaSemestre, "Semestre"};
    case periodkind::Year:
        return KeyTable{tables::TabellaAnni, "LAnni"};
    default:
        return std::nullopt;
    }
}

// Only kinds with a key table count as listed: month, quarter, semester and year. Interval does
// not.
bool isListed(int periodKind) {
    return keyTableOf(periodKind).has_value();
}

} // namespace

std::vector<ListedPeriod> listedPeriods(int periodKind, const QStringList& keys) {
    if (periodKind == periodkind::Year)
        return kit::listedYears(keys);
    std::vector<ListedPeriod> out;
    for (const QString& key : keys) {
        const auto parsed = parseKey(periodKind, key);
        // Keys of another form are skipped without an error.
        if (!parsed)
            continue;
        const auto [n, yy] = *parsed;
        const int year = kit::widenTwoDigitYear(yy);
        if (const std::optional<Period> p =
                calendarPeriod(periodKind, year, n, labelOf(periodKind, n, year)))
            out.push_back({p->label, p->start, p->end});
    }
    // Periods are ordered after they are collected, so the order of the keys in the table does not
    // matter.
    kit::orderPeriods(out);
    return out;
}

kit::Result<QStringList> periodKeyTexts(const Ledger& ledger, int periodKind) {
    const std::optional<KeyTable> source = keyTableOf(periodKind);
    // Interval and unknown kinds list nothing rather than failing.
    if (!source)
        return QStringList();
    return listTexts(ledger, source->table, QString::fromLatin1(source->field));
}

kit::Result<std::vector<ListedPeriod>> ledgerPeriods(const Ledger& ledger, int periodKind) {
    kit::Result<QStringList> keys = periodKeyTexts(ledger, periodKind);
    if (!keys)
        return keys.error();
    return listedPeriods(periodKind, *keys);
}

PeriodChoice openingChoice(const CalcState& calc, int lastCalcChoice, bool periodDialogUsed) {
    PeriodChoice choice;
    // A lastCalcChoice out of range opens the dialog on Generale.
    choice.calcChoice =
        lastCalcChoice >= calcchoice::Generale && lastCalcChoice <= calcchoice::TotaleArticoli
            ? lastCalcChoice
            : calcchoice::Generale;
    choice.label = calc.periodLabel;
    // Until the dialog has been used once, the bounds are left empty here.
    if (periodDialogUsed) {
        choice.from = kit::formatDate(calc.periodStart);
        choice.to = kit::formatDate(calc.periodEnd);
    }
    // Opening keeps the bounds in the boxes for the listed kinds other than Mese: confirming
    // them again confirms the current period, whose title is the label.
    choice.periodKind = calc.periodKind;
    // Month clears the boxes, so a month must be clicked again. An unlisted kind turns into
    // Interval with the current bounds. Quarter, semester and year keep the bounds set above.
    if (calc.periodKind == periodkind::Month || !isListed(calc.periodKind))
        choosePeriodKind(choice, calc.periodKind, calc);
    return choice;
}

void choosePeriodKind(PeriodChoice& choice, int periodKind, const CalcState& calc) {
    // Switching to a listed kind empties both boxes, so confirming fails until a period is
    // clicked. The label is left as it was.
    if (isListed(periodKind)) {
        choice.periodKind = periodKind;
        choice.from.clear();
        choice.to.clear();
        return;
    }
    choice.periodKind = periodkind::Interval;
    choice.from = kit::formatDate(calc.periodStart);
    choice.to = kit::formatDate(calc.periodEnd);
}

void clickPeriod(PeriodChoice& choice, const ListedPeriod& period) {
    // Clicking a period copies its title and both bounds into the choice, which makes the choice
    // confirmable.
    choice.label = period.label;
    choice.from = kit::formatDate(period.start);
    choice.to = kit::formatDate(period.end);
}

std::optional<PeriodRefusal> periodRefusal(const PeriodChoice& choice) {
    // Only the two boxes are checked: a choice passes as soon as both texts read as dates.
    if (kit::parseDate(choice.from) && kit::parseDate(choice.to))
        return std::nullopt;
    const struct {
        int kind;
        const char* text;
        const char* title;
    } refusals[] = {
        {periodkind::Month, "Attenzione! Il mese non è stato selezionato.", "Mese non valido"},
        {periodkind::Year, "Attenzione! L'anno non è stato selezionato.", "Anno non valido"},
        {periodkind::Quarter, "Attenzione! Il trimestre non è stato selezionato.",
         "Trimestre non valido"},
        {periodkind::Semester, "Attenzione! Il semestre non è stato selezionato.",
         "Semestre non valido"},
    };
    // The refusal text depends on the kind. Interval and any other kind get the message about the
    // date.
    for (const auto& r : refusals) {
        if (r.kind == choice.periodKind)
            return PeriodRefusal{QString::fromUtf8(r.text), QString::fromUtf8(r.title)};
    }
    return PeriodRefusal{QStringLiteral("Attenzione! La data non è stata inserita correttamente."),
                         QStringLiteral("Intervallo non valido")};
}

ConfirmedPeriod confirmChoice(const PeriodChoice& choice) {
    ConfirmedPeriod out;
    // A bound that cannot be read becomes a null QDate; periodRefusal is what rejects such a
    // choice first.
    out.period.start = kit::parseDate(choice.from).value_or(QDate());
    out.period.end = kit::parseDate(choice.to).value_or(QDate());
    out.period.kind = choice.periodKind;
    out.period.label = choice.label;
    out.option.optionPeriodKind = optionKindOf(choice.periodKind);
    out.option.optionPeriodStart = out.period.start;
    out.option.optionPeriodEnd = out.period.end;
    // An interval is remembered by the text of its parsed bounds. Any other kind is remembered by
    // its label.
    out.option.optionPeriodText = choice.periodKind == periodkind::Interval
                                      ? intervalText(out.period.start, out.period.end)
                                      : choice.label;
    return out;
}

} // namespace spesario
