#include "mdiform1.h"

#include "edita.h"
#include "frmmain.h"

#include "core/numbers.h"
#include "portfolio/calc/calcolo.h"
#include "portfolio/calc/operationtablemodel.h"
#include "ui/attesa.h"
#include "ui/windowservice.h"
#include "widgets/namedactions.h"

namespace quotella {

namespace {

// Items a calculation switches on when it lists at least one row.
const QStringList kListedItems = {"mnuCopiaVecchio", "mnuCopiaNuovo", "mnuFileStampa",
                                  "mnuFileImpostaStampante"};

} // namespace

void MDIForm1::mnuViewGenerale() {
    if (m_state.editPending() || m_state.operationCount() == 0 || !recordTable())
        return;
    OperationTableModel* model = recordTable()->model();
    kit::Result<CalcResult> result = [&]() -> kit::Result<CalcResult> {
        kit::ui::BusyPointer busy(windows());
        model->clear();
        Attesa* wait = attesa();
        wait->showInFront(Attesa::Drawing::WhenSlow);
        kit::Result<std::vector<TodayValue>> today = readTodayValues(*m_state.portfolio);
        if (!today) {
            closeAttesa();
            return today.error();
        }
        auto calculated = CalcoloGenerale(m_state.portfolio->operations, *today,
                                          [wait](int percent) { wait->setProgress(percent); });
        closeAttesa();
        return calculated;
    }();
    CalcState& calc = m_state.calc;
    calc.calcType = 1;
    calc.shareChosen = false;
    static_cast<CalcTotals&>(calc) = CalcTotals();
    calc.calcLabel = QStringLiteral("Generale");
    if (result) {
        static_cast<CalcTotals&>(calc) = result->totals;
        model->setRows(std::move(result.value().rows));
    }
    showTotals();
    if (!result)
        windows().message(result.error().message, kit::ui::Icon::Exclamation);
}

// The status bars, the current operation and the commands after a calculation.
void MDIForm1::showTotals() {
    const CalcState& calc = m_state.calc;
    const int listed = recordTable()->model()->rowCount();
    m_sbStatusBar->setText(2, kit::formatAmount(calc.totalPurchaseGross));
    m_sbStatusBar->setText(4, kit::formatAmount(calc.totalSaleGross));
    m_sbStatusBar->setText(6, kit::formatAmount(calc.capitalAccrued));
    statusBar2()->setText(1, QLatin1Char(' ') + calc.calcLabel);
    statusBar2()->setText(3, QString::number(listed));

    const kit::Status first = m_state.portfolio->acquisti->moveFirst();
    m_state.currentRecordNumber = 1;
    showRecordNumber();
    if (Edita* e = editor())
        e->BoxText();
    actions().setEnabled(kListedItems, listed > 0);
    actions().setEnabled({"mnuViewRisultati"}, listed > 0);
    (void)kit::ui::succeeded(windows(), first);
}

void MDIForm1::runCurrentCalculation() {
    // The other kinds of calculation come with the period and share listings.
    mnuViewGenerale();
}

void MDIForm1::Aggiorna() {
    if (!m_state.portfolio)
        return;
    if (m_state.operationCount() > 0) {
        fileConDati();
    } else {
        fileZeroDati();
        if (recordTable())
            recordTable()->model()->clear();
    }
    statusBar2()->setText(5, QString::number(m_state.operationCount()));
    withUpdateWindow([this] { runCurrentCalculation(); });
    m_state.suppressInfoWindow = false;
}

} // namespace quotella
