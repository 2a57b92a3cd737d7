/*
 * Records boxes, lines and texts in twips and paints them at a given number of device units per
 * twip, skipping items that cannot reach the area being repainted. TwipCanvas shows one such
 * drawing in a scroll area whose bar values count steps of a set number of twips. On each paint it
 * translates the painter by the scroll offsets and passes the dirty rectangle back to the drawing
 * in content twips. Scroll ranges depend on content size, view size and steps, so each of those
 * changes recomputes them. Printing lays the same drawing over pages, scaled down to the paper
 * width.
 */
#include "ui/twipcanvas.h"

#include "ui/pageprinter.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace kit::ui {

void TwipDrawing::addBox(const QRectF& twips, const QColor& fill, const QColor& border) {
    // Aggregate order follows Item's fields (kind, rect, line, fill, pen, width, text, style), so
    // a box's border is stored as pen and its width stays 0.
    Item item{Item::Kind::Box, twips, {}, fill, border, 0, {}, {}};
    m_items.push_back(std::move(item));
}

void TwipDrawing::addLine(const QLineF& twips, const QColor& colour, double widthTwips) {
    // The colour is stored as pen and the width, in twips, as width; rect stays empty.
    Item item{Item::Kind::Line, {}, twips, {}, colour, widthTwips, {}, {}};
    m_items.push_back(std::move(item));
}

void TwipDrawing::addText(const QRectF& twips, const QString& text, const TextStyle& style) {
    Item item{Item::Kind::Text, twips, {}, {}, {}, 0, text, style};
    m_items.push_back(std::move(item));
}

QStringList TwipDrawing::texts() const {
    QStringList out;
    for (const Item& item : m_items)
        if (item.kind == Item::Kind::Text)
            out << item.text;
    return out;
}

namespace {

// A text of no height still reaches this far down: a line of any usual size.
constexpr double kTextReach = 600;

QFont textFont(QFont font, const TwipTextStyle& style, double scale) {
    // Points to device units: a point is 20 twips.
    font.setPixelSize(std::max(1, int(std::lround(style.points * 20 * scale))));
    font.setBold(style.bold);
    return font;
}

} // namespace

bool TwipDrawing::canShow(const Item& item, const QRectF& shown, const QPainter& painter,
                          double scale) {
    // Pens and borders reach a little beyond the figure.
    const double slack = item.width + 2.0 / scale;
    const bool line = item.kind == Item::Kind::Line;
    const double left = line ? std::min(item.line.x1(), item.line.x2()) : item.rect.left();
    const double top = line ? std::min(item.line.y1(), item.line.y2()) : item.rect.top();
    double right = line ? std::max(item.line.x1(), item.line.x2()) : item.rect.right();
    double bottom = line ? std::max(item.line.y1(), item.line.y2()) : item.rect.bottom();
    // A text is drawn at least one line high even in a zero-height box, so its reach below the top
    // is assumed.
    if (item.kind == Item::Kind::Text)
        bottom = std::max(bottom, top + kTextReach);
    // Top, bottom and left are tested first; the right edge of a text may need measuring, so it is
    // tested last.
    if (bottom + slack < shown.top() || top - slack > shown.bottom() ||
        left - slack > shown.right())
        return false;
    // A text of no width reaches as far as the text; measured only when its start is out of view.
    if (item.kind == Item::Kind::Text && item.rect.width() <= 0 && left + slack < shown.left()) {
        const QFontMetrics metrics(textFont(painter.font(), item.style, scale), painter.device());
        // Matches paint's growth of a zero-width box (advance plus 2 device units), divided by
        // scale to get twips.
        right = left + (metrics.horizontalAdvance(item.text) + 2) / scale;
    }
    return right + slack >= shown.left();
}

void TwipDrawing::paint(QPainter& painter, double scale, const QRectF& shown) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    auto scaled = [scale](const QRectF& r) {
        return QRectF(r.x() * scale, r.y() * scale, r.width() * scale, r.height() * scale);
    };
    for (const Item& item : m_items) {
        // A null shown rectangle, the default, paints every item.
        if (!shown.isNull() && !canShow(item, shown, painter, scale))
            continue;
        switch (item.kind) {
        case Item::Kind::Box:
            // An invalid colour means no border or no fill.
            painter.setPen(item.pen.isValid() ? QPen(item.pen) : QPen(Qt::NoPen));
            painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
            painter.drawRect(scaled(item.rect));
            break;
        case Item::Kind::Line: {
            QPen pen(item.pen);
            // At least one device unit wide so thin lines stay visible at small scales; flat caps
            // keep the ends where the line ends.
            pen.setWidthF(std::max(1.0, item.width * scale));
            pen.setCapStyle(Qt::FlatCap);
            painter.setPen(pen);
            painter.drawLine(QLineF(item.line.p1() * scale, item.line.p2() * scale));
            break;
        }
        case Item::Kind::Text: {
            painter.setFont(textFont(painter.font(), item.style, scale));
            QRectF box = scaled(item.rect);
            // A zero-width box grows to the text's advance plus 2, and a zero-height one takes the
            // font's line height, as canShow assumes.
            if (box.width() <= 0)
                box.setWidth(painter.fontMetrics().horizontalAdvance(item.text) + 2);
            if (box.height() <= 0)
                box.setHeight(painter.fontMetrics().height());
            if (item.style.background.isValid() || item.style.border) {
                painter.setPen(item.style.border ? QPen(Qt::black) : QPen(Qt::NoPen));
                painter.setBrush(item.style.background.isValid() ? QBrush(item.style.background)
                                                                 : QBrush(Qt::NoBrush));
                painter.drawRect(box);
            }
            painter.setPen(item.style.colour);
            painter.drawText(box, int(item.style.align), item.text);
            break;
        }
        }
    }
    painter.restore();
}

