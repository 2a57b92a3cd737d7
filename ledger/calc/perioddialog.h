#pragma once

#include "calc/period.h"

#include "core/periodlabels.h"
#include "core/result.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace spesario {

struct Ledger;

// A period the period dialog lists, with its bounds: agosto 2005, 3 trimestre 2005,
// 1 semestre 2005, anno 2005.
using kit::ListedPeriod;

// The periods of one kind (month, quarter, semester or year) named by the keys of its table
// (08/05, 3 tri 05, 1 sem 05, 05), each once and ordered by date, with four-digit years. A key
// that names no real period is left out.
std::vector<ListedPeriod> listedPeriods(int periodKind, const QStringList& keys);

// The same read from the ledger's key table of that kind.
kit::Result<std::vector<ListedPeriod>> ledgerPeriods(const Ledger& ledger, int periodKind);
// The keys of that table as stored, in table order; none for a kind without a table.
kit::Result<QStringList> periodKeyTexts(const Ledger& ledger, int periodKind);

// What the period dialog holds apart from its window: the two options, the two date boxes and
// the title of the period clicked last. The calculation state changes only when it is
// confirmed, so Annulla leaves the period as it was.
struct PeriodChoice {
    int periodKind = periodkind::Interval;
    int calcChoice = calcchoice::Generale;
    QString from;  // "Dal:"
    QString to;    // "fino al:"
    QString label; // periodLabel once confirmed
    bool operator==(const PeriodChoice&) const = default;
};

// The dialog as it opens: the options of periodKind and lastCalcChoice, and once the dialog has
// been used the current bounds in the boxes.
PeriodChoice openingChoice(const CalcState& calc, int lastCalcChoice, bool periodDialogUsed);

// Choosing a period option. Mese empties the boxes, so a month has to be clicked; so do the other
// listed kinds when the user switches to them, so that a list never confirms bounds it did not
// give. Intervallo shows the current bounds.
void choosePeriodKind(PeriodChoice& choice, int periodKind, const CalcState& calc);

void clickPeriod(PeriodChoice& choice, const ListedPeriod& period);

struct PeriodRefusal {
    QString text;
    QString title;
};

// Why OK cannot confirm the dialog: a box that is not a date, said by the period kind.
std::optional<PeriodRefusal> periodRefusal(const PeriodChoice& choice);

// What OK confirms: the calculation period, and the same period remembered for "Opzione
// periodo". Only for a choice that periodRefusal() accepts.
struct ConfirmedPeriod {
    Period period;
    OptionPeriod option;
};
ConfirmedPeriod confirmChoice(const PeriodChoice& choice);

} // namespace spesario
