/*
 * Works out the information windows' figures from a calculation's totals. infoGenerale takes the
 * capital straight from the totals, while infoAzione values the quotes held at today's value. Both
 * then pass the capital to finish, which adds the invested, remaining, gain and per cent figures.
 */
#include "portfolio/calc/infofigures.h"

namespace quotella {

using kit::Currency;

namespace {

// The figures both windows share, once the capital is known.
kit::Result<InfoFigures> finish(InfoFigures f, const CalcTotals& t) {
    kit::Result<Currency> invested = t.totalPurchaseGross.plus(t.totalSaleFees);
    if (!invested)
        return kit::totalOutOfRange();
    f.purchasesAndFees = *invested;
    kit::Result<Currency> remaining = invested->minus(t.totalSaleGross);
    // Example: purchases of 1000 and sale fees of 10 invest 1010, and sales of 210 leave 800 still
    // invested; a capital of 1000 then gains 200, which is 25 per cent.
    kit::Result<Currency> gain = remaining ? f.capital.minus(*remaining) : remaining;
    if (!gain)
        return kit::totalOutOfRange();
    f.remaining = *remaining;
    f.gain = *gain;
    // The per cent is worked out only while something is still invested, so a remainder of 0 or
    // less leaves it at 0.
    if (f.remaining > Currency()) {
        const Currency onePercent = f.remaining.dividedBy(Currency::fromInt(100)).valueOr({});
        if (!onePercent.isZero()) {
            kit::Result<Currency> percent = f.gain.dividedBy(onePercent);
            if (!percent)
                return kit::totalOutOfRange();
            f.percent = *percent;
        }
    }
    return f;
}

} // namespace

kit::Result<InfoFigures> infoGenerale(const CalcTotals& totals) {
    InfoFigures f;
    f.capital = totals.capitalAccrued;
    return finish(f, totals);
}

kit::Result<InfoFigures> infoAzione(const CalcTotals& totals, Currency todayValue) {
    InfoFigures f;
    f.todayValue = todayValue;
    kit::Result<Currency> held = totals.totalPurchaseQuotes.minus(totals.totalSaleQuotes);
    kit::Result<Currency> capital = held ? todayValue.times(*held) : held;
    kit::Result<Currency> fees = totals.totalPurchaseFees.plus(totals.totalSaleFees);
    if (!capital || !fees)
        return kit::totalOutOfRange();
    f.quotesHeld = *held;
    f.capital = *capital;
    f.totalFees = *fees;
    return finish(f, totals);
}

} // namespace quotella
