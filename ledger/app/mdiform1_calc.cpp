#include "mdiform1.h"

#include "edita.h"
#include "form1.h"

#include "calc/breakdown.h"
#include "calc/calcolo.h"
#include "calc/recordtablemodel.h"
#include "ui/attesa.h"
#include "ui/windowservice.h"
#include "widgets/namedactions.h"
#include "widgets/toolbaricons.h"

#include <QAction>

namespace spesario {

namespace {

// Items a listed calculation switches on, and those that only the breakdowns and totals use.
const QStringList kListedItems = {"mnuFileStampa",
                                  "mnuFileImpostaStampante",
                                  "mnuCopia",
                                  "mnuCopiaNuovo",
                                  "mnuDividi",
                                  "mnuCalcolaDividiTrimestre",
                                  "mnuCalcolaDividiSemestre",
                                  "mnuAnni",
                                  "mnuMedia"};
const QStringList kBreakdownItems = {"mnuCalcolacomfronta", "mnuVisualizzaGrafico",
                                     "mnuVisualizzaGraficoTorta", "mnuCalcolaClassificaEntrate"};

} // namespace

void MDIForm1::runCurrentCalculation() {
    const int t = m_state.calc.calcType;
    if (t >= 1 && t <= 8)
        CalcoloNormale();
    else if (isBreakdown(t) || isTotals(t))
        CalcoloVista();
}

// The records the editor stored, changed or deleted join the listed calculation without
// calculating the rest again; the list keeps its scroll position and selection. False when the
// current view needs a new calculation.
bool MDIForm1::refreshListed() {
    const int t = m_state.calc.calcType;
    if (t < 1 || t > 8 || m_state.editorAdding || m_state.editorModifying ||
        m_state.recordCount() == 0 || !recordTable())
        return false;
    if (!recordTable()->model()->refresh(m_state.ledger->records, m_state.calc))
        return false;
    showCalculation();
    return true;
}

void MDIForm1::CalcoloNormale() {
    if (m_state.editorAdding || m_state.editorModifying || m_state.recordCount() == 0 ||
        !recordTable())
        return;
    RecordStore& records = m_state.ledger->records;
    RecordTableModel* model = recordTable()->model();
    kit::Result<CalcResult> result = [&] {
        kit::ui::BusyPointer busy(windows());
        model->clear();
        // Nothing refers to the slots of changed or deleted records any more.
        records.dropDeadSlots(records.size() / 16 + 1);
        Attesa* wait = attesa();
        wait->showInFront(Attesa::Drawing::WhenSlow);
        auto r = spesario::CalcoloNormale(records, m_state.calc,
                                          [wait](int percent) { wait->setProgress(percent); });
        closeAttesa();
        return r;
    }();
    // A calculation that could not be made leaves the figures of an empty selection, not those
    // of the last one.
    if (result)
        model->setResult(std::move(result).value(), records);
    showCalculation();
    if (!result)
        windows().message(result.error().message, kit::ui::Icon::Exclamation);
}

void MDIForm1::showCalculation() {
    applyResult(m_state.calc, recordTable()->model()->result());
    const int listed = recordTable()->model()->rowCount();
    const kit::Status first = showListed();
    actions().setEnabled(kListedItems, listed > 0);
    actions().setEnabled(kBreakdownItems, false);
    PressedToolbar();
    (void)kit::ui::succeeded(windows(), first);
    afterCalculation();
}

// The title, the count and the totals of what is listed, and the first record made current.
kit::Status MDIForm1::showListed() {
    statusBar2()->setText(1, m_state.calc.calcDescription);
    statusBar2()->setPicture(1,
                             kit::widgets::toolbarIcon(QStringLiteral("generale")).pixmap(16, 16));
    statusBar2()->setText(3, QString::number(recordTable()->model()->rowCount()));
    RisultatiStatusbar();

    kit::Status first = m_state.ledger->generale->moveFirst();
    m_state.currentRecordNumber = 1;
    statusBar2()->setText(5, QStringLiteral("1"));
    if (Edita* e = editor())
        e->BoxText();
    return first;
}

void MDIForm1::RisultatiStatusbar() {
    const StatusTexts texts = statusBarTexts(m_state.calc.listedIncome, m_state.calc.listedExpense);
    m_statusBar1->setText(2, texts.income);
    m_statusBar1->setText(4, texts.expense);
    m_statusBar1->setText(7, texts.balance);
    m_statusBar1->setText(5, texts.expensePercent);
    m_statusBar1->setText(8, texts.restPercent);
}

void MDIForm1::Aggiorna() {
    if (!m_state.ledger)
        return;
    if (m_state.recordCount() > 0) {
        fileConDati();
    } else {
        FileZeroDati();
        if (recordTable())
            recordTable()->model()->clear();
    }
    if (!refreshListed())
        withUpdateWindow([this] { runCurrentCalculation(); });
    m_state.suppressInfoWindow = false;
}

} // namespace spesario
