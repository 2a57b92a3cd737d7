#pragma once

#include "records/ledgerfile.h"

#include "core/result.h"

#include <QString>

#include <functional>

namespace spesario::detail {

// Name of the index over the year and month parts of TabellaGenerale.Data.
inline const QString kPeriodIndex = QStringLiteral("TabellaGenerale_Periodo");

kit::Status createIndexes(kit::db::Database& db);

// Adds the month, year, quarter and semester keys of a Data text where missing.
kit::Status addPeriodKeys(Ledger& ledger, const QString& data);

// Removes the keys of a former Data text that no record of TabellaGenerale has any more. A
// record whose Data is Null counts as having every key.
kit::Status removeUnusedKeys(Ledger& ledger, const QString& data);

// Calls onPeriod once per distinct month and year part (mm, yy) of the Data texts of 8 or 10
// characters, in order of first appearance, with one scan of TabellaGenerale. progress, when
// given, receives the percentage of records read whenever it changes.
kit::Status forEachPeriod(const Ledger& ledger,
                          const std::function<void(const QString& mm, const QString& yy)>& onPeriod,
                          const std::function<void(int)>& progress = {});

} // namespace spesario::detail
