#pragma once

#include "currency.h"
#include "result.h"

namespace kit {

// Percentages are Currency values: 50 means fifty per cent. A base that is not positive gives 0
// where a base is tested; a base too small to give a divisor fails with DivisionByZero, a
// result beyond the Currency range with Overflow.

// The given percentage of a value.
Result<Currency> ValorePercentuale(Currency percentuale, Currency valore);
// How many per cent of the total the part is.
Result<Currency> DifferenzaPercentuale(Currency totale, Currency parte);
// The change from the old to the new value, in per cent of the old one.
Result<Currency> VariazionePercentuale(Currency vecchio, Currency nuovo);
// What is left of the income after the expense, in per cent of the income.
Result<Currency> RestoPercentuale(Currency entrata, Currency uscita);

} // namespace kit
