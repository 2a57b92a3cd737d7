#pragma once

#include "core/result.h"

#include <cstdint>
#include <functional>

namespace kit::db {
class Database;
}

namespace quotella::bench {

// Median wall time of runs calls of work, in milliseconds; after, when given, runs untimed
// after each call. The first failure stops and is returned.
kit::Result<double> medianMs(int runs, const std::function<kit::Status()>& work,
                             const std::function<kit::Status()>& after = {});

// Median of runs calls of run, each of which times its own part and returns it in
// milliseconds. The first failure stops and is returned.
kit::Result<double> medianOfTimed(int runs, const std::function<kit::Result<double>()>& run);

// The raw baseline: one prepared SELECT of the eight fields of every operation in stored order,
// reading every value; the number of rows read.
kit::Result<std::int64_t> rawScan(const kit::db::Database& db);

// Peak resident memory of this process in MB (VmHWM), and its reset to the current size.
double peakResidentMb();
void resetPeakResident();

} // namespace quotella::bench
