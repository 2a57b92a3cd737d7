#pragma once

#include "infodialog.h"

#include <array>

namespace quotella {

// "Informazioni sul fondo o azione": one share after a calculation by share, whole or of a
// period: its purchases and sales, the quotes held, their value of today and the gain in per
// cent. "Rendimento" opens the share's quote archive.
class DialogInformazioni : public InfoDialog {
    Q_OBJECT
public:
    DialogInformazioni(PortfolioFrame& frame, QWidget* owner);

    void refresh() override;

private:
    void Rendimento();

    std::array<QLineEdit*, 4> m_purchase{};
    std::array<QLineEdit*, 4> m_sale{};
    QLineEdit* m_fees;
    QLineEdit* m_invested;
    QLineEdit* m_sold;
    QLineEdit* m_remaining;
    QLineEdit* m_quotes;
    QLineEdit* m_value;
    QLineEdit* m_capital;
    QLineEdit* m_percent;
};

} // namespace quotella
