#include "calc/period.h"

#include "core/dates.h"
#include "core/text.h"

namespace spesario {

int optionKindOf(int periodKind) {
    switch (periodKind) {
    case periodkind::Month:
        return optionkind::Month;
    case periodkind::Quarter:
        return optionkind::Quarter;
    case periodkind::Semester:
        return optionkind::Semester;
    case periodkind::Year:
        return optionkind::Year;
    case periodkind::Interval:
        return optionkind::Interval;
    default:
        return optionkind::None;
    }
}

int periodKindOf(int optionKind) {
    switch (optionKind) {
    case optionkind::Month:
        return periodkind::Month;
    case optionkind::Quarter:
        return periodkind::Quarter;
    case optionkind::Semester:
        return periodkind::Semester;
    case optionkind::Year:
        return periodkind::Year;
    default:
        return periodkind::Interval;
    }
}

int periodCalcType(int calcChoice) {
    switch (calcChoice) {
    case calcchoice::Categoria:
        return 4;
    case calcchoice::Articolo:
        return 6;
    case calcchoice::CategoriaArticolo:
        return 8;
    case calcchoice::TotaleCategorie:
        return 32;
    case calcchoice::TotaleArticoli:
        return 34;
    default:
        return 2;
    }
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
        if (!option.remembered())
            return std::nullopt;
        return Period{option.optionPeriodStart, option.optionPeriodEnd,
                      periodKindOf(option.optionPeriodKind), option.optionPeriodText};
    }
    if (item == PeriodItem::Globale || !today.isValid())
        return std::nullopt;
    const int y = today.year();
    const int m = today.month();
    switch (item) {
    case PeriodItem::Mese:
        return calendarPeriod(periodkind::Month, y, m, kit::formatMonthYear(today));
    case PeriodItem::Trimestre:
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
    if (n < 1 || n > 12 / months)
        return std::nullopt;
    const int first = (n - 1) * months + 1;
    const QDate start(year, first, 1);
    const QDate lastMonth(year, first + months - 1, 1);
    if (!start.isValid())
        return std::nullopt;
    return Period{start, lastMonth.addDays(lastMonth.daysInMonth() - 1), kind, std::move(label)};
}

void applyPeriod(CalcState& state, const Period& period) {
    state.periodStart = period.start;
    state.periodEnd = period.end;
    state.periodKind = period.kind;
    state.periodLabel = period.label;
}

} // namespace spesario
