#include "currency.h"

#include "numbers.h"

#include <charconv>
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

// The same for a divisor of Scale in 64 bits, which a product of two common amounts fits: the
// division by a constant is a multiplication, where the wide one is a call.
std::int64_t divideByScaleRoundingToEven(std::int64_t num) {
    std::int64_t q = num / Currency::Scale;
    const std::int64_t r = num % Currency::Scale;
    const std::int64_t twiceR = r < 0 ? -2 * r : 2 * r;
    if (twiceR > Currency::Scale || (twiceR == Currency::Scale && q % 2 != 0))
        q += num < 0 ? -1 : 1;
    return q;
}

Result<Currency> fromWide(Wide raw) {
    if (raw > std::numeric_limits<std::int64_t>::max() ||
        raw < std::numeric_limits<std::int64_t>::min())
        return overflow();
    return Currency::fromRaw(static_cast<std::int64_t>(raw));
}

} // namespace

Error totalOutOfRange() {
    return {Error::Code::Overflow, QStringLiteral("Totale fuori dai limiti")};
}

// Below 2^39 a double is rounded as the shortest decimal that reads back as it, so a value
// written 0.00015 is the tie it looks like rather than the binary fraction just below it. From
// 2^39 on that shortest text has fewer than four decimals, so the double's exact value is
// rounded instead.
Result<Currency> Currency::fromDouble(double value) {
    if (!std::isfinite(value))
        return overflow();
    if (std::fabs(value) >= 0x1p39) {
        int exponent = 0;
        const double fraction = std::frexp(value, &exponent); // value = fraction * 2^exponent
        const auto mantissa = static_cast<std::int64_t>(std::ldexp(fraction, 53));
        exponent -= 53;
        if (exponent >= 0) {
            if (exponent > 63)
                return overflow();
            return fromWide(Wide(mantissa) * Scale * (Wide(1) << exponent));
        }
        return fromWide(divideRoundingToEven(Wide(mantissa) * Scale, Wide(1) << -exponent));
    }
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc())
        return overflow();
    QString text = QString::fromLatin1(buffer, end - buffer);
    text.replace(u'.', u',');
    const std::optional<Currency> c = parseCurrency(text);
    if (!c)
        return overflow();
    return *c;
}

// The double nearest to the amount, rounded once: dividing the raw value as a double would round
// it first to 53 bits and then again in the division.
double Currency::toDouble() const {
    if (m_raw == 0)
        return 0;
    const bool negative = m_raw < 0;
    using Unsigned = unsigned __int128;
    const Unsigned magnitude =
        negative ? Unsigned(-(Wide(m_raw))) : Unsigned(static_cast<std::uint64_t>(m_raw));
    // Scaled up so that the quotient keeps far more than 53 significant bits.
    int magnitudeBits = 0;
    for (Unsigned m = magnitude; m != 0; m >>= 1)
        ++magnitudeBits;
    const int shift = 120 - magnitudeBits;
    const Unsigned scaled = magnitude << shift;
    const Unsigned quotient = scaled / Scale;
    const bool remainder = scaled % Scale != 0;
    int bits = 0;
    for (Unsigned q = quotient; q != 0; q >>= 1)
        ++bits;
    const int dropped = bits - 53;
    Unsigned mantissa = quotient >> dropped;
    const Unsigned rest = quotient & ((Unsigned(1) << dropped) - 1);
    const Unsigned half = Unsigned(1) << (dropped - 1);
    if (rest > half || (rest == half && (remainder || (mantissa & 1) != 0)))
        ++mantissa;
    const double result = std::ldexp(double(static_cast<std::uint64_t>(mantissa)), dropped - shift);
    return negative ? -result : result;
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
    std::int64_t product;
    if (!__builtin_mul_overflow(m_raw, other.m_raw, &product))
        return fromRaw(divideByScaleRoundingToEven(product));
    return fromWide(divideRoundingToEven(Wide(m_raw) * other.m_raw, Scale));
}

Result<Currency> Currency::dividedBy(Currency other) const {
    if (other.m_raw == 0)
        return divisionByZero();
    return fromWide(divideRoundingToEven(Wide(m_raw) * Scale, other.m_raw));
}

} // namespace kit
