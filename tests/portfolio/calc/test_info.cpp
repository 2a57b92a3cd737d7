#include "support/tablecontents.h"

#include "core/numbers.h"
#include "portfolio/calc/infofigures.h"
#include "portfolio/calc/periodchoice.h"

#include <gtest/gtest.h>

namespace quotella::testing {
namespace {

using kit::test::amount;

QStringList shown(const InfoFigures& f) {
    return {kit::formatAmount(f.purchasesAndFees),
            kit::formatAmount(f.remaining),
            kit::formatAmount3(f.quotesHeld),
            kit::formatAmount(f.capital),
            kit::formatAmount(f.gain),
            kit::formatPercent(f.percent),
            kit::formatAmount(f.totalFees)};
}

// Purchases of 1000,00 with 10,00 fees for 100 quotes, a sale of 40 quotes for 480,00 with 5,00
// fees, today's value 12: the share window of the worked example.
CalcTotals workedExample() {
    CalcTotals t;
    t.totalPurchaseGross = amount(1000);
    t.totalPurchaseFees = amount(10);
    t.totalPurchaseNet = amount(990);
    t.totalPurchaseQuotes = amount(100);
    t.totalSaleGross = amount(480);
    t.totalSaleFees = amount(5);
    t.totalSaleNet = amount(475);
    t.totalSaleQuotes = amount(40);
    return t;
}

TEST(InfoFigures, TheShareWindowOfTheWorkedExample) {
    const auto f = infoAzione(workedExample(), amount(12));
    ASSERT_TRUE(f.ok());
    EXPECT_EQ(shown(*f),
              (QStringList{"1.005,00", "525,00", "60,000", "720,00", "195,00", "37,14%", "15,00"}));
    EXPECT_EQ(f->todayValue, amount(12));
}

TEST(InfoFigures, TheGainInPerCentOfWhatIsStillInvested) {
    struct Case {
        std::int64_t sold;    // gross amount of the sales, whole units
        std::int64_t capital; // general window
        const char* percent;
    };
    // What is still invested: 1000 + 5 - sold.
    const Case cases[] = {
        {480, 720, "37,14%"}, {480, 0, "-100,00%"}, {1005, 50, "0,00%"},
        {2000, 50, "0,00%"}, // the sales gave back more than was put in: no loss
        {480, 525, "0,00%"},
    };
    for (const Case& c : cases) {
        CalcTotals t = workedExample();
        t.totalSaleGross = amount(c.sold);
        t.capitalAccrued = amount(c.capital);
        const auto f = infoGenerale(t);
        ASSERT_TRUE(f.ok());
        EXPECT_EQ(kit::formatPercent(f->percent), c.percent) << c.sold << " " << c.capital;
        EXPECT_EQ(f->capital, amount(c.capital));
    }
    CalcTotals tiny;
    tiny.totalPurchaseGross = kit::Currency::fromRaw(50); // 0,005: its hundredth rounds to 0
    tiny.capitalAccrued = amount(1);
    const auto f = infoGenerale(tiny);
    ASSERT_TRUE(f.ok());
    EXPECT_EQ(f->percent, amount(0));
}

TEST(InfoFigures, FiguresBeyondTheRangeOfAnAmountAreReported) {
    CalcTotals t;
    t.totalPurchaseGross = kit::Currency::fromRaw(INT64_MAX);
    t.totalSaleFees = amount(1);
    const auto f = infoGenerale(t);
    ASSERT_FALSE(f.ok());
    EXPECT_EQ(f.error().message, "Totale fuori dai limiti");
}

} // namespace
} // namespace quotella::testing
