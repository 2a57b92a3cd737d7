/*
 * Shows the figures of a general calculation in five boxes. The constructor lays them out with
 * InfoDialog's helpers and fills them once. refresh reads the frame's CalcState, computes the
 * figures with infoGenerale and writes them formatted as amounts.
 */
#include "dialoginfogenerale.h"

#include "portfolioframe.h"
#include "portfoliostate.h"

#include "core/numbers.h"
#include "portfolio/calc/infofigures.h"
#include "ui/windowservice.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace quotella {

DialogInfoGenerale::DialogInfoGenerale(PortfolioFrame& frame, QWidget* owner)
    : InfoDialog(frame, InfoWindow::General, QStringLiteral("DialogInfoGenerale"), owner) {
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    m_invested = addBox(grid, 0, 0, "Text1", "Totale acquisto e spese:");
    m_sold = addBox(grid, 1, 0, "Text2", "Totale vendita:");
    m_remaining = addBox(grid, 2, 0, "Text3", "Resto acquisto:");
    m_capital = addBox(grid, 3, 0, "Text4", "Totale capitale maturato:", true);
    m_percent = addBox(grid, 4, 0, "Text5", "Differenza percentuale:", true);
    addFooter(layout);
    refresh();
    setFixedSize(sizeHint());
}

void DialogInfoGenerale::refresh() {
    const CalcState& calc = m_frame.state().calc;
    // The title follows the calculation's label, so it is set again on every refresh.
    setWindowTitle(shownLabel(calc.calcLabel));
    const kit::Result<InfoFigures> f = infoGenerale(calc);
    // On failure every box is emptied rather than left with old figures, and the error is shown.
    if (!f) {
        clearBoxes();
        m_frame.windows().message(f.error().message, kit::ui::Icon::Exclamation);
        return;
    }
    m_invested->setText(kit::formatAmount(f->purchasesAndFees));
    // The sale total is taken straight from the calculation state, not from the computed figures.
    m_sold->setText(kit::formatAmount(calc.totalSaleGross));
    m_remaining->setText(kit::formatAmount(f->remaining));
    m_capital->setText(kit::formatAmount(f->capital));
    showPercent(m_percent, f->percent);
}

} // namespace quotella
