/*
 * Currency holds an amount as a signed 64-bit count of ten-thousandths (raw). These tests check
 * conversion to and from double, the arithmetic and running sums, and how each operation rounds.
 * Products, quotients and conversions round to the nearest ten-thousandth with ties to even.
 * Leaving the int64 range gives Overflow, and dividing by zero gives DivisionByZero.
 */
#include "core/currency.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using kit::Currency;
using kit::Error;

namespace {

constexpr std::int64_t maxRaw = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t minRaw = std::numeric_limits<std::int64_t>::min();

// For example, 1,23456 is 12345,6 ten-thousandths and rounds to 12346. The small cases go by the
// double's shortest text: 0,00025 is a tie and goes to the even 2, and 0,00005 goes to 0.
TEST(Currency, FromDoubleRoundsToNearestTenThousandthTiesToEven) {
    struct Case {
        double value;
        std::int64_t raw;
    };
    const Case cases[] = {
        {1.23456, 12346},
        {1.23454, 12345},
        {0.00005, 0},
        {0.00015, 2},
        {0.00025, 2},
        {-0.00015, -2},
        {-0.00005, 0},
        {2.5, 25000},
        {-1234.5678, -12345678},
        // From 2^39 on, the double's exact value: its shortest text has too few decimals.
        {900000000000000.125, 9000000000000001250},
        {-900000000000000.375, -9000000000000003750},
        {549755813888.25, 5497558138882500},
        {1099511627776.03125, 10995116277760312}, // a tie, to the even ten-thousandth
    };
    for (const Case& c : cases) {
        const auto r = Currency::fromDouble(c.value);
        ASSERT_TRUE(r.ok()) << c.value;
        EXPECT_EQ(r->raw(), c.raw) << c.value;
    }
}

// The large cases check that the raw integer is converted to a double in a single rounding step.
TEST(Currency, ToDoubleRoundsOnceAndLargeAmountsRoundTrip) {
    const struct {
        std::int64_t raw;
        double value;
    } cases[] = {
        {12345, 1.2345},
        {-5, -0.0005},
        {7288359597248365651, 728835959724836.625}, // two roundings gave ...836.5
        {9000000000000001250, 900000000000000.125},
        {-9000000000000003750, -900000000000000.375},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Currency::fromRaw(c.raw).toDouble(), c.value) << c.raw;
        if (c.raw % 125 == 0) { // the amount itself is a double: it comes back unchanged
            EXPECT_EQ(Currency::fromDouble(c.value)->raw(), c.raw) << c.raw;
        }
    }
}

// The largest amount is about 9,22e14, so 1e16 is out of range. NaN and infinity are also reported
// as Overflow rather than converted.
TEST(Currency, FromDoubleOutOfRangeIsOverflow) {
    for (double v : {1e16, -1e16, std::nan(""), std::numeric_limits<double>::infinity()}) {
        const auto r = Currency::fromDouble(v);
        ASSERT_FALSE(r.ok()) << v;
        EXPECT_EQ(r.error().code, Error::Code::Overflow);
    }
}

// plus and minus return a new value or an error. 3 − 5 is -2, which is raw -20000.
TEST(Currency, PlusAndMinusReportOverflow) {
    const Currency tick = Currency::fromRaw(1);
    EXPECT_EQ(Currency::fromRaw(maxRaw - 1).plus(tick)->raw(), maxRaw);
    EXPECT_EQ(Currency::fromRaw(maxRaw).plus(tick).error().code, Error::Code::Overflow);
    EXPECT_EQ(Currency::fromRaw(minRaw).minus(tick).error().code, Error::Code::Overflow);
    EXPECT_EQ(Currency::fromInt(3).minus(Currency::fromInt(5))->raw(), -20000);
}

