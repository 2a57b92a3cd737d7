#pragma once

#include "core/result.h"

#include <QString>

#include <cstdint>

namespace spesario::bench {

// The category most records belong to after the general ones; the one-category measure uses it.
inline const QString kBenchCategory = QStringLiteral("Casa");

// Writes a ledger of the given number of records to path, as the program would have stored them
// over thirty years: about twenty categories, three hundred articles, incomes and expenses, the
// older records with two-digit years, a few Null fields, and the list and period-key tables
// filled to match. One transaction; the file must not exist.
kit::Status generateLedger(const QString& path, std::int64_t records);

// The cached ledger of that size in folder, generated first when missing.
kit::Result<QString> cachedLedger(const QString& folder, std::int64_t records);

} // namespace spesario::bench
