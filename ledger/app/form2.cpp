/*
 * Shows, for the rows of one calculation, income and expense per period both as a five-column
 * table and as a bar chart inside a StripChart, one view at a time. comparisonChart turns the rows
 * into bar positions once in the constructor, and drawChart draws grid, zero line, bars, names and
 * legend from that data. Calc types 31 to 34 (m_totals) show only the chart, with the table, chart
 * and print commands disabled. For other types the table is filled and shown, and the View
 * commands swap the two views, with printing enabled only while the table is shown. Column widths
 * are loaded from settings at construction and saved once on close.
 */
#include "form2.h"

#include "ledgerframe.h"

#include "settings/settingsstore.h"
#include "ui/listingprinter.h"
#include "ui/pageprinter.h"
#include "ui/rowcolours.h"
#include "ui/statuspanels.h"
#include "ui/twipcanvas.h"
#include "ui/windowservice.h"
#include "widgets/namedactions.h"
#include "widgets/stripchart.h"
#include "widgets/toolbaricons.h"

#include <QAction>
#include <QCloseEvent>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace spesario {

namespace {

using kit::ui::TwipDrawing;
using kit::ui::twipsToPixels;
using namespace comparison;

// Grid and zero line reach this far beyond the last bar, whatever the window's width.
constexpr int kLinesBeyond = 30000;

const QColor kPlotBack(0xF2, 0xF4, 0xF2);
const QColor kScaleBack(0xC0, 0xC0, 0xFF);
const QColor kStripBack(0xFF, 0xFF, 0xE1);
const QColor kGrid(0xC8, 0xC8, 0xC8);
const QColor kTick(0x00, 0x00, 0x80);
const QColor kIncome(0x00, 0xC0, 0x00);
const QColor kExpense(0xFF, 0x00, 0x00);

const QStringList kPrintItems = {QStringLiteral("mnuFileStampa"),
                                 QStringLiteral("mnuFileImpostaStampante")};

} // namespace

Form2::Form2(LedgerFrame& frame, const std::vector<TextRow>& rows, int calcType,
             const QString& calcDescription, QWidget* parent)
    : QWidget(parent), m_frame(frame), m_chart(comparisonChart(rows, calcType)),
      m_totals(calcType >= 31 && calcType <= 34) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral(" Confronto valori ") + calcDescription.toLower());
    // Must run before the layout is used below: buildCommands creates the QVBoxLayout that
    // this->layout() returns, and without it the cast would give null.
    buildCommands();

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("ListView1"));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setColumnCount(5);
    m_list->setHeaderLabels({QStringLiteral("Data"), QStringLiteral("Entrata"),
                             QStringLiteral("Variazione da precedente"), QStringLiteral("Uscita"),
                             QStringLiteral("Variazione da precedente")});
    m_list->header()->setStretchLastSection(false);
    m_list->setAccessibleName(QStringLiteral("Tabella confronto"));
    kit::ui::applyRowColours(m_list);
    kit::widgets::loadListLayout(m_list, m_frame.settings(), kColumns);

    setMinimumWidth(twipsToPixels(3000, this));
    auto* layout = qobject_cast<QVBoxLayout*>(this->layout());
    layout->addWidget(m_list, 1);
    // Both views get equal stretch, but one of them is always hidden.
    layout->addWidget(buildChart(), 1);

    if (m_totals) {
        m_list->hide();
        // With both view commands disabled the table can never be shown for totals; printing is
        // off too, and print() refuses anyway.
        m_actions->setEnabled(
            kPrintItems + QStringList{"mnuVisualizzaTabella", "mnuVisualizzaGrafico"}, false);
    } else {
        fillTable(rows);
        m_strip->hide();
    }
}

Form2::~Form2() = default;

