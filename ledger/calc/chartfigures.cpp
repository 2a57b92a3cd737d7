#include "calc/chartfigures.h"

#include "calc/breakdown.h"
#include "calc/ranking.h"

#include "core/numbers.h"

#include <algorithm>
#include <cmath>

namespace spesario {

using kit::Currency;

namespace {

const Currency hundred = Currency::fromInt(100);

} // namespace

double barLength(Currency percent) {
    return std::clamp(percent.toDouble() * 25.35, 0.0, kBarFull);
}

Percentages barPercentages(Currency income, Currency expense) {
    const Currency zero;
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
        const Currency income =
            kit::parseCurrency(row[RecordTableModel::Entrata]).value_or(Currency());
        const Currency expense =
            kit::parseCurrency(row[RecordTableModel::Uscita]).value_or(Currency());
        bar.incomeShare = shareOf(income, listedIncome);
        bar.expenseShare = shareOf(expense, listedExpense);
        if (chart.breakdown)
            bar.right = barPercentages(income, expense);
        bar.top = y;
        chart.rows.push_back(bar);
        y += kBarRowStep;
    }
    chart.end = y;
    return chart;
}

int pieLines(Currency percent) {
    if (percent <= Currency())
        return 0;
    // percent x 3.6 in ten-thousandths is raw x 36 / 10 per 10^4: exact in integers.
    const std::int64_t scaled = percent.raw() * 36; // lines x 100000
    const std::int64_t unit = 100000;
    std::int64_t whole = scaled / unit;
    const std::int64_t rest = scaled % unit;
    if (rest * 2 > unit || (rest * 2 == unit && whole % 2 == 1))
        ++whole;
    return int(std::min<std::int64_t>(whole, 1 << 30));
}

namespace {

QString legendHeader(int calcType) {
    const QString head = QStringLiteral("Entrata% - Uscita% - ");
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

// The next sector of a pie whose sectors so far end at degree `drawn`.
PieSector nextSector(int& drawn, int lines) {
    const PieSector sector{drawn + 1, lines};
    drawn += lines;
    return sector;
}

} // namespace

PieChart pieChart(const std::vector<TextRow>& rows, int calcType, Currency listedIncome,
                  Currency listedExpense, const Percentages& listed) {
    PieChart chart;
    chart.expensePercent = listed.expensePercent;
    chart.restPercent = std::max(listed.restPercent, Currency());
    // Pie 1 is one whole: an expense above the income fills it and leaves no rest.
    int drawn = 0;
    chart.expenseSector = nextSector(drawn, std::min(pieLines(chart.expensePercent), 360));
    chart.restSector = nextSector(drawn, std::min(pieLines(chart.restPercent), 360 - drawn));
    chart.legendHeader = legendHeader(calcType);

    int incomeDrawn = 0;
    int expenseDrawn = 0;
    int y = kPieLegendTop;
    for (const TextRow& row : rows) {
        PieLegendRow legend;
        legend.name = rowName(calcType, row);
        legend.incomeShare = shareOf(
            kit::parseCurrency(row[RecordTableModel::Entrata]).value_or(Currency()), listedIncome);
        legend.expenseShare = shareOf(
            kit::parseCurrency(row[RecordTableModel::Uscita]).value_or(Currency()), listedExpense);
        legend.incomeSector = nextSector(incomeDrawn, pieLines(legend.incomeShare));
        legend.expenseSector = nextSector(expenseDrawn, pieLines(legend.expenseShare));
        legend.top = y;
        chart.rows.push_back(legend);
        y += kPieLegendStep;
    }
    chart.end = y + 400;
    return chart;
}

int LegendColours::component() {
    const double u = std::generate_canonical<double, 32>(m_generator);
    return std::clamp(int(255.0 * u + 1.0), 1, 255);
}

LegendColour LegendColours::next() {
    const int r = component();
    const int g = component();
    const int b = component();
    return {r, g, b};
}

} // namespace spesario
