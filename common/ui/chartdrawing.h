#pragma once

#include "core/chartfigures.h"
#include "core/currency.h"
#include "ui/twipcanvas.h"

#include <QColor>
#include <QPointF>
#include <QRectF>

#include <initializer_list>

class QWidget;

namespace kit::ui {

// Bordered and centred, as value boxes and column heads of bar charts are.
TwipTextStyle boxedTextStyle(const QColor& colour = Qt::black);
TwipTextStyle boldTextStyle();

// A percentage bar standing in `box` and, in front of it, the box with the percentage written
// "###,##0.00%". The box is as long as the bar of 100 %.
void addPercentBar(TwipDrawing& drawing, const QRectF& box, Currency percent, const QColor& colour);

// The lines of a pie sector, one per degree, from `centre` out to `radius`: degree k points k
// degrees clockwise from twelve o'clock.
void addPieSector(TwipDrawing& drawing, QPointF centre, double radius, const PieSector& sector,
                  const QColor& colour, double lineWidth);

// Stacks the parts of a window top to bottom, edge to edge; the last takes the height left.
void stackParts(QWidget* window, std::initializer_list<QWidget*> parts);

} // namespace kit::ui
