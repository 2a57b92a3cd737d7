#pragma once

#include <QDialog>

class QLineEdit;
class QListWidget;

namespace quotella {

struct CalcState;

// The share picker "Calcola azione": the share of a calculation by share, chosen from the list
// or typed. It reports through selectedShare, shareChosen and sharePickerCancelled.
class DialogAzione : public QDialog {
    Q_OBJECT
public:
    // shares: the known shares (shareNames), in any order.
    DialogAzione(QStringList shares, CalcState& calc, QWidget* parent);

    QListWidget* list() const { return m_list; }
    QLineEdit* nameBox() const { return m_name; }
    void ok();
    void annulla();

protected:
    void reject() override;

private:
    CalcState& m_calc;
    QListWidget* m_list;
    QLineEdit* m_name;
};

} // namespace quotella
