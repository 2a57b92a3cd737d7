#pragma once

#include <QFrame>

class QLabel;
class QTimer;

namespace spesario {

// The pop-up that names the period chosen in the period dialog. It closes itself after 2500 ms,
// on a click, or when it loses the focus.
class frmHelpOpzione : public QFrame {
    Q_OBJECT
public:
    static constexpr int kShownMs = 2500;

    frmHelpOpzione(const QString& optionPeriodText, QWidget* owner);
    ~frmHelpOpzione() override;

    QString text() const;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_label;
    QTimer* m_timer;
};

} // namespace spesario
