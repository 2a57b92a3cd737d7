/*
 * Draws the ledger's two chart windows on twip canvases from a ChartSource. GraficoBarre computes
 * a BarChart and stacks a non-scrolling header of column captions over a scrolling plot. The plot
 * has two bars per row (income share and expense share) and, where a row has a right part, a
 * second pair with its expense and rest percentages. GraficoTorta computes a PieChart and draws
 * three pies sharing one x centre, with a legend whose colours are drawn from the caller's
 * LegendColours. Both stack their canvases with stackParts, and scrollToTop resets only the
 * vertical scroll.
 */
#include "grafici.h"

#include "core/numbers.h"
#include "ui/chartdrawing.h"
#include "ui/statuspanels.h"
#include "ui/twipcanvas.h"

#include <QScrollBar>

namespace spesario {

namespace {

using kit::ui::boldTextStyle;
using kit::ui::boxedTextStyle;
using kit::ui::stackParts;
using kit::ui::TwipDrawing;

constexpr int kContainerWidth = 10000;
constexpr int kBoxWidth = 2535;
constexpr int kLineHeight = 255;
// Content height of the header; the header widget itself is fixed 35 twips shorter than this.
constexpr int kHeaderHeight = 855;
// The pies' lines are three pixels wide on a usual screen.
constexpr double kPieLineWidth = 45;
constexpr int kRadius = 1800;
constexpr int kPieMinimumEnd = 15885;

const QColor kHeaderBack(0xEE, 0xEE, 0xE8);
const QColor kPlotBack(0xF2, 0xF4, 0xF2);
const QColor kGreen(0x84, 0xE4, 0x5A);
const QColor kRed(0xF5, 0x86, 0x61);
const QColor kBlue(0x00, 0x00, 0xFF);

// A bar of the ledger's charts and its value box.
void addBar(TwipDrawing& d, int x, int y, kit::Currency percent, const QColor& colour) {
    kit::ui::addPercentBar(d, QRectF(x, y, kBoxWidth, kLineHeight), percent, colour);
}

// All sectors share one radius and line width; only the centre and colour vary.
void addSector(TwipDrawing& d, QPointF centre, const PieSector& sector, const QColor& colour) {
    kit::ui::addPieSector(d, centre, kRadius, sector, colour, kPieLineWidth);
}

} // namespace

GraficoBarre::GraficoBarre(const ChartSource& source, QWidget* parent)
    : QWidget(parent),
      m_chart(barChart(source.rows, source.calcType, source.listedIncome, source.listedExpense)) {
    setObjectName(QStringLiteral("GraficoBarre"));
    m_header = new kit::ui::TwipCanvas(this);
    m_header->setObjectName(QStringLiteral("Picture2"));
    m_header->setBackground(kHeaderBack);
    // Both scroll bars are off and the height is fixed, so the header never scrolls with the rows.
    m_header->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_header->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_header->setFixedHeight(kit::ui::twipsToPixels(kHeaderHeight - 35, this));
    TwipDrawing& head = m_header->drawing();
    head.addText(QRectF(360, 120, kBoxWidth, kLineHeight), QStringLiteral("% delle entrate"),
                 boxedTextStyle(kBlue));
    head.addText(QRectF(360, 360, kBoxWidth, kLineHeight), QStringLiteral("% delle uscite"),
                 boxedTextStyle(kBlue));
    // The captions over the right-hand column are drawn only for breakdown charts.
    if (m_chart.breakdown) {
        head.addText(QRectF(3240, 120, kBoxWidth, kLineHeight), QStringLiteral("% uscite"),
                     boxedTextStyle(kBlue));
        head.addText(QRectF(3240, 360, kBoxWidth, kLineHeight), QStringLiteral("% resto entrata"),
                     boxedTextStyle(kBlue));
    }
    m_header->setContentSize(kContainerWidth, kHeaderHeight);

    m_plot = new kit::ui::TwipCanvas(this);
    m_plot->setObjectName(QStringLiteral("Picture1"));
    m_plot->setBackground(kPlotBack);
    m_plot->setScrollSteps(70, 10, 100);
    TwipDrawing& d = m_plot->drawing();
    // For a row with top 1000, the name is placed at nameX, 1120; the income bar spans 1000 to
    // 1255 and the expense bar 1255 to 1510. The right pair uses the same two heights at x 3240.
    for (const BarRow& row : m_chart.rows) {
        d.addText(QRectF(m_chart.nameX, row.top + 120, 0, 0), row.name);
        addBar(d, 360, row.top, row.incomeShare, kGreen);
        addBar(d, 360, row.top + kLineHeight, row.expenseShare, kRed);
        if (row.right) {
            addBar(d, 3240, row.top, row.right->expensePercent, kRed);
            addBar(d, 3240, row.top + kLineHeight, row.right->restPercent, kGreen);
        }
    }
    // The headers stand over their columns whether or not the rows scroll.
    QScrollBar* bar = m_plot->verticalScrollBar();
    // When the plot's vertical range becomes scrollable (maximum > 0), the header gets a right
    // margin as wide as the scroll bar, so its captions stay over the same x positions as the
    // bars. This is connected before setContentSize, so the range change that call causes is seen.
    connect(bar, &QScrollBar::rangeChanged, this, [this, bar](int, int maximum) {
        m_header->setRightMargin(maximum > 0 ? bar->sizeHint().width() : 0);
    });
    // The content height is where the chart's last row ends.
    m_plot->setContentSize(kContainerWidth, m_chart.end);
    stackParts(this, {m_header, m_plot});
}

void GraficoBarre::scrollToTop() {
    // Only the vertical position is reset; any horizontal scroll is kept.
    m_plot->verticalScrollBar()->setValue(0);
}

GraficoTorta::GraficoTorta(const ChartSource& source, LegendColours& colours, QWidget* parent)
    : QWidget(parent), m_chart(pieChart(source.rows, source.calcType, source.listedIncome,
                                        source.listedExpense, source.listed)) {
    setObjectName(QStringLiteral("GraficoTorta"));
    m_plot = new kit::ui::TwipCanvas(this);
    m_plot->setObjectName(QStringLiteral("Picture1"));
    m_plot->setBackground(kPlotBack);
    m_plot->setScrollSteps(40, 10, 200);
    TwipDrawing& d = m_plot->drawing();

    // The first pie compares the expense with the rest of the income, with its two percentages in
    // a legend to the right.
    d.addText(QRectF(840, 240, 0, 0), QStringLiteral("Uscite\\Resto entrate"), boldTextStyle());
    addSector(d, QPointF(1920, 2520), m_chart.expenseSector, kRed);
    addSector(d, QPointF(1920, 2520), m_chart.restSector, kGreen);
    d.addBox(QRectF(4320, 1200, kLineHeight, kLineHeight), kRed, Qt::black);
    d.addText(QRectF(4680, 1200, 0, 0),
              kit::formatAmount(m_chart.expensePercent) + QStringLiteral("%  Uscite"));
    d.addBox(QRectF(4320, 1560, kLineHeight, kLineHeight), kGreen, Qt::black);
    d.addText(QRectF(4680, 1560, 0, 0),
              kit::formatAmount(m_chart.restPercent) + QStringLiteral("%  Resto entrate"));

    d.addText(QRectF(1560, 4920, 0, 0), QStringLiteral("Entrate"), boldTextStyle());
    d.addText(QRectF(1560, 9720, 0, 0), QStringLiteral("Uscite"), boldTextStyle());
    d.addText(QRectF(4680, 4920, 0, 0), m_chart.legendHeader, boldTextStyle());
    // Each row takes one colour from the shared sequence and uses it for its legend box and for
    // its sectors in both the income pie (centre y 7320) and the expense pie (centre y 12120).
    for (const PieLegendRow& row : m_chart.rows) {
        const LegendColour c = colours.next();
        const QColor colour(c.red, c.green, c.blue);
        d.addBox(QRectF(4320, row.top, kLineHeight, kLineHeight), colour, Qt::black);
        d.addText(QRectF(4680, row.top, 0, 0), kit::formatPercent(row.incomeShare));
        d.addText(QRectF(5640, row.top, 0, 0), kit::formatPercent(row.expenseShare));
        d.addText(QRectF(6600, row.top, 0, 0), row.name);
        addSector(d, QPointF(1920, 7320), row.incomeSector, colour);
        addSector(d, QPointF(1920, 12120), row.expenseSector, colour);
    }
    // The lowest pie, centred at 12120 with radius 1800, reaches 13920. Taking the larger of
    // m_chart.end and kPieMinimumEnd keeps it inside the content even when the legend is short.
    m_plot->setContentSize(kContainerWidth, std::max(m_chart.end, kPieMinimumEnd));
    stackParts(this, {m_plot});
}

void GraficoTorta::scrollToTop() {
    // Only the vertical position is reset; any horizontal scroll is kept.
    m_plot->verticalScrollBar()->setValue(0);
}

} // namespace spesario
