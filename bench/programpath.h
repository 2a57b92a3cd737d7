#pragma once

#include "core/result.h"

#include <QString>

#include <cstdint>

namespace spesario::bench {

// The figures of one ledger size, in milliseconds, and the peak memory in MB.
struct Figures {
    std::int64_t records = 0;
    double raw = 0;
    double open = 0;
    double general = 0;
    double category = 0;
    double period = 0;
    double categoryPeriod = 0;
    double months = 0;
    double years = 0;
    double categoryTotals = 0;
    double refresh = 0;
    double select = 0;
    double add = 0;
    double peakMb = 0;
};

// Runs every measure on the ledger file at path, which holds the given number of records, and
// leaves the file as it was.
kit::Result<Figures> measureLedger(const QString& path, std::int64_t records);

} // namespace spesario::bench
