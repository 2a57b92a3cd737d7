#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPixmap;
class QPushButton;

namespace spesario {

class LedgerFrame;

// The results of the current calculation: the listed totals, the expense and the rest in per
// cent of the income, and the averages per period of a breakdown. Its check box says whether it
// opens after every calculation.
class DialRisultati : public QDialog {
    Q_OBJECT
public:
    // caption and icon: the calculation's description and picture in the frame's status bar.
    DialRisultati(LedgerFrame& frame, const QString& caption, const QPixmap& icon, QWidget* owner);

    void done(int result) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLineEdit* addBox(QWidget* parent, const char* name, int x, int y, int width,
                      const QString& text, QLabel* label);
    QLabel* addLabel(const char* name, const QString& caption, int y);

    LedgerFrame& m_frame;
    QCheckBox* m_check1;
    QGroupBox* m_frame2;
    QPushButton* m_okButton;
    bool m_closed = false;
};

} // namespace spesario
