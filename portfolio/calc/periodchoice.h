#pragma once

#include "portfolio/records/operationstore.h"

#include "core/periodlabels.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace quotella {

// The years of the operations for the period dialog's list, oldest first: "anno 2005", from
// 01/01/2005 to 31/12/2005.
std::vector<kit::ListedPeriod> operationYears(const OperationStore& operations);

struct PeriodRefusal {
    QString text;
    QString title;
};

// Why OK cannot take the two boxes: one of them is not a date.
std::optional<PeriodRefusal> periodRefusal(const QString& from, const QString& to);

} // namespace quotella
