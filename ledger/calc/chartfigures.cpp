/*
 * Turns the listed rows of a calculation into what the bar and pie charts draw: each row's name,
 * its shares of the listed income and expense, and its vertical position in twips. barChart and
 * pieChart each walk the rows once, read the Entrata and Uscita texts as currency, and step a y
 * position per row; the final y becomes end, which is how tall the plot must be. barPercentages
 * fills the right column of breakdown bars. Pie sectors come from kit::PieSectors objects that
 * carry their position from one next() call to the next, so each pie's sectors follow one another
 * in row order.
 */
#include "calc/chartfigures.h"

#include "calc/breakdown.h"
#include "calc/ranking.h"

#include "core/numbers.h"

#include <algorithm>

namespace spesario {

using kit::Currency;

namespace {

const Currency hundred = Currency::fromInt(100);

} // namespace

Percentages barPercentages(Currency income, Currency expense) {
    const Currency zero;
    // Only a positive income is divided. Income 0 with expense 50 gives {100, -100}. Negative
    // amounts, or both amounts zero, give a default Percentages.
    if (income > zero && expense > zero)
        return rowPercentages(income, expense);
    if (income > zero && expense.isZero())
        return {zero, hundred};
    if (income.isZero() && expense > zero)
        return {hundred, -hundred};
    return {};
}

BarChart barChart(const std::vector<TextRow>& rows, int calcType, Currency listedIncome,
                  Currency listedExpense) {
    BarChart chart;
    chart.breakdown = isBreakdown(calcType);
    chart.nameX = chart.breakdown ? 6120 : 3240;
    int y = 200;
    for (const TextRow& row : rows) {
        BarRow bar;
        bar.name = rowName(calcType, row);
        // An amount that cannot be read counts as zero, so its bar has a zero share.
        const Currency income =
            kit::parseCurrency(row[RecordTableModel::Entrata]).value_or(Currency());
        const Currency expense =
            kit::parseCurrency(row[RecordTableModel::Uscita]).value_or(Currency());
        bar.incomeShare = shareOf(income, listedIncome);
        bar.expenseShare = shareOf(expense, listedExpense);
        // Totals rows leave right empty, so no right column is drawn for them.
        if (chart.breakdown)
            bar.right = barPercentages(income, expense);
        bar.top = y;
        chart.rows.push_back(bar);
        // Rows start at 200 and step 750: three rows stand at 200, 950 and 1700, and end is 2450.
        // An empty list leaves end at 200.
        y += kBarRowStep;
    }
    chart.end = y;
    return chart;
}

namespace {

QString legendHeader(int calcType) {
    const QString head = QStringLiteral("Entrata% - Uscita% - ");
    // The totals calcTypes 31 and 32 name categories, and 33 and 34 name articles. Every other
    // calcType is named by its family, and an unrecognised family falls back to "Nome".
    if (calcType == 31 || calcType == 32)
        return head + QStringLiteral("Categoria");
    if (calcType == 33 || calcType == 34)
        return head + QStringLiteral("Articolo");
    switch (familyOf(calcType)) {
    case family::Months:
        return head + QStringLiteral("Mese");
    case family::Years:
        return head + QStringLiteral("Anno");
    case family::Quarters:
        return head + QStringLiteral("Trimestre");
    case family::Semesters:
        return head + QStringLiteral("Semestre");
    default:
        return head + QStringLiteral("Nome");
    }
}

} // namespace

PieChart pieChart(const std::vector<TextRow>& rows, int calcType, Currency listedIncome,
                  Currency listedExpense, const Percentages& listed) {
    PieChart chart;
    chart.expensePercent = listed.expensePercent;
    // A negative rest is drawn and shown as 0, so pie 1 never turns backwards.
    chart.restPercent = std::max(listed.restPercent, Currency());
    // Pie 1 is one whole: an expense above the income fills it and leaves no rest.
    kit::PieSectors pie1;
    // The expense sector is taken first, so the rest sector starts where the expense ends.
    chart.expenseSector = pie1.next(chart.expensePercent);
    chart.restSector = pie1.next(chart.restPercent);
    chart.legendHeader = legendHeader(calcType);

    // Each pie keeps its own accumulator, so income and expense sectors each start from the
    // beginning of their own pie.
    kit::PieSectors incomePie;
    kit::PieSectors expensePie;
    int y = kPieLegendTop;
    for (const TextRow& row : rows) {
        PieLegendRow legend;
        legend.name = rowName(calcType, row);
        legend.incomeShare = shareOf(
            kit::parseCurrency(row[RecordTableModel::Entrata]).value_or(Currency()), listedIncome);
        legend.expenseShare = shareOf(
            kit::parseCurrency(row[RecordTableModel::Uscita]).value_or(Currency()), listedExpense);
        legend.incomeSector = incomePie.next(legend.incomeShare);
        legend.expenseSector = expensePie.next(legend.expenseShare);
        legend.top = y;
        chart.rows.push_back(legend);
        y += kPieLegendStep;
    }
    // The 400 leaves room below the last legend row. Two rows give 5400 + 700 + 400 = 6500.
    chart.end = y + 400;
    return chart;
}

} // namespace spesario
