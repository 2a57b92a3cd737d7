/*
 * Builds a horizontal frame of sunken labels, each with a hidden picture label placed before it,
 * and keeps both in two parallel lists indexed by panel number minus one. Every accessor checks
 * the 1-based number against those lists and does nothing, or returns empty, when it is out of
 * range. The twip helpers convert at the widget's logical horizontal DPI, with 1440 twips to the
 * inch.
 */
#include "ui/statuspanels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>

namespace kit::ui {

StatusPanels::StatusPanels(const QString& name, int panelCount, QWidget* parent) : QFrame(parent) {
    setObjectName(name);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 1, 2, 1);
    layout->setSpacing(2);
    // Numbering starts at 1, so the object names read Panel1, Picture1 and on; a panelCount of
    // zero or less builds no panels, only the stretch.
    for (int i = 1; i <= panelCount; ++i) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("Panel%1").arg(i));
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setTextInteractionFlags(Qt::NoTextInteraction);
        label->setContentsMargins(3, 0, 3, 0);
        auto* picture = new QLabel(this);
        picture->setObjectName(QStringLiteral("Picture%1").arg(i));
        picture->hide();
        // The picture is added before its label, so once visible it stands at the panel's left.
        layout->addWidget(picture);
        layout->addWidget(label);
        m_panels.append(label);
        m_pictures.append(picture);
    }
    // The stretch takes the spare width, keeping the panels packed at the left.
    layout->addStretch(1);
}

QLabel* StatusPanels::panel(int number) const {
    return number >= 1 && number <= m_panels.size() ? m_panels[number - 1] : nullptr;
}

QString StatusPanels::text(int number) const {
    auto* p = panel(number);
    return p ? p->text() : QString();
}

void StatusPanels::setText(int number, const QString& text) {
    if (auto* p = panel(number))
        p->setText(text); // a label reads out its own text
}

void StatusPanels::setWidthTwips(int number, int twips) {
    if (auto* p = panel(number))
        p->setMinimumWidth(twipsToPixels(twips, this));
}

void StatusPanels::setToolTip(int number, const QString& tip) {
    if (auto* p = panel(number)) {
        p->setToolTip(tip);
        p->setAccessibleDescription(tip);
    }
}

void StatusPanels::setPicture(int number, const QPixmap& picture) {
    if (number < 1 || number > m_pictures.size())
        return;
    m_pictures[number - 1]->setPixmap(picture);
    // A null pixmap hides the picture label, which is why hasPicture tests visibility rather than
    // the pixmap.
    m_pictures[number - 1]->setVisible(!picture.isNull());
}

void StatusPanels::clearPicture(int number) {
    setPicture(number, QPixmap());
}

bool StatusPanels::hasPicture(int number) const {
    return number >= 1 && number <= m_pictures.size() && !m_pictures[number - 1]->isHidden();
}

QPixmap StatusPanels::picture(int number) const {
    if (!hasPicture(number))
        return {};
    return m_pictures[number - 1]->pixmap();
}

int twipsToPixels(int twips, const QWidget* widget) {
    const int dpi = widget ? widget->logicalDpiX() : 96;
    // Adding 720, half of 1440, rounds to the nearest pixel: at 96 dpi, 1440 twips give 96 pixels,
    // and 8 twips give (768+720)/1440 = 1.
    return (twips * dpi + 720) / 1440;
}

int pixelsToTwips(int pixels, const QWidget* widget) {
    const int dpi = widget ? widget->logicalDpiX() : 96;
    // This direction truncates instead of rounding; a non-positive DPI falls back to 15 twips per
    // pixel, the 96-dpi ratio.
    return dpi > 0 ? pixels * 1440 / dpi : pixels * 15;
}

} // namespace kit::ui