int scrollMaximum(int end, int shown, int step) {
    if (end <= shown || step <= 0)
        return 0;
    // Content 5000 twips high in a 3000-twip view with 70-twip steps: 2000/70 = 28.57 rounds to
    // 29, and 29*70 = 2030 twips of offset show the end.
    return int(std::lround(double(end - shown) / step));
}

TwipCanvas::TwipCanvas(QWidget* parent) : QAbstractScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    // Each bar step is 70 twips, about 4.7 pixels at 96 dpi; a single click moves 10 steps and a
    // page moves 100.
    setScrollSteps(70, 10, 100);
    setHorizontalScrollSteps(70, 10, 100);
}

void TwipCanvas::redraw() {
    updateScrollBars();
    viewport()->update();
}

void TwipCanvas::setContentSize(int widthTwips, int heightTwips) {
    m_width = std::max(0, widthTwips);
    m_height = std::max(0, heightTwips);
    redraw();
}

void TwipCanvas::setBackground(const QColor& colour) {
    m_background = colour;
    viewport()->update();
}

void TwipCanvas::setScrollSteps(int twipsPerStep, int singleStep, int pageStep) {
    // At least 1 twip per step, so every bar value moves the content.
    m_step = std::max(1, twipsPerStep);
    verticalScrollBar()->setSingleStep(singleStep);
    verticalScrollBar()->setPageStep(pageStep);
    // The range is counted in steps, so it must be recomputed when the step changes.
    updateScrollBars();
}

void TwipCanvas::setHorizontalScrollSteps(int twipsPerStep, int singleStep, int pageStep) {
    m_hstep = std::max(1, twipsPerStep);
    horizontalScrollBar()->setSingleStep(singleStep);
    horizontalScrollBar()->setPageStep(pageStep);
    updateScrollBars();
}

void TwipCanvas::setCentred(bool centred) {
    m_centred = centred;
    viewport()->update();
}

double TwipCanvas::pixelsPerTwip() const {
    const int dpi = logicalDpiY();
    // The vertical DPI serves both axes; a non-positive value falls back to 96.
    return (dpi > 0 ? dpi : 96) / 1440.0;
}

int TwipCanvas::viewHeightTwips() const {
    return int(std::lround(viewport()->height() / pixelsPerTwip()));
}

int TwipCanvas::scrollOffset() const {
    // Bar values count steps, not twips.
    return verticalScrollBar()->value() * m_step;
}

int TwipCanvas::viewWidthTwips() const {
    return int(std::lround(viewport()->width() / pixelsPerTwip()));
}

int TwipCanvas::horizontalOffset() const {
    return horizontalScrollBar()->value() * m_hstep;
}

void TwipCanvas::updateScrollBars() {
    QScrollBar* v = verticalScrollBar();
    v->setRange(0, scrollMaximum(m_height, viewHeightTwips(), m_step));
    horizontalScrollBar()->setRange(0, scrollMaximum(m_width, viewWidthTwips(), m_hstep));
}

void TwipCanvas::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), m_background);
    const double scale = pixelsPerTwip();
    const int widthPixels = int(std::lround(m_width * scale));
    // Narrower centred content gets half the spare pixels at its left and ignores the horizontal
    // bar; otherwise it shifts left by the horizontal offset.
    const int left = m_centred && widthPixels < viewport()->width()
                         ? (viewport()->width() - widthPixels) / 2
                         : -int(std::lround(horizontalOffset() * scale));
    const int top = -int(std::lround(scrollOffset() * scale));
    painter.translate(left, top);
    // The part to repaint, in twips of the content.
    const QRect dirty = event->rect();
    // Undoes the translation and the scale, so canShow compares the dirty area with the items' own
    // twip positions.
    const QRectF shown((dirty.left() - left) / scale, (dirty.top() - top) / scale,
                       dirty.width() / scale, dirty.height() / scale);
    m_drawing.paint(painter, scale, shown);
}

void TwipCanvas::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // A new viewport size changes the twips shown, and with it both ranges.
    updateScrollBars();
}

// Offsets are recomputed from the bar values in paintEvent, so a full repaint replaces scrolling
// the pixels by dx and dy.
void TwipCanvas::scrollContentsBy(int, int) {
    viewport()->update();
}

bool TwipCanvas::print(WindowService& ws, Orientation orientation, const QString& documentName) {
    std::unique_ptr<PagePrinter> printer = ws.startPrinting(orientation, documentName);
    // Without a printer, or with one that is not active, nothing is printed.
    if (!printer || !printer->isActive())
        return false;
    const double pageWidth = printer->scaleWidth();
    const double pageHeight = printer->scaleHeight();
    // Content wider than the paper is scaled down to fit it; pages then hold more twips.
    const double fit = m_width > pageWidth ? pageWidth / m_width : 1.0;
    const double perPage = pageHeight / fit;
    // At least one page, even for content of no height.
    const int pages = std::max(1, int(std::ceil(m_height / perPage)));
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            printer->newPage();
        printer->paint([&](QPainter& painter, double scale) {
            // The page printer's scale times fit turns content twips into device units.
            const double s = scale * fit;
            // Clipping to the page keeps the next page's content off this one; the translation
            // moves up past the twips already printed.
            painter.setClipRect(QRectF(0, 0, pageWidth * scale, pageHeight * scale));
            painter.translate(0, -page * perPage * s);
            // No shown rectangle: every item is painted and the clip trims what falls off the
            // page.
            m_drawing.paint(painter, s);
        });
    }
    return printer->endDoc().ok();
}

} // namespace kit::ui
