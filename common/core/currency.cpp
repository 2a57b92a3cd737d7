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

Result<Currency> fromWide(Wide raw) {
    if (raw > std::numeric_limits<std::int64_t>::max() ||
        raw < std::numeric_limits<std::int64_t>::min())
        return overflow();
    return Currency::fromRaw(static_cast<std::int64_t>(raw));
}

} // namespace

// The double is rounded as the shortest decimal that reads back as it, so a value written
// 0.00015 is the tie it looks like rather than the binary fraction just below it.
Result<Currency> Currency::fromDouble(double value) {
    if (!std::isfinite(value))
        return overflow();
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
