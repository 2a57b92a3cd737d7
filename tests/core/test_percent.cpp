/*
 * Checks the four percentage formulas on raw Currency amounts, with one table of expected results
 * and one of expected failures. Each case passes two raw amounts through Currency::fromRaw to a
 * formula, then compares the raw result or the error code. The expected values read raw amounts as
 * ten-thousandths of a unit: 333333 is 33.3333, and 51 is 0.0051.
 */
#include "core/percent.h"

#include <gtest/gtest.h>

#include <limits>

using kit::Currency;
using kit::Error;

namespace {

using Formula = kit::Result<Currency> (*)(Currency, Currency);

// One formula call: the two raw inputs in the order the formula takes them, and the raw value it
// must return.
struct Case {
    const char* name;
    Formula formula;
    std::int64_t first, second; // raw amounts
    std::int64_t expected;      // raw result
};

// Raw value of one whole unit, so 15 * unit is the amount 15.
constexpr std::int64_t unit = Currency::Scale;
// Extremes of the raw range, used to push a product or a difference past int64.
constexpr std::int64_t maxRaw = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t minRaw = std::numeric_limits<std::int64_t>::min();

TEST(Percent, FormulasGiveTheirResults) {
    // DifferenzaPercentuale and VariazionePercentuale accept 0.0051 (raw 51) as a base, while
    // 0.005 and below fail in the second table. RestoPercentuale divides by 0.005 as it is. A base
    // of zero or below gives 0, not an error. For 50% of 0.015, 0.015 / 100 becomes 0.0002, and
    // times 50 that gives 0.01, raw 100.
    const Case cases[] = {
        {"valore 15% of 200", kit::ValorePercentuale, 15 * unit, 200 * unit, 30 * unit},
        {"valore -10% of 200", kit::ValorePercentuale, -10 * unit, 200 * unit, -20 * unit},
        // 0.005 / 100 is a tie that goes to 0 before the product.
        {"valore 50% of 0.005", kit::ValorePercentuale, 50 * unit, 50, 0},
        {"valore 50% of 0.015", kit::ValorePercentuale, 50 * unit, 150, 100},
        {"differenza 50 of 200", kit::DifferenzaPercentuale, 200 * unit, 50 * unit, 25 * unit},
        {"differenza 300 of 200", kit::DifferenzaPercentuale, 200 * unit, 300 * unit, 150 * unit},
        {"differenza -50 of 200", kit::DifferenzaPercentuale, 200 * unit, -50 * unit, -25 * unit},
        {"differenza 1 of 3", kit::DifferenzaPercentuale, 3 * unit, 1 * unit, 333333},
        {"differenza 1 of 0.0051", kit::DifferenzaPercentuale, 51, 1 * unit, 10000 * unit},
        {"differenza base 0", kit::DifferenzaPercentuale, 0, 5 * unit, 0},
        {"differenza base -10", kit::DifferenzaPercentuale, -10 * unit, 5 * unit, 0},
        {"variazione 3 to 4", kit::VariazionePercentuale, 3 * unit, 4 * unit, 333333},
        {"variazione 80 to 100", kit::VariazionePercentuale, 80 * unit, 100 * unit, 25 * unit},
        {"variazione 100 to 80", kit::VariazionePercentuale, 100 * unit, 80 * unit, -20 * unit},
        {"variazione 3 to 1", kit::VariazionePercentuale, 3 * unit, 1 * unit, -666667},
        {"variazione base 0", kit::VariazionePercentuale, 0, 5 * unit, 0},
        {"variazione base -5", kit::VariazionePercentuale, -5 * unit, 5 * unit, 0},
        {"resto 300 of 1000", kit::RestoPercentuale, 1000 * unit, 300 * unit, 70 * unit},
        {"resto 1200 of 1000", kit::RestoPercentuale, 1000 * unit, 1200 * unit, -20 * unit},
        {"resto 1 of 3", kit::RestoPercentuale, 3 * unit, 1 * unit, 666667},
        // Here the divisor is not rounded, so a tiny income still divides.
        {"resto 1 of 0.005", kit::RestoPercentuale, 50, 1 * unit, -19900 * unit},
        {"resto base 0", kit::RestoPercentuale, 0, 5 * unit, 0},
        {"resto base -1", kit::RestoPercentuale, -1 * unit, 5 * unit, 0},
    };
    for (const Case& c : cases) {
        const auto r = c.formula(Currency::fromRaw(c.first), Currency::fromRaw(c.second));
        // ASSERT stops at the first failing case, since r then holds no value to compare.
        ASSERT_TRUE(r.ok()) << c.name << ": " << r.error().message.toStdString();
        EXPECT_EQ(r->raw(), c.expected) << c.name;
    }
}

TEST(Percent, FailuresAreReportedNotComputed) {
    struct Failure {
        const char* name;
        Formula formula;
        std::int64_t first, second;
        Error::Code code;
    };
    // Bases too small to survive rounding give DivisionByZero. The rest overflow in the product,
    // in the quotient over a tiny base, or in the difference from minRaw.
    const Failure cases[] = {
        {"differenza base 0.004", kit::DifferenzaPercentuale, 40, unit,
         Error::Code::DivisionByZero},
        {"differenza base 0.005", kit::DifferenzaPercentuale, 50, unit,
         Error::Code::DivisionByZero},
        {"variazione base 0.005", kit::VariazionePercentuale, 50, unit,
         Error::Code::DivisionByZero},
        {"variazione base 0.0001", kit::VariazionePercentuale, 1, unit,
         Error::Code::DivisionByZero},
        {"valore overflow", kit::ValorePercentuale, 1000000 * unit, maxRaw, Error::Code::Overflow},
        {"differenza overflow", kit::DifferenzaPercentuale, 51, maxRaw, Error::Code::Overflow},
        {"variazione quotient overflow", kit::VariazionePercentuale, 51, maxRaw,
         Error::Code::Overflow},
        {"variazione difference overflow", kit::VariazionePercentuale, unit, minRaw,
         Error::Code::Overflow},
        {"resto overflow", kit::RestoPercentuale, 1, maxRaw, Error::Code::Overflow},
    };
    for (const Failure& c : cases) {
        const auto r = c.formula(Currency::fromRaw(c.first), Currency::fromRaw(c.second));
        // The streamed message is built only when the assertion fails, which is when r did hold a
        // value, so r->raw() is read only then.
        ASSERT_FALSE(r.ok()) << c.name << " gave " << r->raw();
        EXPECT_EQ(r.error().code, c.code) << c.name;
    }
}

} // namespace
