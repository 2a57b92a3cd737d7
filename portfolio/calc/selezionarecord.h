#pragma once

#include "portfolio/records/operationstore.h"

#include <cstdint>
#include <optional>

namespace quotella {

// The first operation, in table order, that a listed row shows: the same date (or the same text
// where Data is not a date), the same share and kind, and the same amounts as the list shows
// them (two decimals, the quotes plain, the unit value with three). nullopt when the operation
// has since been changed or deleted. listed is the row's slot, which keeps what was listed.
std::optional<std::int64_t> findOperationForRow(const OperationStore& operations, Slot listed);

} // namespace quotella