void Form2::buildCommands() {
    m_actions = new kit::widgets::NamedActions(this);
    auto* menuBar = new QMenuBar(this);
    QMenu* file = menuBar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    QAction* stampa = m_actions->addItem(file, "mnuFileStampa", "&Stampa", QKeySequence("Ctrl+P"));
    QAction* imposta = m_actions->addItem(file, "mnuFileImpostaStampante", "&Imposta stampante");
    file->addSeparator();
    QAction* esci = m_actions->addItem(file, "mnuFileEsci", "&Esci");
    QMenu* view = menuBar->addMenu(QStringLiteral("&Visualizza"));
    view->setObjectName(QStringLiteral("mnuVisualizza"));
    QAction* tabella = m_actions->addItem(view, "mnuVisualizzaTabella", "&Tabella");
    QAction* grafico = m_actions->addItem(view, "mnuVisualizzaGrafico", "&Grafico");

    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("Toolbar1"));
    toolbar->setIconSize(QSize(24, 24));
    m_actions->addButton(toolbar, "stampa", "Stampa", stampa, kit::widgets::toolbarIcon("stampa"));
    m_actions->addButton(toolbar, "tabella", "Tabella record", tabella,
                         kit::widgets::toolbarIcon("tabella"));
    m_actions->addButton(toolbar, "grafico", "Grafico valore", grafico,
                         kit::widgets::toolbarIcon("grafico"));
    m_actions->addButton(toolbar, "esci", "Esci", esci, kit::widgets::toolbarIcon("esci"));

    // The print result is discarded here.
    connect(stampa, &QAction::triggered, this, [this] { (void)print(); });
    connect(imposta, &QAction::triggered, this, &Form2::mnuFileImpostaStampante);
    connect(esci, &QAction::triggered, this, [this] {
        // Inside the frame the window to close is the frame's child that holds this one.
        if (auto* holder = qobject_cast<QMdiSubWindow*>(parentWidget()))
            holder->close();
        else
            close();
    });
    connect(tabella, &QAction::triggered, this, &Form2::mnuVisualizzaTabella);
    connect(grafico, &QAction::triggered, this, &Form2::mnuVisualizzaGrafico);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menuBar);
    layout->addWidget(toolbar);
}

// Looks up menu items first, then toolbar buttons, so a name used by both gives the menu item.
QAction* Form2::action(const QString& name) const {
    if (QAction* a = m_actions->item(name))
        return a;
    return m_actions->button(name);
}

kit::ui::TwipCanvas* Form2::plot() const {
    return m_strip->plot();
}

kit::ui::TwipCanvas* Form2::scale() const {
    return m_strip->scale();
}

kit::ui::TwipCanvas* Form2::names() const {
    return m_strip->names();
}

QScrollBar* Form2::verticalBar() const {
    return m_strip->verticalBar();
}

QScrollBar* Form2::horizontalBar() const {
    return m_strip->horizontalBar();
}

void Form2::fillTable(const std::vector<TextRow>& rows) {
    QList<QTreeWidgetItem*> items;
    // Column 0 holds the date; the four amount and variation columns are right-aligned.
    for (const ComparisonRow& row : comparisonTable(rows)) {
        auto* item = new QTreeWidgetItem(
            {row.data, row.entrata, row.incomeVariation, row.uscita, row.expenseVariation});
        for (int c = 1; c < 5; ++c)
            item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        items << item;
    }
    m_list->addTopLevelItems(items);
}

QWidget* Form2::buildChart() {
    kit::widgets::StripChartLook look;
    look.accessibleName = QStringLiteral("Grafico confronto valori");
    look.plotBack = kPlotBack;
    look.scaleBack = kScaleBack;
    look.stripBack = kStripBack;
    look.cornerBack = kStripBack;
    look.tickColour = kTick;
    m_strip = new kit::widgets::StripChart(look, this);
    drawChart();
    return m_strip;
}

