/*
 * Runs the portfolio's calculations and shows their results. A menu command leads to calculate,
 * which does nothing while the editor has an operation pending, and then to runCalculation.
 * runCalculation may ask for a share, then either refreshes the record table's model for the same
 * request or clears it and runs Calcola behind the wait window. Afterwards the totals are copied
 * into the calculation state, shown in the status bars, and the information window held in m_info
 * is refreshed, replaced or closed. Aggiorna reruns the last kind after an edit, with
 * suppressInfoWindow set so no share is asked for and no window opens.
 */
#include "mdiform1.h"

#include "dialogazione.h"
#include "dialoginfogenerale.h"
#include "dialoginformazioni.h"
#include "dialogintervallo.h"
#include "dialogodier.h"
#include "edita.h"
#include "frmmain.h"

#include "core/numbers.h"
#include "portfolio/calc/calcolo.h"
#include "portfolio/calc/operationtablemodel.h"
#include "portfolio/records/sharelookup.h"
#include "portfolio/records/shares.h"
#include "ui/attesa.h"
#include "ui/windowservice.h"
#include "widgets/namedactions.h"

#include <QAction>

namespace quotella {

namespace {

// Items a calculation switches on when it lists at least one row.
const QStringList kListedItems = {"mnuCopiaVecchio", "mnuCopiaNuovo", "mnuFileStampa",
                                  "mnuFileImpostaStampante"};

} // namespace

// Maps each item to the calculation kind it runs. mnuViewIntervallo and mnuViewRisultati get their
// own slots below.
void MDIForm1::connectCalculations() {
    const std::pair<const char*, int> commands[] = {
        {"mnuViewGenerale", 1}, {"mnuViewAcquisto", 2},       {"mnuViewVendita", 3},
        {"mnuViewAzione", 4},   {"mnuViewAcquistoAzione", 9}, {"mnuViewVenditaAzione", 10},
    };
    // Each lambda captures its own copy of the kind, so every item keeps its number after the loop
    // ends.
    for (const auto& [name, calcType] : commands)
        connect(action(QString::fromLatin1(name)), &QAction::triggered, this,
                [this, t = calcType] { calculate(t); });
    connect(action(QStringLiteral("mnuViewIntervallo")), &QAction::triggered, this,
            &MDIForm1::mnuViewIntervallo);
    connect(action(QStringLiteral("mnuViewRisultati")), &QAction::triggered, this,
            &MDIForm1::mnuViewRisultati);
}

void MDIForm1::calculate(int calcType) {
    if (m_state.editPending())
        return;
    runCalculation(calcType);
}

// The cancelled flag is cleared first because only the dialog sets it. If the share names cannot
// be read, a message is shown and the result is false without opening the dialog.
bool MDIForm1::chooseShare(QWidget* owner) {
    CalcState& calc = m_state.calc;
    calc.sharePickerCancelled = false;
    kit::Result<QStringList> names = shareNames(*m_state.portfolio);
    if (!names) {
        windows().message(names.error().message, kit::ui::Icon::Exclamation);
        return false;
    }
    DialogAzione picker(std::move(names).value(), calc, owner ? owner : this);
    windows().execModal(picker);
    return !calc.sharePickerCancelled;
}

// The period and the kind come from the dialog; the calculation runs once it is closed.
void MDIForm1::mnuViewIntervallo() {
    if (m_state.editPending() || !m_state.portfolio)
        return;
    DialogIntervallo dialog(*this, this);
    if (windows().execModal(dialog) != QDialog::Accepted)
        return;
    // Options 1 to 6 map to kinds 5, 6, 7, 8, 11 and 12. For example, option 2 gives kind 6, which
    // runCalculation exempts from the share picker.
    runCalculation(kindOfPeriodOption(m_state.calc.periodOption));
}

// With no operations or no record table, nothing changes, not even the stored totals or the label.
void MDIForm1::runCalculation(int calcType) {
    if (m_state.operationCount() == 0 || !recordTable())
        return;
    const KindRules& rules = kindRules(calcType);
    CalcState& calc = m_state.calc;
    // A recalculation keeps the share chosen before; the period dialog asks for its "Azione".
    if (rules.byShare && calcType != 6 && !m_state.suppressInfoWindow && !chooseShare(this))
        return;
    const CalcRequest request{calcType, calc.selectedShare, calc.periodFrom, calc.periodTo};
    OperationStore& operations = m_state.portfolio->operations;
    OperationTableModel* model = recordTable()->model();
    // Holds the first error, which is reported only after the busy pointer has been released.
    std::optional<kit::Error> failed;
    {
        kit::ui::BusyPointer busy(windows());
        kit::Result<ShareLookup> shares = ShareLookup::read(*m_state.portfolio);
        // If the share lookup fails, an empty set of values is used so the model can still be
        // cleared below.
        const ShareValues values = shares ? ShareValues(*shares, operations) : ShareValues();
        // An edit of the editor joins the listed rows without a new scan.
        const bool refreshed =
            shares && model->result().request == request && model->refresh(operations, values);
        if (!refreshed) {
            // Any run that cannot reuse the listed rows starts from an empty model.
            model->clear();
            // Nothing refers to the slots of changed or deleted operations any more.
            operations.dropDeadSlots(operations.size() / 16 + 1);
        }
        if (!shares) {
            failed = shares.error();
        } else if (!refreshed) {
            // The wait window is drawn only if the run is slow, and the progress callback feeds it
            // percentages. It is closed before the result is examined.
            Attesa* wait = attesa();
            wait->showInFront(Attesa::Drawing::WhenSlow);
            kit::Result<CalcResult> calculated = Calcola(
                operations, values, request, [wait](int percent) { wait->setProgress(percent); });
            closeAttesa();
            if (calculated)
                model->InvertiLista(std::move(calculated).value(), operations);
            else
                failed = calculated.error();
        }
    }
    // A calculation that could not be made leaves the figures of an empty list, not those of
    // the last one.
    calc.calcType = calcType;
    // Only kinds 4 and 6 keep shareChosen set. Every other kind clears it, including the by-share
    // kinds 9 and 10.
    if (calcType != 4 && calcType != 6)
        calc.shareChosen = false;
    calc.calcLabel = calcLabelOf(calcType, calc.selectedShare, calc.periodFrom, calc.periodTo);
    // Assigns only the CalcTotals part of the calculation state. A failure resets it to default
    // totals.
    static_cast<CalcTotals&>(calc) = failed ? CalcTotals() : model->result().totals;
    showTotals(rules);
    if (failed)
        windows().message(failed->message, kit::ui::Icon::Exclamation);
    // Runs after any error message, so an information window never opens before the message.
    afterCalculation(rules);
}

// The status bars, the current operation and the commands after a calculation.
void MDIForm1::showTotals(const KindRules& rules) {
    // An amount is blank when the kind does not show it. For example, kind 2 fills panel 2 and
    // leaves panels 4 and 6 empty.
    const CalcState& calc = m_state.calc;
    const int listed = recordTable()->model()->rowCount();
    const auto amount = [](bool shown, kit::Currency value) {
        return shown ? kit::formatAmount(value) : QString();
    };
    m_sbStatusBar->setText(2, amount(rules.showsPurchases, calc.totalPurchaseGross));
    m_sbStatusBar->setText(4, amount(rules.showsSales, calc.totalSaleGross));
    m_sbStatusBar->setText(6, amount(rules.showsCapital, calc.capitalAccrued));
    statusBar2()->setText(1, shownLabel(calc.calcLabel));
    statusBar2()->setText(3, QString::number(listed));

    // The cursor moves to the first operation before the panels are updated. A failed move is
    // reported only at the end, after the menus are switched.
    const kit::Status first = m_state.portfolio->acquisti->moveFirst();
    m_state.currentRecordNumber = 1;
    showRecordNumber();
    if (Edita* e = editor())
        e->BoxText();
    actions().setEnabled(kListedItems, listed > 0);
    // Results is enabled only for kinds that have an information window and only when at least one
    // row is listed.
    actions().setEnabled({"mnuViewRisultati"}, rules.window != InfoWindow::None && listed > 0);
    (void)kit::ui::succeeded(windows(), first);
}

// The QPointer becomes null once the window deletes itself on close, and a hidden window counts as
// not open.
InfoDialog* MDIForm1::infoWindow() const {
    return m_info && m_info->isVisible() ? m_info.data() : nullptr;
}

// The pointer is also dropped when the window was only hidden, so the next open builds a new one.
void MDIForm1::closeInfoWindow() {
    if (m_info)
        m_info->close();
    m_info = nullptr;
}

// An information window that is open follows every calculation of its kind and goes with any
// other; after a new calculation it opens by itself while the user wants it.
void MDIForm1::afterCalculation(const KindRules& rules) {
    if (InfoDialog* open = infoWindow(); open && open->kind() == rules.window)
        open->refresh();
    else
        closeInfoWindow();
    // No new window opens during a recalculation, when the user turned the window off, or when no
    // rows are listed.
    if (rules.window == InfoWindow::None || infoWindow() || m_state.suppressInfoWindow ||
        !m_state.infoWindowEnabled || recordTable()->model()->rowCount() == 0)
        return;
    openInfoWindow(rules.window);
}

// Share kinds get the share window and every other kind gets the general one. Both delete
// themselves when closed, which clears m_info.
void MDIForm1::openInfoWindow(InfoWindow kind) {
    closeInfoWindow();
    InfoDialog* window = kind == InfoWindow::Share
                             ? static_cast<InfoDialog*>(new DialogInformazioni(*this, this))
                             : new DialogInfoGenerale(*this, this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    m_info = window;
    window->show();
    window->raise();
    window->activateWindow();
}

// Unlike afterCalculation, this opens the window even when infoWindowEnabled is false, because the
// user asked for it.
void MDIForm1::mnuViewRisultati() {
    if (m_state.editPending() || !m_state.portfolio)
        return;
    const InfoWindow kind = kindRules(m_state.calc.calcType).window;
    if (kind == InfoWindow::None)
        return;
    if (InfoDialog* open = infoWindow(); open && open->kind() == kind) {
        open->refresh();
        open->raise();
        open->activateWindow();
        return;
    }
    openInfoWindow(kind);
}

void MDIForm1::openTodayValues(QWidget* owner) {
    if (!m_state.portfolio)
        return;
    // The lambda scopes the busy pointer, so it is restored before any message or dialog appears.
    kit::Result<ShareLookup> shares = [&] {
        kit::ui::BusyPointer busy(windows());
        return ShareLookup::read(*m_state.portfolio);
    }();
    if (!shares) {
        windows().message(shares.error().message, kit::ui::Icon::Exclamation);
        return;
    }
    if (shares->size() == 0)
        return;
    Dialogodier values(*this, std::move(shares).value(), owner ? owner : this);
    windows().execModal(values);
}

// The quote archive's window opens from its own command, which the archive connects.
void MDIForm1::openQuoteArchive() {
    // The item is triggered only when it is enabled, so a disabled command opens nothing.
    if (QAction* archive = action(QStringLiteral("mnuViewAndamento")); archive->isEnabled())
        archive->trigger();
}

// The state follows the count. When no operations are left, the model is cleared and the
// information window closed, and runCalculation then returns early.
void MDIForm1::Aggiorna() {
    if (!m_state.portfolio)
        return;
    if (m_state.operationCount() > 0) {
        fileConDati();
    } else {
        fileZeroDati();
        if (recordTable())
            recordTable()->model()->clear();
        closeInfoWindow();
    }
    statusBar2()->setText(5, QString::number(m_state.operationCount()));
    // Reruns the last kind, which fileZeroDati has reset to 1 when the file became empty.
    // suppressInfoWindow is cleared only after this run.
    withUpdateWindow([this] { runCalculation(m_state.calc.calcType); });
    m_state.suppressInfoWindow = false;
}

} // namespace quotella
