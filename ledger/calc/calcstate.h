#pragma once

#include "core/currency.h"

#include <QDate>
#include <QString>

namespace spesario {

// The figures of one breakdown or totals row while its records are counted (CalcolaPercentuale).
struct RowAccumulator {
    kit::Currency rowIncome;
    kit::Currency rowExpense;
    kit::Currency rowIncomeShare;
    kit::Currency rowExpenseShare;
    bool rowMatched = false;
};

// Values of periodKind.
namespace periodkind {
constexpr int Month = 1;
constexpr int Year = 2;
constexpr int Interval = 3;
constexpr int Quarter = 4;
constexpr int Semester = 5;
} // namespace periodkind

// The calculation state shared by every view of the ledger. calcType: the units digit is the
// selection (1 all, 3 category, 5 article, 7 category and article; one more for the same within
// the period), the tens digit the list (0 records, 1 months, 2 years, 3 totals, 4 quarters,
// 5 semesters).
struct CalcState : RowAccumulator {
    int calcType = 1;
    int pendingCalcType = 0;
    QString selectedCategory;
    QString selectedArticle;
    QDate periodStart; // both bounds belong to the period
    QDate periodEnd;
    int periodKind = periodkind::Interval;
    QString periodLabel;
    QString calcDescription;

    kit::Currency listedIncome;
    kit::Currency listedExpense;
    kit::Currency listedBalance;
    kit::Currency expensePercent;
    kit::Currency restPercent;
    kit::Currency runningBalance;

    kit::Currency selectionIncome;
    kit::Currency selectionExpense;
    kit::Currency averageIncome;
    kit::Currency averageExpense;
};

// The selection digit of a calcType (1..8; 0 and 9 select nothing).
constexpr int selectionOf(int calcType) {
    return calcType % 10;
}
// Whether the selection of a calcType is restricted to the calculation period.
constexpr bool selectsPeriod(int calcType) {
    const int s = selectionOf(calcType);
    return s >= 1 && s <= 8 && s % 2 == 0;
}

} // namespace spesario
