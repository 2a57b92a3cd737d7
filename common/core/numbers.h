#pragma once

#include "currency.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace kit {

// Italian numeric text: blanks around, optional sign, digits with optional "." thousands
// separators, optional "," decimal part, optional exponent (E or e, optional sign), at least
// one digit. "12," and ",5" are numeric; "", ",", "12a" and "1,2,3" are not.
bool isNumeric(const QString& text);

// The exact value of numeric text, rounded to four decimals with ties to even; nullopt when the
// text is not numeric or the value lies outside the Currency range.
std::optional<Currency> parseCurrency(const QString& text);

// Numeric text meant as a count, rounded to a whole number with ties to even; nullopt when the
// text is not numeric or the value lies outside -32768..32767.
std::optional<std::int64_t> parseInteger(const QString& text);

// "###,##0.00" in Italian (1.234,50; -0,50), rounded half away from zero.
QString formatAmount(Currency value);
// "###,##0.000" in Italian, for unit values and variations.
QString formatAmount3(Currency value);
// formatAmount followed by "%".
QString formatPercent(Currency value);
// The plain text of an amount: decimal comma, no thousands separators, no trailing zeros
// (1234,5; -0,0001; 30).
QString formatPlain(Currency value);

} // namespace kit
