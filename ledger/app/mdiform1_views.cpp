#include "mdiform1.h"

#include "form1.h"

#include "calc/breakdown.h"
#include "calc/recordtablemodel.h"
#include "ui/attesa.h"
#include "ui/windowservice.h"
#include "widgets/namedactions.h"

#include <QAction>

namespace spesario {

namespace {

// What a listed breakdown or totals list switches on, or off when it lists nothing.
const QStringList kReportItems = {"mnuFileStampa",
                                  "mnuFileImpostaStampante",
                                  "mnuMedia",
                                  "mnuCalcolacomfronta",
                                  "mnuVisualizzaGrafico",
                                  "mnuVisualizzaGraficoTorta",
                                  "mnuCalcolaClassificaEntrate"};
const QStringList kCopyItems = {"mnuCopia", "mnuCopiaNuovo"};
const QStringList kBreakdownCommands = {"mnuDividi", "mnuCalcolaDividiTrimestre",
                                        "mnuCalcolaDividiSemestre", "mnuAnni"};

} // namespace

// The breakdown of the listed selection, over the whole file or within the ticked period.
void MDIForm1::breakdownCommand(int breakdownFamily) {
    if (m_state.editPending() || m_state.recordCount() == 0 || !recordTable() ||
        recordTable()->model()->rowCount() == 0)
        return;
    const PeriodItem ticked = tickedPeriod();
    const bool global = ticked == PeriodItem::Globale;
    if (!global) {
        if (const std::optional<Period> period =
                PeriodoCorrente(ticked, windows().today(), m_state.optionPeriod))
            applyPeriod(m_state.calc, *period);
    }
    m_state.calc.calcType = breakdownCalcType(m_state.calc.calcType, breakdownFamily, global);
    runCurrentCalculation();
}

// The breakdown or totals list of calcType, counted from the records in memory.
void MDIForm1::CalcoloVista() {
    if (m_state.editorAdding || m_state.editorModifying || m_state.recordCount() == 0 ||
        !recordTable())
        return;
    const int t = m_state.calc.calcType;
    RecordTableModel* model = recordTable()->model();
    kit::Result<ListedView> view = [&]() -> kit::Result<ListedView> {
        kit::ui::BusyPointer busy(windows());
        model->clear();
        kit::Result<QStringList> source = listSource(*m_state.ledger, t);
        if (!source)
            return source.error();
        Attesa* wait = attesa();
        wait->showInFront(Attesa::Drawing::WhenSlow);
        const auto progress = [wait](int percent) { wait->setProgress(percent); };
        auto r = isTotals(t)
                     ? CalcoloTotale(m_state.ledger->records, m_state.calc, *source, progress)
                     : CalcoloPeriodi(m_state.ledger->records, m_state.calc, *source, progress);
        closeAttesa();
        return r;
    }();
    // A list that could not be made leaves an empty one, not the figures of the last.
    const ListedView shown = view ? *view : ListedView();
    model->setTextRows(textRows(shown));
    applyView(m_state.calc, shown);
    showView(isTotals(t));
    if (!view)
        windows().message(view.error().message, kit::ui::Icon::Exclamation);
}

void MDIForm1::showView(bool totals) {
    const int listed = recordTable()->model()->rowCount();
    const kit::Status first = showListed();
    actions().setEnabled(kReportItems, listed > 0);
    actions().setEnabled(kCopyItems, false);
    // Until the next record list: a breakdown needs the records of one selection.
    if (totals)
        actions().setEnabled(kBreakdownCommands, false);
    PressedToolbar();
    (void)kit::ui::succeeded(windows(), first);
    afterCalculation();
}

} // namespace spesario