// Coordinates are twips with y growing downward, so grid lines above zero have smaller y. With
// linesAbove 2, lines go at zero - kGridStep and zero - 2*kGridStep, labelled kGridValue and
// 2*kGridValue, each label 100 twips above its line.
void Form2::drawChart() {
    const ComparisonChart& c = m_chart;
    const int zero = c.zeroY();
    const int reach = c.end + kLinesBeyond;
    TwipDrawing& plot = m_strip->plot()->drawing();
    const auto gridLine = [&](int y, qint64 value) {
        // Each line runs from 0 to reach, kLinesBeyond past the last bar, so widening the window
        // shows no gap.
        plot.addLine(QLineF(0, y, reach, y), kGrid, 15);
        m_strip->addScaleLabel(y - 100, QString::number(value));
    };
    for (int i = 1; i <= c.linesAbove; ++i)
        gridLine(zero - kGridStep * i, qint64(kGridValue) * i);
    for (int i = 1; i <= c.linesBelow; ++i)
        gridLine(zero + kGridStep * i, -qint64(kGridValue) * i);
    m_strip->addScaleLabel(zero - 127, QStringLiteral("0"));
    // The zero line is drawn after the grid, in the expense colour at width 30, so it lies over
    // any grid line at the same height.
    plot.addLine(QLineF(0, zero, reach, zero), kExpense, 30);
    // Each bar pair puts income at bar.x and expense beside it at bar.x + kBarWidth; a bar whose
    // extent is 0 or less is not drawn.
    for (const ComparisonBar& bar : c.bars) {
        if (const int extent = c.barExtent(bar.incomeHeight); extent > 0)
            plot.addBox(QRectF(bar.x, c.barTop(bar.incomeHeight), kBarWidth, extent), kIncome);
        if (const int extent = c.barExtent(bar.expenseHeight); extent > 0)
            plot.addBox(QRectF(bar.x + kBarWidth, c.barTop(bar.expenseHeight), kBarWidth, extent),
                        kExpense);
    }
    std::vector<kit::StripName> names;
    names.reserve(c.bars.size());
    for (const ComparisonBar& bar : c.bars)
        names.push_back({bar.name, bar.nameX, bar.nameTop, bar.nameLeftAligned});
    m_strip->setNames(names);
    // The plot is 500 twips wider than the last bar's end.
    m_strip->setPlotSize(c.end + 500, c.height());

    // The legend is drawn in the chart's corner: an income box over an expense box, each with its
    // label.
    TwipDrawing& legend = m_strip->corner()->drawing();
    legend.addBox(QRectF(80, 140, 150, 150), kIncome, Qt::black);
    legend.addText(QRectF(300, 100, 0, 0), QStringLiteral("Entrata"));
    legend.addBox(QRectF(80, 440, 150, 150), kExpense, Qt::black);
    legend.addText(QRectF(300, 400, 0, 0), QStringLiteral("Uscita"));
}

// Uses isHidden rather than isVisible, so the answer holds even before the window itself is shown.
bool Form2::tableShown() const {
    return !m_list->isHidden();
}

void Form2::mnuVisualizzaTabella() {
    m_strip->hide();
    m_list->show();
    m_actions->setEnabled(kPrintItems, true);
}

void Form2::mnuVisualizzaGrafico() {
    m_list->hide();
    m_strip->show();
    m_actions->setEnabled(kPrintItems, false);
}

bool Form2::print() {
    // For totals nothing is printed and false is returned.
    if (m_totals)
        return false;
    return kit::ui::printWindowList(m_frame.windows(), *m_list->model(), windowTitle(),
                                    {200, 1700, 3500, 6600, 8400});
}

void Form2::mnuFileImpostaStampante() {
    // The printer is set up first, then the print runs through the callback.
    kit::ui::printerSetupThenPrint(m_frame.windows(), [this] { (void)print(); });
}

void Form2::changeListFont(const QString& family, std::optional<bool> bold,
                           std::optional<int> size) {
    kit::widgets::changeListFont(m_list, family, bold, size);
}

void Form2::saveLayout() {
    // m_saved makes the layout save happen only once, however many times this is called.
    if (m_saved)
        return;
    m_saved = true;
    kit::widgets::saveListLayout(m_list, m_frame.settings(), kColumns);
}

void Form2::closeEvent(QCloseEvent* event) {
    // Saved before the base close handling runs.
    saveLayout();
    QWidget::closeEvent(event);
}

} // namespace spesario
