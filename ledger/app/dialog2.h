#pragma once

#include "calc/perioddialog.h"

#include <QDialog>
#include <QList>

#include <vector>

class QDateEdit;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QRadioButton;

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
    QListWidget* periodList() const { return m_list; }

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
    std::vector<ListedPeriod> m_periods; // as listed
    QList<std::pair<int, QRadioButton*>> m_periodOptions;
    QList<QRadioButton*> m_calcOptions;
    QListWidget* m_list = nullptr;
    QGroupBox* m_interval = nullptr;
    QLineEdit* m_text1 = nullptr;
    QLineEdit* m_text2 = nullptr;
    QDateEdit* m_picker1 = nullptr;
    QDateEdit* m_picker2 = nullptr;
};

} // namespace spesario
