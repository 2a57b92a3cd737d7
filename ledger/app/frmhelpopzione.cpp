/*
 * Builds a frameless, tool-tip-coloured pop-up that shows "Periodo di calcolo...." above the given
 * period text, sizes itself around that label and places itself at a fixed offset from the
 * top-left of the available screen area. A single-shot timer started in the constructor closes it
 * after kShownMs. A mouse press on the frame or on its label, or the window's deactivation, closes
 * it sooner. Because WA_DeleteOnClose is set, whichever close comes first also deletes the widget.
 */
#include "frmhelpopzione.h"

#include "ui/statuspanels.h"

#include <QEvent>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QToolTip>

namespace spesario {

using kit::ui::twipsToPixels;

frmHelpOpzione::frmHelpOpzione(const QString& optionPeriodText, QWidget* owner)
    : QFrame(owner, Qt::Tool | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmHelpOpzione"));
    // Each close path (timer, click, deactivation) frees the pop-up, so any holder must not keep a
    // plain pointer to it.
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setAutoFillBackground(true);
    QPalette pal = palette();
    // Colours come from the tool-tip palette so the frame matches tool tips under the current
    // style.
    pal.setColor(QPalette::Window, QToolTip::palette().color(QPalette::ToolTipBase));
    pal.setColor(QPalette::WindowText, QToolTip::palette().color(QPalette::ToolTipText));
    setPalette(pal);

    m_label = new QLabel(QStringLiteral("Periodo di calcolo....\n") + optionPeriodText, this);
    m_label->setObjectName(QStringLiteral("Label1"));
    // The label is sized before its width and height are read below. With the label at x 200, the
    // extra 400 leaves 200 twips on each side. With it at y 90, the extra 200 leaves 90 above and
    // 110 below.
    m_label->adjustSize();
    m_label->move(twipsToPixels(200, this), twipsToPixels(90, this));
    // Presses on the label reach the label, not this frame's event(), so the filter is what makes
    // a click on the text close the pop-up.
    m_label->installEventFilter(this);
    setFixedSize(m_label->width() + twipsToPixels(400, this),
                 m_label->height() + twipsToPixels(200, this));
    // Uses the owner's screen when there is an owner with a screen, else this widget's own; with
    // no screen at all the offset is taken from (0,0).
    const QScreen* screen = owner && owner->screen() ? owner->screen() : this->screen();
    const QPoint origin = screen ? screen->availableGeometry().topLeft() : QPoint();
    move(origin + QPoint(twipsToPixels(2000, this), twipsToPixels(1700, this)));

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setSingleShot(true);
    m_timer->setInterval(kShownMs);
    // The timer is a child of the frame, so it is destroyed with it.
    connect(m_timer, &QTimer::timeout, this, &QWidget::close);
    m_timer->start();
}

frmHelpOpzione::~frmHelpOpzione() = default;

QString frmHelpOpzione::text() const {
    return m_label->text();
}

bool frmHelpOpzione::event(QEvent* event) {
    // The event is still passed to QFrame, so closing does not swallow it.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::WindowDeactivate)
        close();
    return QFrame::event(event);
}

bool frmHelpOpzione::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress)
        close();
    return QFrame::eventFilter(watched, event);
}

} // namespace spesario
