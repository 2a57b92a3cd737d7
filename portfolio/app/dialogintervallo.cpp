/*
 * Builds the period dialog: six radio buttons for the kind of calculation beside an IntervalPanel
 * holding the dates. The constructor restores the last period, pickers and option from the
 * CalcState. ok validates the typed bounds with periodRefusal, then writes them back with the
 * pickers and the option. For option 2 it asks for a share through the frame before accepting.
 */
#include "dialogintervallo.h"

#include "portfolioframe.h"
#include "portfoliostate.h"

#include "core/dates.h"
#include "portfolio/calc/periodchoice.h"
#include "ui/windowservice.h"
#include "widgets/intervalpanel.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quotella {

DialogIntervallo::DialogIntervallo(PortfolioFrame& frame, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_frame(frame), m_state(frame.state()),
      m_panel(new kit::widgets::IntervalPanel(QStringLiteral("GG/MM/AA"), this)) {
    setObjectName(QStringLiteral("DialogIntervallo"));
    setWindowTitle(QStringLiteral("Opzione periodo"));
    setModal(true);

    auto* kinds = new QGroupBox(QStringLiteral("Tipo di calcolo"), this);
    kinds->setObjectName(QStringLiteral("FrameCalcolo"));
    auto* kindsBox = new QVBoxLayout(kinds);
    // Button i is named Option(i+1), so option() gives 1 for Generale up to 6 for Vendita azione.
    const char* captions[] = {"Generale", "Azione",          "Acquisto",
                              "Vendita",  "Acquisto azione", "Vendita azione"};
    for (int i = 0; i < 6; ++i) {
        auto* b = new QRadioButton(QString::fromLatin1(captions[i]), kinds);
        b->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        kindsBox->addWidget(b);
        m_options.append(b);
    }
    kindsBox->addStretch(1);

    auto* okButton = new QPushButton(QStringLiteral("&OK"), this);
    okButton->setObjectName(QStringLiteral("OKButton"));
    okButton->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Annulla"), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    connect(okButton, &QPushButton::clicked, this, &DialogIntervallo::ok);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* top = new QHBoxLayout;
    top->addWidget(kinds);
    top->addWidget(m_panel, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);

    CalcState& calc = m_state.calc;
    const QDate today = frame.windows().today();
    // The pickers reopen on the dates kept last time, or on today when none were kept.
    m_panel->setPickers(calc.periodPickerFrom.isValid() ? calc.periodPickerFrom : today,
                        calc.periodPickerTo.isValid() ? calc.periodPickerTo : today);
    // The typed bounds are restored only when a period was used before.
    if (calc.periodUsed)
        m_panel->setBounds(kit::formatDate(calc.periodFrom), kit::formatDate(calc.periodTo));
    // optionButton returns null for an option outside 1..6, e.g. 0 when none was kept, and then
    // the first button is checked.
    if (QRadioButton* b = optionButton(calc.periodOption))
        b->setChecked(true);
    else
        m_options.first()->setChecked(true);
    // Set as soon as the dialog is built, whether or not OK is pressed later, so the next opening
    // restores periodFrom and periodTo.
    calc.periodUsed = true;
    // Without an open portfolio the panel gets no years.
    if (m_state.portfolio)
        m_panel->setPeriods(operationYears(m_state.portfolio->operations));
    setFixedSize(sizeHint());
}

DialogIntervallo::~DialogIntervallo() = default;

int DialogIntervallo::option() const {
    for (int i = 0; i < int(m_options.size()); ++i) {
        if (m_options[i]->isChecked())
            return i + 1;
    }
    // Falls back to 1 when no button is checked.
    return 1;
}

// The bounds are kept once they are dates, also when the share picker of "Azione" is then
// cancelled: the dialog stays open for another choice.
void DialogIntervallo::ok() {
    const QString from = m_panel->from();
    const QString to = m_panel->to();
    // A refusal leaves the dialog open and the calculation state unchanged.
    if (const std::optional<PeriodRefusal> refused = periodRefusal(from, to)) {
        m_frame.windows().message(refused->text, kit::ui::Icon::Exclamation, kit::ui::Buttons::Ok,
                                  refused->title);
        return;
    }
    CalcState& calc = m_state.calc;
    // Dereferenced without a check: an empty result from periodRefusal is taken to mean both texts
    // parse as dates.
    calc.periodFrom = *kit::parseDate(from);
    calc.periodTo = *kit::parseDate(to);
    calc.periodPickerFrom = m_panel->pickerFrom();
    calc.periodPickerTo = m_panel->pickerTo();
    calc.periodOption = option();
    if (calc.periodOption == 2) {
        // Cleared before asking, so a cancel from an earlier picker does not count.
        calc.sharePickerCancelled = false;
        if (!m_frame.chooseShare(this))
            return;
    }
    accept();
}

} // namespace quotella
