/*
 * Checks the figures used to draw charts. These are bar lengths clamped to a full length, pie
 * sectors that count lines and place them one after another within a full turn, legend colours
 * that repeat from run to run, and name rows that wrap around after the last row. Percentages come
 * from Italian text through parseCurrency.
 */
#include "core/chartfigures.h"
#include "core/numbers.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <vector>

namespace {

using kit::Currency;

// value() is called unchecked, so each text must be a valid Italian number.
Currency percent(const char* text) {
    return kit::parseCurrency(QString::fromLatin1(text)).value();
}

// The length is linear in the percentage and clamped to 0..full. For example, 25 % of 2535 gives
// 633,75, while -10 % gives 0 and 125 % gives 2535.
TEST(ChartFigures, BarLengthsStopAtTheFullLength) {
    struct Case {
        const char* percent;
        double full;
        double length;
    };
    // The ledger's bars are 2535 twips for 100 %, the portfolio's totals 2895.
    const Case cases[] = {
        {"-10", 2535, 0},        {"0", 2535, 0},      {"25", 2535, 633.75}, {"100", 2535, 2535},
        {"125", 2535, 2535},     {"-0,01", 2895, 0},  {"0", 2895, 0},       {"50", 2895, 1447.5},
        {"12,5", 2895, 361.875}, {"100", 2895, 2895}, {"300", 2895, 2895},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(kit::barLength(percent(c.percent), c.full), c.length)
            << c.percent << " of " << c.full;
}

// There are 360 lines per 100 %. For example, 12,5 % gives 45, 0,25 % gives 0,9 and rounds to 1,
// and 33,33 % gives 119,988 and rounds to 120. Negative shares give 0. The largest raw value
// yields 1 << 30 rather than overflowing.
TEST(ChartFigures, LinesPerSectorRoundHalvesToEven) {
    struct Case {
        const char* percent;
        int lines;
    };
    const Case cases[] = {{"25", 90},   {"0,25", 1},  {"0,1", 0},     {"50", 180},
                          {"0,125", 0}, {"0,375", 1}, {"0,625", 2},   {"100", 360},
                          {"-5", 0},    {"0", 0},     {"33,33", 120}, {"12,5", 45}};
    for (const Case& c : cases)
        EXPECT_EQ(kit::pieLines(percent(c.percent)), c.lines) << c.percent;
    // Beyond any full turn, without overflow.
    EXPECT_EQ(kit::pieLines(Currency::fromRaw(std::numeric_limits<std::int64_t>::max())), 1 << 30);
}

// Each sector starts at the degree after the previous one. With 60, 60 and 10, the first takes 216
// lines from degree 1. The second would need 216 but only 144 remain before 360, so it is cut. The
// third starts at 361 with none.
TEST(ChartFigures, SectorsFollowEachOtherAndStopAtAFullTurn) {
    struct Case {
        std::vector<const char*> percents;
        std::vector<kit::PieSector> sectors;
    };
    const Case cases[] = {
        {{"25", "75"}, {{1, 90}, {91, 270}}},
        // Shares above 100 % in all: the sector that passes the turn is cut, the rest get none.
        {{"60", "60", "10"}, {{1, 216}, {217, 144}, {361, 0}}},
        {{"150", "-50", "20"}, {{1, 360}, {361, 0}, {361, 0}}},
        // Sectors of no lines take no degrees.
        {{"0", "0,1", "50"}, {{1, 0}, {1, 0}, {1, 180}}},
    };
    for (const Case& c : cases) {
        kit::PieSectors pie;
        for (std::size_t i = 0; i < c.percents.size(); ++i) {
            const kit::PieSector s = pie.next(percent(c.percents[i]));
            EXPECT_EQ(s.firstDegree, c.sectors[i].firstDegree) << c.percents[i];
            EXPECT_EQ(s.lines, c.sectors[i].lines) << c.percents[i];
        }
        EXPECT_LE(pie.drawn(), kit::kFullTurn);
    }
}

// Two separate generators must yield the same 200 colours, with each channel from 1 to 255, and
// more than 50 distinct reds.
TEST(ChartFigures, LegendColoursRepeatFromRunToRunAndStayInRange) {
    kit::LegendColours first;
    kit::LegendColours second;
    std::set<int> reds;
    for (int i = 0; i < 200; ++i) {
        const kit::LegendColour a = first.next();
        const kit::LegendColour b = second.next();
        EXPECT_EQ(a.red, b.red);
        EXPECT_EQ(a.green, b.green);
        EXPECT_EQ(a.blue, b.blue);
        for (int c : {a.red, a.green, a.blue}) {
            EXPECT_GE(c, 1);
            EXPECT_LE(c, 255);
        }
        reds.insert(a.red);
    }
    EXPECT_GT(reds.size(), 50u); // a sequence, not one colour
}

// The expected tops show the three values acting as first top, row step and row count: top = first
// + (i % count) × step. For example, the fourth name in the portfolio goes back to 50.
TEST(ChartFigures, NamesStandInRowsThatStartOverAfterTheLast) {
    const kit::NameRows ledger{0, 250, 3};
    const kit::NameRows portfolio{50, 250, 3};
    std::vector<int> ledgerTops;
    std::vector<int> portfolioTops;
    for (std::size_t i = 0; i < 5; ++i) {
        ledgerTops.push_back(kit::nameTop(i, ledger));
        portfolioTops.push_back(kit::nameTop(i, portfolio));
    }
    EXPECT_EQ(ledgerTops, (std::vector<int>{0, 250, 500, 0, 250}));
    EXPECT_EQ(portfolioTops, (std::vector<int>{50, 300, 550, 50, 300}));
}

} // namespace
