/*
 * Draws the program's icons at run time. leaf paints one calendar leaf with QPainter, with every
 * coordinate a fraction of the size, so the same drawing scales to the five sizes iconOf gathers.
 * normalIcon prefers the program's installed icon and draws a blue and green tick version only
 * when there is none. alertIcon is always drawn, red with an exclamation mark.
 */
#include "icons.h"

#include "widgets/program.h"

#include <QPainter>
#include <QPixmap>

namespace scadella {

namespace {

// A calendar leaf: a coloured band with two rings over a white page, and a mark on the page.
QPixmap leaf(int size, QColor band, QColor mark, bool exclamation) {
    QPixmap pm(size, size);
    // Transparent fill, so the area outside the rounded page stays see-through.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    const QRectF page(s * 0.08, s * 0.14, s * 0.84, s * 0.80);
    p.setPen(QPen(QColor(0x37, 0x47, 0x4f), s / 24));
    p.setBrush(Qt::white);
    p.drawRoundedRect(page, s * 0.08, s * 0.08);
    p.setPen(Qt::NoPen);
    p.setBrush(band);
    p.drawRoundedRect(QRectF(page.left(), page.top(), page.width(), s * 0.22), s * 0.08, s * 0.08);
    p.setBrush(QColor(0x37, 0x47, 0x4f));
    p.drawEllipse(QRectF(s * 0.25, s * 0.06, s * 0.12, s * 0.16));
    p.drawEllipse(QRectF(s * 0.63, s * 0.06, s * 0.12, s * 0.16));
    // Round caps make the exclamation's drawPoint a round dot s/9 across.
    p.setPen(QPen(mark, s / 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (exclamation) {
        p.drawLine(QPointF(s * 0.5, s * 0.44), QPointF(s * 0.5, s * 0.68));
        p.drawPoint(QPointF(s * 0.5, s * 0.82));
    } else {
        p.drawPolyline(QPolygonF{QPointF(s * 0.30, s * 0.62), QPointF(s * 0.45, s * 0.77),
                                 QPointF(s * 0.72, s * 0.46)});
    }
    return pm;
}

QIcon iconOf(QColor band, QColor mark, bool exclamation) {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64})
        icon.addPixmap(leaf(size, band, mark, exclamation));
    return icon;
}

} // namespace

QIcon normalIcon() {
    const QIcon icon = kit::widgets::programIcon(QStringLiteral("scadella"));
    return icon.isNull() ? iconOf(QColor(0x15, 0x65, 0xc0), QColor(0x2e, 0x7d, 0x32), false) : icon;
}

QIcon alertIcon() {
    return iconOf(QColor(0xc6, 0x28, 0x28), QColor(0xc6, 0x28, 0x28), true);
}

} // namespace scadella
