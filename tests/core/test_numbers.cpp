/*
 * Checks the Italian number helpers, which use a comma for decimals and dots between thousands.
 * isNumeric recognises number text. parseCurrency and parseInteger convert it exactly with ties to
 * even and range checks. The format functions round half away from zero to a fixed number of
 * decimals. The locale test sets the default locale to English to show the formats do not depend
 * on it.
 */
#include "core/numbers.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <limits>

using kit::Currency;

namespace {

// Accepted forms include surrounding spaces, a sign, dot grouping and an exponent. Text is refused
// when it has a second comma, a dot after the comma, a lone sign or comma, an exponent without
// digits, or inner spaces.
TEST(Numbers, IsNumericReadsItalianNumbers) {
    for (const char* text : {"12,", ",5", "1.234,50", "-3", " 7 ", "+4", "0", "1.234.567", "1e3",
                             "1,5E-2", "2E+3", "-0,0", "007"})
        EXPECT_TRUE(kit::isNumeric(text)) << '"' << text << '"';
    for (const char* text : {"12a", "", ",", "1,2,3", " ", "-", "+,", "1e", "1e+", "e5", "12 34",
                             "1,2.3", "--1", "1-", "12,5a", "1,e"})
        EXPECT_FALSE(kit::isNumeric(text)) << '"' << text << '"';
}

// Parsing is exact decimal, so 0,000050001 is just above half a ten-thousandth and gives 1. An
// exponent with a zero or vanishing value gives 0 without overflow. -…477,58085 is a tie that goes
// to the even …5808, the minimum, while …58086 rounds past it and is refused. …477,5808 is one
// above the maximum.
TEST(Numbers, ParseCurrencyIsExactAndRoundsTiesToEven) {
    constexpr std::int64_t maxRaw = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t minRaw = std::numeric_limits<std::int64_t>::min();
    struct Case {
        const char* text;
        std::int64_t raw;
    };
    const Case cases[] = {
        {"1.234,50", 12345000},
        {"12,", 120000},
        {",5", 5000},
        {" -3 ", -30000},
        {"0,1", 1000},
        {"0,00005", 0},
        {"0,00015", 2},
        {"0,00025", 2},
        {"0,000050001", 1},
        {"-0,00015", -2},
        {"1,5e-4", 2},
        {"2,5E3", 25000000},
        {"1234567890,12345", 12345678901234},
        {"1234567890,12355", 12345678901236},
        {"0e999999999999999", 0},
        {"1e-99999999999", 0},
        {"000000000000000000000000001", 10000},
        {"922.337.203.685.477,5807", maxRaw},
        {"-922337203685477,5808", minRaw},
        {"-922337203685477,58085", minRaw},
    };
    for (const Case& c : cases) {
        const auto r = kit::parseCurrency(c.text);
        ASSERT_TRUE(r.has_value()) << c.text;
        EXPECT_EQ(r->raw(), c.raw) << c.text;
    }
    for (const char* text : {"922337203685477,5808", "-922337203685477,58086", "1e15", "1e999999",
                             "99999999999999999999999", "12a", "", ","})
        EXPECT_FALSE(kit::parseCurrency(text).has_value()) << text;
}

// Rounding happens before the range check. 2,5 goes to 2 and 3,5 goes to 4. 32767,5 rounds to
// 32768 and is refused, while -32768,5 rounds to the even -32768 and is accepted.
TEST(Numbers, ParseIntegerRoundsLikeACountConversion) {
    struct Case {
        const char* text;
        std::int64_t value;
    };
    const Case cases[] = {
        {"3", 3},         {"2,5", 2},         {"3,5", 4},         {"-2,5", -2},
        {"2,50001", 3},   {"0,4", 0},         {"1.000", 1000},    {"1e2", 100},
        {"32767", 32767}, {"32767,4", 32767}, {"-32768", -32768}, {"-32768,5", -32768},
    };
    for (const Case& c : cases) {
        const auto r = kit::parseInteger(c.text);
        ASSERT_TRUE(r.has_value()) << c.text;
        EXPECT_EQ(*r, c.value) << c.text;
    }
    for (const char* text : {"32768", "32767,5", "-32769", "-32768,6", "1e9", "abc", ""})
        EXPECT_FALSE(kit::parseInteger(text).has_value()) << text;
}

// Raw 50 is 0,005 and shows as 0,01, while 49 shows as 0,00. -4 rounds to zero and loses its sign.
// 9999950 is 999,995, which becomes 1.000,00 with two decimals. formatPercent writes 33,3333 as
// "33,33%".
TEST(Numbers, FormatsRoundHalfAwayFromZeroInItalian) {
    struct Case {
        std::int64_t raw;
        const char* amount;
        const char* amount3;
    };
    const Case cases[] = {
        {12345000, "1.234,50", "1.234,500"},
        {-5000, "-0,50", "-0,500"},
        {0, "0,00", "0,000"},
        {50, "0,01", "0,005"},
        {49, "0,00", "0,005"},
        {-50, "-0,01", "-0,005"},
        {-4, "0,00", "0,000"},
        {12345, "1,23", "1,235"},
        {-12345, "-1,23", "-1,235"},
        {9999950, "1.000,00", "999,995"},
        {12345678910, "1.234.567,89", "1.234.567,891"},
        {std::numeric_limits<std::int64_t>::max(), "922.337.203.685.477,58",
         "922.337.203.685.477,581"},
        {std::numeric_limits<std::int64_t>::min(), "-922.337.203.685.477,58",
         "-922.337.203.685.477,581"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kit::formatAmount(Currency::fromRaw(c.raw)), c.amount) << c.raw;
        EXPECT_EQ(kit::formatAmount3(Currency::fromRaw(c.raw)), c.amount3) << c.raw;
    }
    EXPECT_EQ(kit::formatPercent(Currency::fromRaw(333333)), "33,33%");
}

// formatPlain keeps only the decimals that are nonzero, and every case must parse back to the same
// raw value.
TEST(Numbers, PlainTextKeepsOnlyTheDecimalsAValueHas) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {125000, "12,5"},   {12340000, "1234"},
        {0, "0"},           {-1, "-0,0001"},
        {-125000, "-12,5"}, {std::numeric_limits<std::int64_t>::min(), "-922337203685477,5808"},
    };
    for (const auto& [raw, text] : cases) {
        EXPECT_EQ(kit::formatPlain(Currency::fromRaw(raw)), text) << raw;
        EXPECT_EQ(kit::parseCurrency(text), Currency::fromRaw(raw)) << text;
    }
}

TEST(Numbers, SystemLocaleDoesNotChangeTheFormats) {
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QString shown = kit::formatAmount(Currency::fromRaw(12345000));
    const auto read = kit::parseCurrency("1.234,50");
    QLocale::setDefault(previous);
    EXPECT_EQ(shown, "1.234,50");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->raw(), 12345000);
}

// The chosen values have at most two decimals, so rounding to two decimals loses nothing and they
// read back exactly.
TEST(Numbers, FormattedAmountsReadBack) {
    for (std::int64_t raw : {std::int64_t(0), std::int64_t(12345600), std::int64_t(-98765400),
                             std::int64_t(123456789012300)})
        EXPECT_EQ(kit::parseCurrency(kit::formatAmount(Currency::fromRaw(raw)))->raw(), raw);
}

} // namespace
