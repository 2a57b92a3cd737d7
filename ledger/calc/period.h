#pragma once

#include "calc/calcstate.h"

#include <QDate>
#include <QString>

#include <optional>

namespace spesario {

// The six items of the period menu, in menu order; exactly one of them is ticked.
enum class PeriodItem { Globale, Mese, Trimestre, Semestre, Anno, Opzione };

// Values of optionPeriodKind, the kind of the period remembered from the period dialog. They
// count in the order of the dialog's options, not as periodKind does.
namespace optionkind {
constexpr int None = 0;
constexpr int Month = 1;
constexpr int Quarter = 2;
constexpr int Semester = 3;
constexpr int Year = 4;
constexpr int Interval = 5;
} // namespace optionkind

int optionKindOf(int periodKind);
int periodKindOf(int optionKind);

// The "Tipo di calcolo" options of the period dialog, the values of lastCalcChoice.
namespace calcchoice {
constexpr int Generale = 1;
constexpr int Categoria = 2;
constexpr int Articolo = 3;
constexpr int CategoriaArticolo = 4;
constexpr int TotaleCategorie = 5;
constexpr int TotaleArticoli = 6;
} // namespace calcchoice

// What a choice becomes within a period: the calcType of Generale (2) and of the totals (32,
// 34), or the pendingCalcType that the picker of Categoria, Articolo and Categoria/Articolo
// applies (4, 6, 8).
int periodCalcType(int calcChoice);
bool choiceNeedsPicker(int calcChoice);

// A calculation period: the values of periodStart, periodEnd, periodKind and periodLabel.
struct Period {
    QDate start; // both bounds belong to the period
    QDate end;
    int kind = periodkind::Interval;
    QString label;
    bool operator==(const Period&) const = default;
};

// The period last confirmed in the period dialog; "Opzione periodo" calculates over it for the
// rest of the run.
struct OptionPeriod {
    int optionPeriodKind = optionkind::None;
    QDate optionPeriodStart;
    QDate optionPeriodEnd;
    QString optionPeriodText; // the period's title, or intervalText() of an interval
    bool remembered() const { return optionPeriodKind != optionkind::None; }
    bool operator==(const OptionPeriod&) const = default;
};

// "dal  01/03/2005  fino a  31/03/2005": two blanks on each side of "fino a".
QString intervalText(const QDate& start, const QDate& end);

// The period of the ticked item on the given day: its month, quarter, semester or year, or the
// remembered dialog period. nullopt for Globale, and for Opzione while nothing is remembered.
std::optional<Period> PeriodoCorrente(PeriodItem item, const QDate& today,
                                      const OptionPeriod& option);

// Whole months of one year: month n (1..12), quarter n (1..4), semester n (1..2) or the year
// (n 1), by kind. nullopt for a number the kind does not have or a year QDate cannot hold.
std::optional<Period> calendarPeriod(int kind, int year, int n, QString label);

void applyPeriod(CalcState& state, const Period& period);

} // namespace spesario
