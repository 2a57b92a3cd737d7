#pragma once

#include "portfolio/records/portfoliofile.h"

#include "core/currency.h"
#include "core/result.h"

#include <QString>

#include <optional>

namespace quotella {

// The key of TabellaAnni for a Data text: its last two characters, the year in two digits.
QString yearKey(const QString& data);

namespace detail {

// Adds the year to TabellaAnni unless it is there.
kit::Status addYearIfMissing(Portfolio& portfolio, const QString& year);

// Removes the year from TabellaAnni when no operation and no archive value has a Data that
// ends with it.
kit::Status removeYearIfUnused(Portfolio& portfolio, const QString& year);

// The spelling of the share in the archive when the archive has a value of it (ignoring case)
// of that date text and unit value; nullopt when it has none.
kit::Result<std::optional<QString>> archiveSpelling(const Portfolio& portfolio, const QString& name,
                                                    const QString& data, kit::Currency valore);

} // namespace detail
} // namespace quotella
