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
#include "widgets/toolbaricons.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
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

using kit::ui::TwipCanvas;
using kit::ui::TwipDrawing;
using kit::ui::twipsToPixels;
using namespace comparison;

constexpr int kScaleWidth = 900;
constexpr int kStripHeight = 855;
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

TwipCanvas* makeCanvas(QWidget* parent, const char* name, const QColor& back) {
    auto* canvas = new TwipCanvas(parent);
    canvas->setObjectName(QString::fromLatin1(name));
    canvas->setBackground(back);
    canvas->setCentred(false);
    canvas->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    canvas->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The plot and the scale move by single twips, the plot and the names by 70.
    canvas->setScrollSteps(1, 200, 200);
    canvas->setHorizontalScrollSteps(70, 10, 200);
    return canvas;
}

// Scale labels and names at the positions they are given, in the chart's font.
TwipDrawing::TextStyle labelStyle(Qt::Alignment align, bool bold = false) {
    TwipDrawing::TextStyle style;
    style.align = align | Qt::AlignTop;
    style.bold = bold;
    return style;
}

} // namespace

Form2::Form2(LedgerFrame& frame, const std::vector<TextRow>& rows, int calcType,
             const QString& calcDescription, QWidget* parent)
    : QWidget(parent), m_frame(frame), m_chart(comparisonChart(rows, calcType)),
      m_totals(calcType >= 31 && calcType <= 34) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral(" Confronto valori ") + calcDescription.toLower());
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
    layout->addWidget(buildChart(), 1);

    if (m_totals) {
        m_list->hide();
        m_actions->setEnabled(
            kPrintItems + QStringList{"mnuVisualizzaTabella", "mnuVisualizzaGrafico"}, false);
    } else {
        fillTable(rows);
        m_container->hide();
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

QAction* Form2::action(const QString& name) const {
    if (QAction* a = m_actions->item(name))
        return a;
    return m_actions->button(name);
}

void Form2::fillTable(const std::vector<TextRow>& rows) {
    QList<QTreeWidgetItem*> items;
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
    m_container = new QWidget(this);
    m_container->setObjectName(QStringLiteral("Contenitore1"));
    m_container->setAccessibleName(QStringLiteral("Grafico confronto valori"));
    m_scale = makeCanvas(m_container, "Picture2", kScaleBack);
    m_plot = makeCanvas(m_container, "Picture1", kPlotBack);
    m_names = makeCanvas(m_container, "Picture4", kStripBack);
    m_legend = makeCanvas(m_container, "Picture5", kStripBack);
    m_scale->setFixedWidth(twipsToPixels(kScaleWidth, this));
    m_legend->setFixedWidth(twipsToPixels(kScaleWidth, this));
    m_names->setFixedHeight(twipsToPixels(kStripHeight, this));
    m_legend->setFixedHeight(twipsToPixels(kStripHeight, this));
    m_vscroll = new QScrollBar(Qt::Vertical, m_container);
    m_vscroll->setObjectName(QStringLiteral("VScroll1"));
    m_vscroll->setSingleStep(200);
    m_vscroll->setPageStep(200);
    m_hscroll = new QScrollBar(Qt::Horizontal, m_container);
    m_hscroll->setObjectName(QStringLiteral("HScroll1"));
    m_hscroll->setSingleStep(10);
    m_hscroll->setPageStep(200);
    m_hscroll->hide();

    auto* grid = new QGridLayout(m_container);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(m_scale, 0, 0);
    grid->addWidget(m_plot, 0, 1);
    grid->addWidget(m_vscroll, 0, 2);
    grid->addWidget(m_legend, 1, 0);
    grid->addWidget(m_names, 1, 1);
    grid->addWidget(m_hscroll, 2, 1);
    grid->setRowStretch(0, 1);
    grid->setColumnStretch(1, 1);

    // Whenever the plot is laid out the zero line comes into view and the names go back to the
    // first bar.
    connect(m_plot->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this](int, int most) {
        m_vscroll->setRange(0, most);
        m_vscroll->setValue(most);
        m_vscroll->setEnabled(most > 0);
    });
    connect(m_vscroll, &QScrollBar::valueChanged, this, [this](int value) {
        m_plot->verticalScrollBar()->setValue(value);
        m_scale->verticalScrollBar()->setValue(value);
    });
    connect(m_scale->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            [this] { m_scale->verticalScrollBar()->setValue(m_vscroll->value()); });
    connect(m_plot->horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this](int, int most) {
        m_hscroll->setRange(0, most);
        m_hscroll->setValue(0);
        m_hscroll->setVisible(most > 0);
    });
    connect(m_hscroll, &QScrollBar::valueChanged, this, [this](int value) {
        m_plot->horizontalScrollBar()->setValue(value);
        m_names->horizontalScrollBar()->setValue(value);
    });
    connect(m_names->horizontalScrollBar(), &QScrollBar::rangeChanged, this,
            [this] { m_names->horizontalScrollBar()->setValue(m_hscroll->value()); });

    drawChart();
    return m_container;
}

