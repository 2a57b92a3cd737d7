#pragma once

#include "calc/calcolo.h"
#include "calc/chartfigures.h"
#include "calc/recordtablemodel.h"

#include <QWidget>

#include <vector>

namespace kit::ui {
class TwipCanvas;
}

namespace spesario {

// What a chart draws: the listed rows as the record table shows them and their totals.
struct ChartSource {
    std::vector<TextRow> rows;
    int calcType = 0;
    kit::Currency listedIncome;
    kit::Currency listedExpense;
    Percentages listed; // expensePercent and restPercent as they stand
};

// Percentage bars of every listed row: its shares of the listed income and expense and, for
// breakdowns, its expense and rest in per cent of its income. Built once; every calculation
// closes it.
class GraficoBarre : public QWidget {
    Q_OBJECT
public:
    explicit GraficoBarre(const ChartSource& source, QWidget* parent = nullptr);

    kit::ui::TwipCanvas* header() const { return m_header; }
    kit::ui::TwipCanvas* plot() const { return m_plot; }
    const BarChart& chart() const { return m_chart; }
    void scrollToTop();

private:
    BarChart m_chart;
    kit::ui::TwipCanvas* m_header;
    kit::ui::TwipCanvas* m_plot;
};

// Three pies: the expense against the rest of the income, and the rows' shares of the listed
// income and of the listed expense, with a legend of the rows in colours of `colours`.
class GraficoTorta : public QWidget {
    Q_OBJECT
public:
    GraficoTorta(const ChartSource& source, LegendColours& colours, QWidget* parent = nullptr);

    kit::ui::TwipCanvas* plot() const { return m_plot; }
    const PieChart& chart() const { return m_chart; }
    void scrollToTop();

private:
    PieChart m_chart;
    kit::ui::TwipCanvas* m_plot;
};

} // namespace spesario
