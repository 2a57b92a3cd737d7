#include "percent.h"

namespace kit {

namespace {

const Currency hundred = Currency::fromInt(100);

// The base divided by 100 and rounded to four decimals: a positive base of 0.005 or less
// becomes 0, which the callers must not divide by.
Result<Currency> hundredthOf(Currency base) {
    Result<Currency> d = base.dividedBy(hundred);
    if (d.ok() && d->isZero())
        return Error{Error::Code::DivisionByZero, QStringLiteral("Divisione per zero")};
    return d;
}

} // namespace

Result<Currency> ValorePercentuale(Currency percentuale, Currency valore) {
    Result<Currency> q = valore.dividedBy(hundred);
    if (!q)
        return q;
    return q->times(percentuale);
}

Result<Currency> DifferenzaPercentuale(Currency totale, Currency parte) {
    if (totale <= Currency())
        return Currency();
    Result<Currency> d = hundredthOf(totale);
    if (!d)
        return d;
    return Currency::fromDouble(parte.toDouble() / d->toDouble());
}

Result<Currency> VariazionePercentuale(Currency vecchio, Currency nuovo) {
    if (vecchio <= Currency())
        return Currency();
    Result<Currency> diff = nuovo.minus(vecchio);
    if (!diff)
        return diff;
    Result<Currency> d = hundredthOf(vecchio);
    if (!d)
        return d;
    return diff->dividedBy(*d);
}

Result<Currency> RestoPercentuale(Currency entrata, Currency uscita) {
    if (entrata <= Currency())
        return Currency();
    // Unlike the other two, this divisor stays unrounded, so it is never zero here.
    const double d = entrata.toDouble() / 100.0;
    Result<Currency> share = Currency::fromDouble(uscita.toDouble() / d);
    if (!share)
        return share;
    return hundred.minus(*share);
}

} // namespace kit
