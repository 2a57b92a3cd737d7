/*
 * Shows a share's figures after a calculation by share. Two group boxes hold four lines each for
 * the purchase and sale totals, and a grid holds eight derived figures. refresh looks up the
 * selected share's value of today, passes it with the CalcState to infoAzione, and writes both the
 * raw totals and the derived figures. The Rendimento button sets shareChosen and has the frame
 * open the quote archive.
 */
#include "dialoginformazioni.h"

#include "portfolioframe.h"
#include "portfoliostate.h"

#include "core/numbers.h"
#include "portfolio/calc/infofigures.h"
#include "portfolio/records/sharelookup.h"
#include "ui/windowservice.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quotella {

namespace {

const QString kCaption = QStringLiteral("Informazioni sul fondo o azione");

} // namespace

DialogInformazioni::DialogInformazioni(PortfolioFrame& frame, QWidget* owner)
    : InfoDialog(frame, InfoWindow::Share, QStringLiteral("DialogInformazioni"), owner) {
    setWindowTitle(kCaption);
    auto* layout = new QVBoxLayout(this);
    auto* frames = new QHBoxLayout;
    layout->addLayout(frames);
    // Builds one group box of four labelled boxes named Text<first> to Text<first+3>. With first
    // set to 1 and 5, the two frames take Text1 to Text8, leaving Text9 onward for the grid below.
    const auto addFrame = [&](const char* name, const char* caption, int first,
                              std::array<QLineEdit*, 4>& boxes) {
        auto* box = new QGroupBox(QString::fromLatin1(caption), this);
        box->setObjectName(QString::fromLatin1(name));
        auto* grid = new QGridLayout(box);
        const char* labels[] = {"Investimento lordo:", "Spese:", "Investimento netto:", "Quote:"};
        for (int i = 0; i < 4; ++i)
            boxes[std::size_t(i)] =
                addBox(grid, i, 0, qPrintable(QStringLiteral("Text%1").arg(first + i)), labels[i]);
        frames->addWidget(box);
    };
    addFrame("Frame1", "Acquisto", 1, m_purchase);
    addFrame("Frame2", "Vendita", 5, m_sale);

    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    m_fees = addBox(grid, 0, 0, "Text9", "Tot. spese:");
    m_invested = addBox(grid, 1, 0, "Text10", "Acq. e spese:");
    m_sold = addBox(grid, 2, 0, "Text11", "Tot. vendita:");
    m_remaining = addBox(grid, 3, 0, "Text12", "Resto acquisto:");
    m_quotes = addBox(grid, 0, 2, "Text13", "Numero quote odierne:");
    m_value = addBox(grid, 1, 2, "Text14", "Valore quota odierna:");
    m_capital = addBox(grid, 2, 2, "Text15", "Capitale maturato:", true);
    QFont big = m_capital->font();
    big.setPointSize(12);
    m_capital->setFont(big);
    m_percent = addBox(grid, 3, 2, "Text16", "Differnza percentuale:");

    auto* rendimento = new QPushButton(QStringLiteral("Rendimento"), this);
    rendimento->setObjectName(QStringLiteral("RendimentoButton"));
    rendimento->setAutoDefault(false);
    connect(rendimento, &QPushButton::clicked, this, &DialogInformazioni::Rendimento);
    addFooter(layout, rendimento);
    refresh();
    setFixedSize(sizeHint());
}

void DialogInformazioni::refresh() {
    PortfolioState& state = m_frame.state();
    const CalcState& calc = state.calc;
    // The default value is used when no portfolio is open, the share list cannot be read, or the
    // selected share is not in it. The figures are computed with it anyway.
    kit::Currency value;
    if (state.portfolio) {
        const kit::Result<ShareLookup> shares = ShareLookup::read(*state.portfolio);
        if (!shares)
            m_frame.windows().message(shares.error().message, kit::ui::Icon::Exclamation);
        else if (shares->find(calc.selectedShare)) {
            value = shares->valueOf(calc.selectedShare);
            // The title names the share only when it is found; otherwise it keeps what it had, at
            // first kCaption.
            setWindowTitle(QStringLiteral(" Imformazioni sul fondo o azione: ") +
                           calc.selectedShare);
        }
    }
    const kit::Result<InfoFigures> f = infoAzione(calc, value);
    // On failure the boxes are emptied and the error is shown.
    if (!f) {
        clearBoxes();
        m_frame.windows().message(f.error().message, kit::ui::Icon::Exclamation);
        return;
    }
    const kit::Currency purchase[] = {calc.totalPurchaseGross, calc.totalPurchaseFees,
                                      calc.totalPurchaseNet, calc.totalPurchaseQuotes};
    const kit::Currency sale[] = {calc.totalSaleGross, calc.totalSaleFees, calc.totalSaleNet,
                                  calc.totalSaleQuotes};
    for (std::size_t i = 0; i < 4; ++i) {
        // The fourth line of each frame is the quote count, formatted with formatAmount3; the
        // three money lines use formatAmount.
        const auto format = i == 3 ? kit::formatAmount3 : kit::formatAmount;
        m_purchase[i]->setText(format(purchase[i]));
        m_sale[i]->setText(format(sale[i]));
    }
    m_fees->setText(kit::formatAmount(f->totalFees));
    m_invested->setText(kit::formatAmount(f->purchasesAndFees));
    m_sold->setText(kit::formatAmount(calc.totalSaleGross));
    m_remaining->setText(kit::formatAmount(f->remaining));
    m_quotes->setText(kit::formatAmount3(f->quotesHeld));
    m_value->setText(kit::formatAmount3(f->todayValue));
    m_capital->setText(kit::formatAmount(f->capital));
    showPercent(m_percent, f->percent);
}

void DialogInformazioni::Rendimento() {
    // Marks a share as chosen before the archive opens; the share is the one already in
    // selectedShare.
    m_frame.state().calc.shareChosen = true;
    m_frame.openQuoteArchive();
}

} // namespace quotella
