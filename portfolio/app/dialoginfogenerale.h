#pragma once

#include "infodialog.h"

namespace quotella {

// "Informazioni generale": the whole portfolio after a general calculation, whole or of a
// period: what was put in, what the sales gave back, what is still invested, what it is worth
// today and the gain in per cent.
class DialogInfoGenerale : public InfoDialog {
    Q_OBJECT
public:
    DialogInfoGenerale(PortfolioFrame& frame, QWidget* owner);

    void refresh() override;

private:
    QLineEdit* m_invested;
    QLineEdit* m_sold;
    QLineEdit* m_remaining;
    QLineEdit* m_capital;
    QLineEdit* m_percent;
};

} // namespace quotella
