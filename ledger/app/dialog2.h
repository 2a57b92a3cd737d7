#pragma once

#include "calc/perioddialog.h"

#include <QDialog>
#include <QList>

#include <vector>

class QListWidget;
class QRadioButton;

namespace kit::widgets {
class IntervalPanel;
}

namespace spesario {

class LedgerFrame;
struct LedgerState;

// The period dialog ("Opzione periodo"): a month, quarter, semester or year of the ledger, or a
// free interval, and the kind of calculation to run over it. It changes nothing itself: once it
// is accepted, the frame applies confirmed() and runs the calculation of choice().
class Dialog2 : public QDialog {
    Q_OBJECT
public:
    Dialog2(LedgerFrame& frame, QWidget* owner);
    ~Dialog2() override;

    const PeriodChoice& choice() const { return m_choice; }
    ConfirmedPeriod confirmed() const { return confirmChoice(m_choice); }
    QDate pickerFrom() const;
    QDate pickerTo() const;
    void ok();

    // The period option of a periodKind, the calculation option of a choice (1..6).
    QRadioButton* periodOption(int periodKind) const;
    QRadioButton* calcOption(int calcChoice) const;
    QListWidget* periodList() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildOptions();
    void buildPeriodBoxes();
    void showChoice();
    void fillList();

    LedgerFrame& m_frame;
    LedgerState& m_state;
    PeriodChoice m_choice;
    QList<std::pair<int, QRadioButton*>> m_periodOptions;
    QList<QRadioButton*> m_calcOptions;
    kit::widgets::IntervalPanel* m_panel = nullptr;
};

} // namespace spesario
