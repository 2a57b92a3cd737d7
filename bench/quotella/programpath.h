#pragma once

#include "core/result.h"

#include <QString>

#include <array>
#include <cstdint>

namespace quotella::bench {

// The figures of one portfolio size, in milliseconds, and the peak memory in MB.
struct Figures {
    std::int64_t operations = 0;
    double raw = 0;
    double open = 0;
    std::array<double, 12> kinds{}; // calcType 1..12
    double refresh = 0;
    double select = 0;
    double peakMb = 0;

    // The slowest of the kinds over every operation (1, 2, 3), of one share (4, 9, 10) and of
    // a period (5 to 8, 11, 12).
    double general() const;
    double share() const;
    double period() const;
};

// Runs every measure on the portfolio file at path, which holds the given number of
// operations, and leaves the file as it was.
kit::Result<Figures> measurePortfolio(const QString& path, std::int64_t operations);

} // namespace quotella::bench
