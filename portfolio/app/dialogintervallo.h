#pragma once

#include <QDialog>
#include <QList>

class QRadioButton;

namespace kit::widgets {
class IntervalPanel;
}

namespace quotella {

class PortfolioFrame;
struct PortfolioState;

// The period dialog "Opzione periodo": a period, typed, taken from the pickers or a year of the
// operations, and one of the six kinds of calculation over it. OK keeps the period and the kind
// in the calculation state, asks for the share of "Azione" first, and closes; the frame then
// runs the calculation of the kind chosen.
class DialogIntervallo : public QDialog {
    Q_OBJECT
public:
    DialogIntervallo(PortfolioFrame& frame, QWidget* owner);
    ~DialogIntervallo() override;

    // The option chosen, 1..6.
    int option() const;
    QRadioButton* optionButton(int option) const { return m_options.value(option - 1); }
    kit::widgets::IntervalPanel* panel() const { return m_panel; }
    void ok();

private:
    PortfolioFrame& m_frame;
    PortfolioState& m_state;
    kit::widgets::IntervalPanel* m_panel;
    QList<QRadioButton*> m_options;
};

} // namespace quotella
