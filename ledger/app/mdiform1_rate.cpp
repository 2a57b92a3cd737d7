/*
 * Books the instalments that are due into the ledger while a wait window shows progress, then
 * lists only the booked records in the record table and enables the commands that work on that
 * list. With no instalments, no record table or nothing booked, it falls back to the general view,
 * or to the empty-file state when the file has no records.
 */
#include "mdiform1.h"

#include "form1.h"

#include "calc/calcolo.h"
#include "calc/recordtablemodel.h"
#include "records/instalments.h"
#include "ui/attesa.h"
#include "ui/windowservice.h"
#include "widgets/namedactions.h"

namespace spesario {

namespace {

// Enabled once the booked instalments are listed; the chart commands in kChartItems are disabled
// at the same moment.
const QStringList kBookedItems = {"mnuFileStampa",
                                  "mnuFileImpostaStampante",
                                  "mnuDividi",
                                  "mnuCalcolaDividiTrimestre",
                                  "mnuCalcolaDividiSemestre",
                                  "mnuAnni",
                                  "mnuCopia",
                                  "mnuCopiaNuovo",
                                  "mnuMedia"};
const QStringList kChartItems = {"mnuVisualizzaGrafico", "mnuVisualizzaGraficoTorta"};

// One booked instalment takes the singular text and any other count the plural, e.g. 3 gives "Sono
// state aggiunte 3 nuove rate.".
QString bookedMessage(std::size_t n) {
    return n == 1 ? QStringLiteral("E' stata aggiunta %1 nuova rata.").arg(n)
                  : QStringLiteral("Sono state aggiunte %1 nuove rate.").arg(n);
}

} // namespace

// Books the instalments due at opening, lists what was booked, and ends on the general view.
void MDIForm1::CaricaRate() {
    Ledger& ledger = *m_state.ledger;
    // No instalment table, an empty one or no record table means there is nothing to book, so only
    // the general view is shown.
    if (!ledger.rate || ledger.rate->recordCount() == 0 || !recordTable()) {
        mnuVisualizzaGenerale();
        return;
    }
    RecordTableModel* model = recordTable()->model();
    // The lambda limits the busy pointer to the booking, so the pointer is gone before any message
    // box below opens.
    const InstalmentRun run = [&] {
        kit::ui::BusyPointer busy(windows());
        model->clear();
        m_state.calc.calcType = 1;
        kit::ui::Attesa* wait = attesa();
        wait->setText(kit::ui::Attesa::kAggiornamento);
        wait->showInFront();
        InstalmentRun r = bookInstalments(ledger, windows().today(),
                                          [wait](int percent) { wait->setProgress(percent); });
        closeAttesa();
        return r;
    }();
    // A failure is reported but does not stop what follows: whatever run.booked holds is still
    // listed.
    if (run.failure)
        windows().message(run.failure->message, kit::ui::Icon::Exclamation);
    showRecordCount();
    // Nothing booked: an empty file goes to the empty-file state, otherwise the file keeps its
    // data and shows the general view.
    if (run.booked.empty()) {
        if (m_state.recordCount() == 0) {
            FileZeroDati();
            return;
        }
        fileConDati();
        mnuVisualizzaGenerale();
        return;
    }

    // The model takes the booked list only when it was built; otherwise it keeps the state left by
    // clear() above, and applyResult reads whatever result it then holds.
    kit::Result<CalcResult> listed = bookedList(ledger.records, run.booked);
    if (listed)
        model->setResult(std::move(listed).value(), ledger.records);
    applyResult(m_state.calc, model->result());
    m_state.calc.calcDescription = QStringLiteral("Nuove rate");
    fileConDati();
    const kit::Status first = showListed();
    actions().setEnabled(kBookedItems, true);
    actions().setEnabled(kChartItems, false);
    statusBar2()->setText(7, QString::number(m_state.recordCount()));
    (void)kit::ui::succeeded(windows(), first);
    windows().message(bookedMessage(run.booked.size()), kit::ui::Icon::Information);
    mnuVisualizzaGenerale();
}

} // namespace spesario
