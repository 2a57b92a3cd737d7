/*
 * Attaches a filter object to a line edit. After each key release the filter runs CorreggiVirgola
 * on the text and writes it back only when the correction changed it.
 */
#include "ui/commafilter.h"

#include "core/text.h"

#include <QEvent>
#include <QLineEdit>

namespace kit::ui {

namespace {

class CommaFilter : public QObject {
public:
    // Parented to the box, so the filter is deleted together with it.
    explicit CommaFilter(QLineEdit* box) : QObject(box), m_box(box) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_box && event->type() == QEvent::KeyRelease) {
            const kit::CommaFix fix = kit::CorreggiVirgola(m_box->text());
            if (fix.changed) {
                m_box->setText(fix.text);
                m_box->setCursorPosition(int(fix.text.size()));
                m_box->setFocus();
            }
        }
        // The event is never consumed, so the box still handles its own key release.
        return QObject::eventFilter(watched, event);
    }

private:
    QLineEdit* m_box;
};

} // namespace

void installCorreggiVirgola(QLineEdit* box) {
    if (box)
        box->installEventFilter(new CommaFilter(box));
}

} // namespace kit::ui
