#pragma once

#include "portfolio/calc/calcstate.h"

#include "core/currency.h"
#include "core/result.h"

namespace quotella {

// The figures of the information windows, worked out from the totals of the last calculation.
struct InfoFigures {
    kit::Currency purchasesAndFees; // purchases gross and the fees of the sales
    kit::Currency remaining;        // what is still invested: purchases and fees less the sales
    kit::Currency quotesHeld;       // share window: quotes bought less quotes sold
    kit::Currency todayValue;       // share window: the share's value of today
    kit::Currency capital;
    kit::Currency gain; // capital less what is still invested
    // The gain in per cent of what is still invested; 0 when nothing is (the sales gave back
    // all of it or more) or when its hundredth rounds to 0.
    kit::Currency percent;
    kit::Currency totalFees; // share window: fees of purchases and sales
};

// The general window's figures (DialogInfoGenerale): the capital is the calculation's.
kit::Result<InfoFigures> infoGenerale(const CalcTotals& totals);
// The share window's figures (DialogInformazioni): the capital is today's value times the
// quotes held. A total beyond the range of an amount is an error in both.
kit::Result<InfoFigures> infoAzione(const CalcTotals& totals, kit::Currency todayValue);

} // namespace quotella
