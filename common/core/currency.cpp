#include "currency.h"

#include <cmath>
#include <limits>

namespace kit {

namespace {

using Wide = __int128;

Error overflow() {
    return {Error::Code::Overflow, QStringLiteral("Overflow")};
}

Error divisionByZero() {
    return {Error::Code::DivisionByZero, QStringLiteral("Divisione per zero")};
}

// Quotient rounded to the nearest integer, ties to the even one. den must not be zero.
Wide divideRoundingToEven(Wide num, Wide den) {
    Wide q = num / den;
    Wide r = num % den;
    if (r == 0)
        return q;
    Wide twiceR = r < 0 ? -2 * r : 2 * r;
    Wide absDen = den < 0 ? -den : den;
    if (twiceR > absDen || (twiceR == absDen && q % 2 != 0))
        q += ((num < 0) != (den < 0)) ? -1 : 1;
    return q;
}

Result<Currency> fromWide(Wide raw) {
    if (raw > std::numeric_limits<std::int64_t>::max() ||
        raw < std::numeric_limits<std::int64_t>::min())
        return overflow();
    return Currency::fromRaw(static_cast<std::int64_t>(raw));
}

} // namespace

Result<Currency> Currency::fromDouble(double value) {
    // nearbyint follows the default rounding mode, which is to nearest with ties to even.
    const double scaled = std::nearbyint(value * double(Scale));
    constexpr double limit = 9223372036854775808.0; // 2^63
    if (!(scaled >= -limit && scaled < limit))
        return overflow();
    return fromRaw(static_cast<std::int64_t>(scaled));
}

Result<Currency> Currency::plus(Currency other) const {
    std::int64_t sum;
    if (__builtin_add_overflow(m_raw, other.m_raw, &sum))
        return overflow();
    return fromRaw(sum);
}

Result<Currency> Currency::minus(Currency other) const {
    std::int64_t difference;
    if (__builtin_sub_overflow(m_raw, other.m_raw, &difference))
        return overflow();
    return fromRaw(difference);
}

Result<Currency> Currency::times(Currency other) const {
    return fromWide(divideRoundingToEven(Wide(m_raw) * other.m_raw, Scale));
}

Result<Currency> Currency::dividedBy(Currency other) const {
    if (other.m_raw == 0)
        return divisionByZero();
    return fromWide(divideRoundingToEven(Wide(m_raw) * Scale, other.m_raw));
}

} // namespace kit
