#pragma once

#include "calc/calcolo.h"

#include "core/currency.h"
#include "core/result.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace spesario {

struct Ledger;

// Whether a stored record matches a listed row: Data read as a date equals the row's date (a
// text that is not a date must equal the row's text), the three names are equal exactly, and
// the amounts formatted to the cent equal the row's formatted amounts; Null is the empty text.
bool recordMatchesRow(const QString& data, const QString& categoria, const QString& articolo,
                      const QString& descrizione, std::optional<kit::Currency> entrate,
                      std::optional<kit::Currency> uscite, const CalcRow& row);

// The rowid of the first record in table order that matches the row, through the index on the
// date's month and year; nullopt when none does (the record was changed or deleted since the
// calculation). recordPosition() gives its number.
kit::Result<std::optional<std::int64_t>> findRecordForRow(const Ledger& ledger, const CalcRow& row);

} // namespace spesario
