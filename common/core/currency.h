#pragma once

#include "result.h"

#include <QString>

#include <compare>
#include <cstdint>

namespace kit {

// Fixed-point amount with four decimals, held as a 64-bit integer scaled by 10,000.
// Conversions and products round to the nearest 0.0001, ties to the even digit.
class Currency {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(std::int64_t raw) {
        Currency c;
        c.m_raw = raw;
        return c;
    }
    static constexpr Currency fromInt(std::int64_t units) { return fromRaw(units * Scale); }
    // Nearest multiple of 0.0001, ties to even; fails outside the 64-bit range.
    static Result<Currency> fromDouble(double value);

    constexpr std::int64_t raw() const { return m_raw; }
    double toDouble() const; // the nearest double
    constexpr bool isZero() const { return m_raw == 0; }

    // Checked arithmetic: overflow is an error, as is division by zero.
    Result<Currency> plus(Currency other) const;
    Result<Currency> minus(Currency other) const;
    Result<Currency> times(Currency other) const;     // Currency product, rounded
    Result<Currency> dividedBy(Currency other) const; // exact quotient, rounded

    // Running sums: false, with the sum unchanged, when the result would leave the range.
    [[nodiscard]] bool add(Currency other) {
        std::int64_t sum;
        if (__builtin_add_overflow(m_raw, other.m_raw, &sum))
            return false;
        m_raw = sum;
        return true;
    }
    [[nodiscard]] bool subtract(Currency other) {
        std::int64_t difference;
        if (__builtin_sub_overflow(m_raw, other.m_raw, &difference))
            return false;
        m_raw = difference;
        return true;
    }
    // Negation of any amount but the lowest, which has no opposite.
    constexpr Currency operator-() const { return fromRaw(-m_raw); }
    constexpr auto operator<=>(const Currency&) const = default;

private:
    std::int64_t m_raw = 0;
};

// What a total that would leave the range of an amount reports.
Error totalOutOfRange();

} // namespace kit
