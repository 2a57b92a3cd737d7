#pragma once

#include "core/result.h"

#include <QString>

#include <cstdint>

namespace scadella::bench {

// Writes a reminder database with the given number of calendar-day entries, as years of use
// leave it: days spread over 2000 to 2030, one entry in a hundred with its date written d/m/yy,
// texts of ten to eighty characters. One transaction; the file must not exist.
kit::Status generateReminders(const QString& path, std::int64_t entries);

// The cached database of that size in folder, generated first when missing.
kit::Result<QString> cachedReminders(const QString& folder, std::int64_t entries);

} // namespace scadella::bench
