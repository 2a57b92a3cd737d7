#pragma once

#include "core/result.h"

#include <QString>

#include <cstdint>

namespace quotella::bench {

// The share most operations belong to; the per-share measures use it.
inline const QString kBenchShare = QStringLiteral("Fondo Azionario Europa 1");

// Writes a portfolio of the given number of operations to path, as the program would have stored
// them over thirty years: 500 shares and funds bought and sold, the older operations with
// two-digit years, a few written in capitals, a few Null amounts, and the known shares, their
// archive of values and the years filled to match. One transaction; the file must not exist.
kit::Status generatePortfolio(const QString& path, std::int64_t operations);

// The cached portfolio of that size in folder, generated first when missing.
kit::Result<QString> cachedPortfolio(const QString& folder, std::int64_t operations);

} // namespace quotella::bench
