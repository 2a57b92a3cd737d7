/*
 * Assembles a strip chart from four TwipCanvas views in a grid, with two outer scroll bars in
 * place of the canvases' own. Scale and plot sit in the top row beside the vertical bar, corner
 * and names below them, and the horizontal bar under the names. Each outer bar mirrors its
 * canvas's range and forwards its value to the canvases it drives, and a driven canvas snaps back
 * to the bar's value when its own range changes. The owner fills the canvases through their
 * drawings, addScaleLabel and setNames, and sizes them together with setPlotSize.
 */
#include "widgets/stripchart.h"

#include "ui/statuspanels.h"
#include "ui/twipcanvas.h"

#include <QGridLayout>
#include <QScrollBar>

namespace kit::widgets {

namespace {

using ui::TwipCanvas;
using ui::TwipDrawing;

// Right-aligned names reach this far left of their tick.
constexpr int kNameWidth = 2000;
// Scale labels end this far inside the scale's right edge.
constexpr int kScaleInset = 60;

// Adds AlignTop to the given horizontal alignment, so a label hangs from the y given as its top.
TwipDrawing::TextStyle labelStyle(Qt::Alignment align, bool bold = false) {
    TwipDrawing::TextStyle style;
    style.align = align | Qt::AlignTop;
    style.bold = bold;
    return style;
}

} // namespace

TwipCanvas* StripChart::makeCanvas(const char* name, const QColor& back) {
    auto* canvas = new TwipCanvas(this);
    canvas->setObjectName(m_look.namePrefix + QString::fromLatin1(name));
    canvas->setBackground(back);
    canvas->setCentred(false);
    // Each canvas hides its own bars; the chart's VScroll1 and HScroll1 drive them instead.
    canvas->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    canvas->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    canvas->setScrollSteps(m_look.twipsPerVerticalStep, m_look.verticalSingleStep,
                           m_look.verticalPageStep);
    canvas->setHorizontalScrollSteps(m_look.twipsPerHorizontalStep, m_look.horizontalSingleStep,
                                     m_look.horizontalPageStep);
    return canvas;
}

StripChart::StripChart(const StripChartLook& look, QWidget* parent)
    : QWidget(parent), m_look(look) {
    setObjectName(look.containerName);
    setAccessibleName(look.accessibleName);
    m_scale = makeCanvas("Picture2", look.scaleBack);
    m_plot = makeCanvas("Picture1", look.plotBack);
    m_names = makeCanvas("Picture4", look.stripBack);
    m_corner = makeCanvas("Picture5", look.cornerBack);
    // Scale and corner share one width, names and corner one height, so the corner exactly fills
    // the cell below the scale and left of the names.
    m_scale->setFixedWidth(ui::twipsToPixels(look.scaleWidth, this));
    m_corner->setFixedWidth(ui::twipsToPixels(look.scaleWidth, this));
    m_names->setFixedHeight(ui::twipsToPixels(look.stripHeight, this));
    m_corner->setFixedHeight(ui::twipsToPixels(look.stripHeight, this));
    m_corner->setContentSize(look.scaleWidth, look.stripHeight);
    m_vscroll = new QScrollBar(Qt::Vertical, this);
    m_vscroll->setObjectName(look.namePrefix + QStringLiteral("VScroll1"));
    m_vscroll->setSingleStep(look.verticalSingleStep);
    m_vscroll->setPageStep(look.verticalPageStep);
    m_hscroll = new QScrollBar(Qt::Horizontal, this);
    m_hscroll->setObjectName(look.namePrefix + QStringLiteral("HScroll1"));
    m_hscroll->setSingleStep(look.horizontalSingleStep);
    m_hscroll->setPageStep(look.horizontalPageStep);
    m_hscroll->hide();

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(m_scale, 0, 0);
    grid->addWidget(m_plot, 0, 1);
    grid->addWidget(m_vscroll, 0, 2);
    grid->addWidget(m_corner, 1, 0);
    grid->addWidget(m_names, 1, 1);
    grid->addWidget(m_hscroll, 2, 1);
    // Only the plot row and column stretch, so resizing the chart grows the plot while scale and
    // name strip keep their fixed sizes.
    grid->setRowStretch(0, 1);
    grid->setColumnStretch(1, 1);

    // Whenever the plot is laid out the base line comes into view and the names go back to the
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
}

void StripChart::addScaleLabel(int top, const QString& text) {
    // The label box is zero high and ends kScaleInset short of the scale's right edge; with the
    // default scaleWidth of 900 a label ends at 840 twips.
    m_scale->drawing().addText(QRectF(0, top, m_look.scaleWidth - kScaleInset, 0), text,
                               labelStyle(Qt::AlignRight, m_look.boldScale));
}

void StripChart::setNames(const std::vector<StripName>& names) {
    TwipDrawing& strip = m_names->drawing();
    strip.clear();
    // All ticks are added before any name; each runs 15 wide from the top of the strip down to its
    // name's top.
    for (const StripName& name : names)
        strip.addLine(QLineF(name.x, 0, name.x, name.top), m_look.tickColour, 15);
    for (const StripName& name : names) {
        if (name.leftAligned)
            strip.addText(QRectF(name.x, name.top, 0, 0), name.text);
        else
            strip.addText(QRectF(name.x - kNameWidth, name.top, kNameWidth, 0), name.text,
                          labelStyle(Qt::AlignRight));
    }
    m_names->redraw();
}

void StripChart::setPlotSize(int width, int height) {
    m_plot->setContentSize(width, height);
    m_scale->setContentSize(m_look.scaleWidth, height);
    m_names->setContentSize(width, m_look.stripHeight);
}

} // namespace kit::widgets