void Form2::drawChart() {
    const ComparisonChart& c = m_chart;
    const int zero = c.zeroY();
    const int reach = c.end + kLinesBeyond;
    TwipDrawing& plot = m_plot->drawing();
    TwipDrawing& scale = m_scale->drawing();
    const auto gridLine = [&](int y, qint64 value) {
        plot.addLine(QLineF(0, y, reach, y), kGrid, 15);
        scale.addText(QRectF(0, y - 100, kScaleWidth - 60, 0), QString::number(value),
                      labelStyle(Qt::AlignRight, true));
    };
    for (int i = 1; i <= c.linesAbove; ++i)
        gridLine(zero - kGridStep * i, qint64(kGridValue) * i);
    for (int i = 1; i <= c.linesBelow; ++i)
        gridLine(zero + kGridStep * i, -qint64(kGridValue) * i);
    scale.addText(QRectF(0, zero - 127, kScaleWidth - 60, 0), QStringLiteral("0"),
                  labelStyle(Qt::AlignRight, true));
    plot.addLine(QLineF(0, zero, reach, zero), kExpense, 30);
    for (const ComparisonBar& bar : c.bars) {
        if (const int extent = c.barExtent(bar.incomeHeight); extent > 0)
            plot.addBox(QRectF(bar.x, c.barTop(bar.incomeHeight), kBarWidth, extent), kIncome);
        if (const int extent = c.barExtent(bar.expenseHeight); extent > 0)
            plot.addBox(QRectF(bar.x + kBarWidth, c.barTop(bar.expenseHeight), kBarWidth, extent),
                        kExpense);
    }
    const int width = c.end + 500;
    m_plot->setContentSize(width, c.height());
    m_scale->setContentSize(kScaleWidth, c.height());

    TwipDrawing& names = m_names->drawing();
    for (const ComparisonBar& bar : c.bars)
        names.addLine(QLineF(bar.nameX, 0, bar.nameX, bar.nameTop), kTick, 15);
    for (const ComparisonBar& bar : c.bars) {
        if (bar.nameLeftAligned)
            names.addText(QRectF(bar.nameX, bar.nameTop, 0, 0), bar.name);
        else
            names.addText(QRectF(bar.nameX - 2000, bar.nameTop, 2000, 0), bar.name,
                          labelStyle(Qt::AlignRight));
    }
    m_names->setContentSize(width, kStripHeight);

    TwipDrawing& legend = m_legend->drawing();
    legend.addBox(QRectF(80, 140, 150, 150), kIncome, Qt::black);
    legend.addText(QRectF(300, 100, 0, 0), QStringLiteral("Entrata"));
    legend.addBox(QRectF(80, 440, 150, 150), kExpense, Qt::black);
    legend.addText(QRectF(300, 400, 0, 0), QStringLiteral("Uscita"));
    m_legend->setContentSize(kScaleWidth, kStripHeight);
}

bool Form2::tableShown() const {
    return !m_list->isHidden();
}

void Form2::mnuVisualizzaTabella() {
    m_container->hide();
    m_list->show();
    m_actions->setEnabled(kPrintItems, true);
}

void Form2::mnuVisualizzaGrafico() {
    m_list->hide();
    m_container->show();
    m_actions->setEnabled(kPrintItems, false);
}

bool Form2::print() {
    if (m_totals)
        return false;
    return kit::ui::printWindowList(m_frame.windows(), *m_list->model(), windowTitle(),
                                    {200, 1700, 3500, 6600, 8400});
}

void Form2::mnuFileImpostaStampante() {
    kit::ui::printerSetupThenPrint(m_frame.windows(), [this] { (void)print(); });
}

void Form2::changeListFont(const QString& family, std::optional<bool> bold,
                           std::optional<int> size) {
    kit::widgets::changeListFont(m_list, family, bold, size);
}

void Form2::saveLayout() {
    if (m_saved)
        return;
    m_saved = true;
    kit::widgets::saveListLayout(m_list, m_frame.settings(), kColumns);
}

void Form2::closeEvent(QCloseEvent* event) {
    saveLayout();
    QWidget::closeEvent(event);
}

} // namespace spesario
