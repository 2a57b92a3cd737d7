#pragma once

#include "records/recordstore.h"

#include <cstdint>
#include <optional>

namespace spesario {

// The rowid of the first live record in table order that matches a listed row (whose slot may
// hold values changed or deleted since): its Data read as a date is the row's date (a text that
// is not a date must equal the row's text), the three names are equal exactly, and the amounts
// shown to the cent are the row's, a Null amount matching only Null. Null and empty texts are
// alike. nullopt when none matches: the record was changed or deleted since the calculation.
// RecordStore::position() gives its number.
std::optional<std::int64_t> findRecordForRow(const RecordStore& records, Slot row);

} // namespace spesario
