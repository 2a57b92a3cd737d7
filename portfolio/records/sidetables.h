#pragma once

#include "portfolio/records/portfoliofile.h"

#include "core/result.h"

#include <QString>

namespace quotella {

// The key of TabellaAnni for a Data text: its last two characters, the year in two digits.
QString yearKey(const QString& data);

namespace detail {

// Adds the year to TabellaAnni unless it is there.
kit::Status addYearIfMissing(Portfolio& portfolio, const QString& year);

// Removes the year from TabellaAnni when no operation and no archive value has a Data that
// ends with it.
kit::Status removeYearIfUnused(Portfolio& portfolio, const QString& year);

} // namespace detail
} // namespace quotella