// add and subtract change the sum in place and return whether they did. A refused step leaves the
// sum unchanged, so the last check is minRaw + 1 − (−2) × 10000.
TEST(Currency, RunningSumsRefuseToLeaveTheRange) {
    const Currency tick = Currency::fromRaw(1);
    Currency sum = Currency::fromRaw(maxRaw - 1);
    EXPECT_TRUE(sum.add(tick));
    EXPECT_EQ(sum.raw(), maxRaw);
    EXPECT_FALSE(sum.add(tick));
    EXPECT_EQ(sum.raw(), maxRaw) << "a refused sum keeps what it had";
    Currency low = Currency::fromRaw(minRaw);
    EXPECT_FALSE(low.subtract(tick));
    EXPECT_EQ(low.raw(), minRaw);
    EXPECT_TRUE(low.add(tick));
    EXPECT_TRUE(low.subtract(Currency::fromInt(-2)));
    EXPECT_EQ(low.raw(), minRaw + 1 + 20000);
}

// The raw product is divided by 10000 and rounded. 12345 × 12345 = 152399025 gives 15239,9025,
// which rounds to 15240. 5 × 5000 gives 2,5, which goes to the even 2. maxRaw × 5000 / 10000 ends
// in ,5 and goes to the even maxRaw/2 + 1.
TEST(Currency, TimesRoundsTheProductTiesToEven) {
    struct Case {
        std::int64_t a, b, raw;
    };
    const Case cases[] = {
        {1, 5000, 0},                // 0.0001 x 0.5 = 0.00005
        {3, 5000, 2},                // 0.0003 x 0.5 = 0.00015
        {-3, 5000, -2},              //
        {5, 5000, 2},                // 0.00025 goes down to the even 0.0002
        {150000, 2000000, 30000000}, // 15 x 200 = 3000
        {12345, 12345, 15240},       // 1.2345^2 = 1.52399025
        {-20000, -30000, 60000},
    };
    for (const Case& c : cases) {
        const auto r = Currency::fromRaw(c.a).times(Currency::fromRaw(c.b));
        ASSERT_TRUE(r.ok()) << c.a << " x " << c.b;
        EXPECT_EQ(r->raw(), c.raw) << c.a << " x " << c.b;
    }
    // The intermediate product exceeds 64 bits but the result fits.
    EXPECT_EQ(Currency::fromRaw(maxRaw).times(Currency::fromRaw(5000))->raw(), maxRaw / 2 + 1);
    EXPECT_EQ(Currency::fromRaw(maxRaw).times(Currency::fromInt(2)).error().code,
              Error::Code::Overflow);
}

// The quotient is a×10000/b, rounded. 10000×10000/30000 = 3333,33 gives 3333, and 10000×10000/300
// = 333333,33 gives 333333. Dividing maxRaw by 0,5 doubles it past the range. minRaw / −1 gives a
// value one above the maximum, so both are Overflow.
TEST(Currency, DividedByGivesTheExactQuotientRounded) {
    struct Case {
        std::int64_t a, b, raw;
    };
    const Case cases[] = {
        {10000, 30000, 3333}, // 1 / 3
        {20000, 30000, 6667}, // 2 / 3
        {1, 20000, 0},        // 0.00005
        {3, 20000, 2},        // 0.00015
        {-3, 20000, -2},      //
        {3, -20000, -2},      //
        {10000, 300, 333333}, // 1 / 0.03
        {maxRaw, maxRaw, 10000},
    };
    for (const Case& c : cases) {
        const auto r = Currency::fromRaw(c.a).dividedBy(Currency::fromRaw(c.b));
        ASSERT_TRUE(r.ok()) << c.a << " / " << c.b;
        EXPECT_EQ(r->raw(), c.raw) << c.a << " / " << c.b;
    }
    EXPECT_EQ(Currency::fromInt(1).dividedBy(Currency()).error().code, Error::Code::DivisionByZero);
    EXPECT_EQ(Currency::fromRaw(maxRaw).dividedBy(Currency::fromRaw(5000)).error().code,
              Error::Code::Overflow);
    EXPECT_EQ(Currency::fromRaw(minRaw).dividedBy(Currency::fromInt(-1)).error().code,
              Error::Code::Overflow);
}

} // namespace
