#pragma once

#include "portfolio/calc/calcolo.h"
#include "portfolio/records/operationstore.h"

#include <cstdint>
#include <optional>

namespace quotella {

// The first operation, in table order, that a listed row shows: the same date read as a date,
// the same share and kind, and the same amounts as the list shows them (two decimals, the quotes
// plain, the unit value with three). nullopt when the operation has since been changed or
// deleted.
std::optional<std::int64_t> findOperationForRow(const OperationStore& operations,
                                                const ListedRow& row);

} // namespace quotella
