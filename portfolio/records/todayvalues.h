#pragma once

#include "portfolio/records/portfoliofile.h"
#include "portfolio/records/sharelookup.h"

#include "core/currency.h"
#include "core/result.h"

#include <QDate>
#include <QString>

namespace quotella {

inline const QString kMessaggioValoreQuotaNonValido = QStringLiteral("Valore quota non valido.");

// The value of today typed for a share: a number from 0 up to the largest amount. Anything else,
// a negative value included, fails with kMessaggioValoreQuotaNonValido.
kit::Result<kit::Currency> parseTodayValue(const QString& typed);

// Saves the value of today of a share, all or nothing in one transaction: the share's record
// takes today's date and the value, the archive a value of the share of today unless it has that
// value of today already, and TabellaAnni today's year when it lacks it.
kit::Status saveTodayValue(Portfolio& portfolio, const ShareRecord& share, kit::Currency value,
                           const QDate& today);

} // namespace quotella
