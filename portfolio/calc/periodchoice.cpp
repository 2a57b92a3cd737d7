/*
 * Feeds the period dialog: it lists each year of the operations as a whole calendar year, and
 * refuses a pair of boxes that do not both parse as dates.
 */
#include "portfolio/calc/periodchoice.h"

#include "core/dates.h"

namespace quotella {

std::vector<kit::ListedPeriod> operationYears(const OperationStore& operations) {
    std::vector<kit::ListedPeriod> out;
    for (int year : operations.years())
        out.push_back({kit::yearLabel(year), QDate(year, 1, 1), QDate(year, 12, 31)});
    return out;
}

std::optional<PeriodRefusal> periodRefusal(const QString& from, const QString& to) {
    // Either box failing gives the same message.
    if (kit::parseDate(from) && kit::parseDate(to))
        return std::nullopt;
    return PeriodRefusal{QStringLiteral("La data non è stata inserita correttamente."),
                         QStringLiteral("Intervallo non valido")};
}

} // namespace quotella
