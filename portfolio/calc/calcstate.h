#pragma once

#include "core/currency.h"

#include <QDate>
#include <QString>

namespace quotella {

// The totals a calculation fills, over the operations it lists.
struct CalcTotals {
    kit::Currency totalPurchaseGross;
    kit::Currency totalPurchaseFees;
    kit::Currency totalPurchaseNet;
    kit::Currency totalPurchaseQuotes;
    kit::Currency totalSaleGross;
    kit::Currency totalSaleFees;
    kit::Currency totalSaleNet;
    kit::Currency totalSaleQuotes;
    // The worth of the holdings at today's values; for a listing of purchases or sales only, the
    // sum of their gross amounts.
    kit::Currency capitalAccrued;
    bool operator==(const CalcTotals&) const = default;
};

// The calculation state of the portfolio, shared by every view. calcType 1 is the general
// listing of every operation.
struct CalcState : CalcTotals {
    int calcType = 1;
    QString calcLabel;
    QString selectedShare;
    bool shareChosen = false;
    bool sharePickerCancelled = false;
    int periodOption = 1;
    bool periodUsed = false;
    QDate periodFrom;
    QDate periodTo;
    QDate periodPickerFrom;
    QDate periodPickerTo;
};

} // namespace quotella
