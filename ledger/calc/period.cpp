/*
 * Converts between the two numberings of period kinds and maps the dialog's calculation choices to
 * calcTypes. It also builds calendar periods (a month, quarter, semester or year) for the period
 * menu. PeriodoCorrente picks the period of the ticked menu item, either from the remembered
 * dialog period or by working out today's index within its year and calling calendarPeriod.
 * applyPeriod then copies the result into the four period fields of CalcState.
 */
#include "calc/period.h"

#include "core/dates.h"
#include "core/text.h"

namespace spesario {

namespace {

// periodKind and optionPeriodKind of each kind of period.
constexpr std::pair<int, int> kKinds[] = {
    {periodkind::Month, optionkind::Month},       {periodkind::Quarter, optionkind::Quarter},
    {periodkind::Semester, optionkind::Semester}, {periodkind::Year, optionkind::Year},
    {periodkind::Interval, optionkind::Interval},
};

// The calcType within a period of each calculation choice, Generale to Totale articoli.
constexpr int kPeriodCalcTypes[] = {2, 4, 6, 8, 32, 34};

} // namespace

int optionKindOf(int periodKind) {
    // A linear search over kKinds. A periodKind that is not listed gives optionkind::None.
    for (const auto& [period, option] : kKinds) {
        if (period == periodKind)
            return option;
    }
    return optionkind::None;
}

int periodKindOf(int optionKind) {
    for (const auto& [period, option] : kKinds) {
        if (option == optionKind)
            return period;
    }
    // An unknown option kind, None included, becomes Interval.
    return periodkind::Interval;
}

int periodCalcType(int calcChoice) {
    const bool known =
        calcChoice >= calcchoice::Generale && calcChoice <= calcchoice::TotaleArticoli;
    // Choices 1..6 index entries 0..5, so TotaleCategorie (5) gives 32. Any value out of range
    // falls back to Generale's 2.
    return kPeriodCalcTypes[known ? calcChoice - 1 : 0];
}

bool choiceNeedsPicker(int calcChoice) {
    return calcChoice == calcchoice::Categoria || calcChoice == calcchoice::Articolo ||
           calcChoice == calcchoice::CategoriaArticolo;
}

QString intervalText(const QDate& start, const QDate& end) {
    return QStringLiteral("dal  ") + kit::formatDate(start) + QStringLiteral("  fino a  ") +
           kit::formatDate(end);
}

std::optional<Period> PeriodoCorrente(PeriodItem item, const QDate& today,
                                      const OptionPeriod& option) {
    if (item == PeriodItem::Opzione) {
        // Opzione yields no period until the dialog has remembered one.
        if (!option.remembered())
            return std::nullopt;
        return Period{option.optionPeriodStart, option.optionPeriodEnd,
                      periodKindOf(option.optionPeriodKind), option.optionPeriodText};
    }
    // Globale yields no period, and so does an invalid today, because no year or month could be
    // taken from it.
    if (item == PeriodItem::Globale || !today.isValid())
        return std::nullopt;
    const int y = today.year();
    const int m = today.month();
    switch (item) {
    case PeriodItem::Mese:
        return calendarPeriod(periodkind::Month, y, m, kit::formatMonthYear(today));
    case PeriodItem::Trimestre:
        // The index counts within the year: May (5) lies in quarter (4 / 3) + 1 = 2 and in
        // semester (4 / 6) + 1 = 1.
        return calendarPeriod(periodkind::Quarter, y, (m - 1) / 3 + 1,
                              kit::EtichettaTrimestre(today));
    case PeriodItem::Semestre:
        return calendarPeriod(periodkind::Semester, y, (m - 1) / 6 + 1,
                              kit::EtichettaSemestre(today));
    case PeriodItem::Anno:
        return calendarPeriod(periodkind::Year, y, 1,
                              QStringLiteral("anno ") + kit::formatYear(today));
    default:
        return std::nullopt;
    }
}

std::optional<Period> calendarPeriod(int kind, int year, int n, QString label) {
    int months = 0;
    switch (kind) {
    case periodkind::Month:
        months = 1;
        break;
    case periodkind::Quarter:
        months = 3;
        break;
    case periodkind::Semester:
        months = 6;
        break;
    case periodkind::Year:
        months = 12;
        break;
    default:
        return std::nullopt;
    }
    // The number of periods in a year is 12 / months: 12 months, 4 quarters, 2 semesters or 1
    // year.
    if (n < 1 || n > 12 / months)
        return std::nullopt;
    // Quarter 3 starts in month 2 * 3 + 1 = 7 and ends in month 9.
    const int first = (n - 1) * months + 1;
    const QDate start(year, first, 1);
    const QDate lastMonth(year, first + months - 1, 1);
    // Only start is checked, because lastMonth uses the same year and a month between 1 and 12
    // whenever n has passed the range check.
    if (!start.isValid())
        return std::nullopt;
    // The end is the last day of the last month, reached from its first day. September gives the
    // 30th, and a leap-year February gives the 29th.
    return Period{start, lastMonth.addDays(lastMonth.daysInMonth() - 1), kind, std::move(label)};
}

void applyPeriod(CalcState& state, const Period& period) {
    state.periodStart = period.start;
    state.periodEnd = period.end;
    state.periodKind = period.kind;
    state.periodLabel = period.label;
}

} // namespace spesario
