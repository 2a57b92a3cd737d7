/*
 * Builds chart pieces on a TwipDrawing: text styles for boxed and bold labels, a filled percentage
 * bar with its value box drawn over it, and a pie sector drawn as a fan of one-degree lines. It
 * also stacks a window's widgets in a vertical layout with no margins.
 */
#include "ui/chartdrawing.h"

#include "core/numbers.h"

#include <QVBoxLayout>

#include <cmath>
#include <iterator>
#include <numbers>

namespace kit::ui {

TwipTextStyle boxedTextStyle(const QColor& colour) {
    TwipTextStyle style;
    style.align = Qt::AlignCenter;
    style.border = true;
    style.colour = colour;
    return style;
}

TwipTextStyle boldTextStyle() {
    TwipTextStyle style;
    style.bold = true;
    return style;
}

void addPercentBar(TwipDrawing& drawing, const QRectF& box, Currency percent,
                   const QColor& colour) {
    const double length = barLength(percent, box.width());
    // Only a bar of positive length is drawn. The value box is added afterwards, so it lies in
    // front of the bar, always spans the full box and uses the default black text.
    if (length > 0)
        drawing.addBox(QRectF(box.topLeft(), QSizeF(length, box.height())), colour);
    drawing.addText(box, formatPercent(percent), boxedTextStyle());
}

void addPieSector(TwipDrawing& drawing, QPointF centre, double radius, const PieSector& sector,
                  const QColor& colour, double lineWidth) {
    for (int k = sector.firstDegree; k < sector.firstDegree + sector.lines; ++k) {
        // Degree k becomes k·π/180 radians. Its sine gives the x offset and minus its cosine the y
        // offset, because y grows downwards: for k = 90 the end is (centre.x + radius, centre.y),
        // at three o'clock.
        const double angle = k * std::numbers::pi / 180.0;
        const QPointF end(centre.x() + radius * std::sin(angle),
                          centre.y() - radius * std::cos(angle));
        drawing.addLine(QLineF(centre, end), colour, lineWidth);
    }
}

void stackParts(QWidget* window, std::initializer_list<QWidget*> parts) {
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QWidget* part : parts)
        layout->addWidget(part, part == *std::prev(parts.end()) ? 1 : 0);
}

} // namespace kit::ui
