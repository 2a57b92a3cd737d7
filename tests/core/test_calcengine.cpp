/*
 * Drives CalcEngine one key at a time from a table of cases and checks the final display and
 * whether any key beeped. Separate tests cover the memory indicator, keys that are not recognised,
 * and how formatPlain writes amounts.
 */
#include "core/calcengine.h"
#include "core/numbers.h"

#include <gtest/gtest.h>

#include <limits>

namespace kit {
namespace {

// Keys as the engine reads them: digits, "," "+" "-" "*" "/" "=", P percentage, Q square root,
// E to euro, L to lire, N sign, M store, R recall, C clear, < back.
struct Case {
    const char* keys;
    const char* display;
    bool beep = false;
};

class Sequences : public ::testing::TestWithParam<Case> {};

// takeBeep is on the left of the ||, so it runs for every key and the beep flag is drained each
// time. A beep on any key marks the whole case.
TEST_P(Sequences, showTheExpectedDisplay) {
    const Case& c = GetParam();
    CalcEngine calc;
    bool beeped = false;
    for (QChar key : QString::fromLatin1(c.keys)) {
        ASSERT_TRUE(calc.press(key)) << key.toLatin1();
        beeped = calc.takeBeep() || beeped;
    }
    EXPECT_EQ(calc.display().toStdString(), c.display) << c.keys;
    EXPECT_EQ(beeped, c.beep) << c.keys;
}

// Worked examples: "2+3*4=" gives 20 because operations chain from left to right, and "5N+3+2="
// gives -5+3=-2, then -2+2=0. "7*3,3333P" shows 7×3,3333/100 = 0,233331 with six decimals, and "="
// then gives 7×0,233331 = 1,633317, shown as 1,6331. "200+15P=" adds 15 % of 200. A second comma
// and digits past the fourteenth are refused with a beep. After "Errore", a digit starts a new
// entry.
INSTANTIATE_TEST_SUITE_P(
    Calculator, Sequences,
    ::testing::Values(
        // Typing
        Case{"", "0"}, Case{"0", "0"}, Case{"007", "7"}, Case{"0,3", "0,3"}, Case{",5", "0,5"},
        Case{"1,25", "1,25"}, Case{"1,2,", "1,2", true}, Case{"1,2,5", "1,25", true},
        Case{"12,50", "12,50"},
        // Back
        Case{"5<", "0", true}, Case{"123<", "12"}, Case{"1,5<<", "1"}, Case{"1,5<<,7", "1,7"},
        Case{"0,3<<", "0"}, Case{",3<<", "0", true}, Case{"0,3<,", "0,", true}, Case{"2+3=<", "0"},
        // The four operations and "=" again
        Case{"2+3=", "5"}, Case{"2+3==", "5"}, Case{"10-4=", "6"}, Case{"6*7=", "42"},
        Case{"1/3=", "0,3333"}, Case{"2/3=", "0,6667"}, Case{"1,5*1,5=", "2,25"}, Case{"7=", "0"},
        Case{"2+3=9", "9"},
        // Chained operations, negative and zero first operands among them
        Case{"2+3+4=", "9"}, Case{"2+3*4=", "20"}, Case{"5N+3+2=", "0"}, Case{"5N+3=", "-2"},
        Case{"0-5=", "-5"}, Case{"0-5-5=", "-10"}, Case{"2+3+", "5"},
        // Percentages
        Case{"200*15P", "30"}, Case{"200*15P=", "6000"}, Case{"200+15P=", "230"},
        Case{"200-15P=", "170"}, Case{"7*3,3333P", "0,233331"}, Case{"7*3,3333P=", "1,6331"},
        Case{"15P", "0"},
        // Square root, conversions, sign
        Case{"9Q", "3"}, Case{"2Q", "1,4142"}, Case{"5+9Q=", "8"}, Case{"1000E", "0,5165"},
        Case{"1L", "1936,27"}, Case{"1000EL", "1000,0835"}, Case{"5N", "-5"}, Case{"5NN", "5"},
        Case{"5N3", "3"}, Case{"2,5N3,5", "3,5"},
        // Memory
        Case{"12,5M0R", "12,5"}, Case{"12M3+R=", "15"}, Case{"R", "0"}, Case{"4M3R5", "5"},
        // Clear keeps the memory and the operation
        Case{"9M5+3C", "0"}, Case{"9M5+3CR", "9"}, Case{"2+3=C4=", "4"},
        // Errors
        Case{"5/0=", "Errore"}, Case{"5/0=7", "7"}, Case{"5/0=+2=", "2"}, Case{"4NQ", "Errore"},
        Case{"4NQ3", "3"}, Case{"4NQ,5", "0,5"}, Case{"5/0=<", "0"},
        Case{"99999999999999*99999999999999=", "Errore"},
        Case{"9999999999999999", "99999999999999", true}, Case{"99999999999999L", "Errore"}));

// The memory line appears only after M, and it survives both C and an error.
TEST(CalcEngine, memoryShowsOnlyOnceStored) {
    CalcEngine calc;
    calc.pressAll(QStringLiteral("12,5"));
    EXPECT_FALSE(calc.memoryShown());
    calc.press(u'M');
    EXPECT_TRUE(calc.memoryShown());
    EXPECT_EQ(calc.memoryText(), QStringLiteral(" M = 12,5"));
    calc.pressAll(QStringLiteral("C5/0="));
    EXPECT_EQ(calc.memoryText(), QStringLiteral(" M = 12,5"));
}

// press returns false for characters that are not keys, and the display stays "0".
TEST(CalcEngine, ignoresOtherCharacters) {
    CalcEngine calc;
    EXPECT_FALSE(calc.press(u'x'));
    EXPECT_FALSE(calc.press(u' '));
    EXPECT_EQ(calc.display(), QStringLiteral("0"));
}

// Raw values count ten-thousandths, so 12345000 is 1234,5000 and prints as "1234,5". The minimum
// int64 prints in full without overflowing.
TEST(FormatPlain, writesAmountsWithoutTrailingZeros) {
    EXPECT_EQ(formatPlain(Currency::fromRaw(12345000)), QStringLiteral("1234,5"));
    EXPECT_EQ(formatPlain(Currency::fromRaw(-1)), QStringLiteral("-0,0001"));
    EXPECT_EQ(formatPlain(Currency::fromInt(30)), QStringLiteral("30"));
    EXPECT_EQ(formatPlain(Currency()), QStringLiteral("0"));
    EXPECT_EQ(formatPlain(Currency::fromRaw(std::numeric_limits<std::int64_t>::min())),
              QStringLiteral("-922337203685477,5808"));
}

} // namespace
} // namespace kit
