/*
 * Opens and tracks the windows that work on the listed breakdown or totals list: a comparison, a
 * bar chart and a pie chart as MDI subwindows, a modeless results dialog and a modal ranking
 * dialog. Each subwindow is kept in a member; its command builds a new window only when that
 * member is empty and otherwise brings the open one to the front. chartSource copies the record
 * table's cell texts, so each window gets the list as it was when the window opened.
 * afterCalculation closes all of them once a new list is shown, so none keeps the figures of the
 * previous list.
 */
#include "mdiform1.h"

#include "dialclassifica.h"
#include "dialrisultati.h"
#include "form1.h"
#include "form2.h"
#include "grafici.h"

#include "calc/breakdown.h"
#include "calc/recordtablemodel.h"
#include "ui/windowservice.h"
#include "widgets/namedactions.h"
#include "widgets/toolbaricons.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace spesario {

// Each call adds another connection to every action, so calling this twice would run each command
// twice.
void MDIForm1::connectReports() {
    connect(action(QStringLiteral("mnuMedia")), &QAction::triggered, this, &MDIForm1::mnuMedia);
    connect(action(QStringLiteral("mnuCalcolaClassificaEntrate")), &QAction::triggered, this,
            &MDIForm1::mnuCalcolaClassificaEntrate);
    connect(action(QStringLiteral("mnuVisualizzaGrafico")), &QAction::triggered, this,
            &MDIForm1::mnuVisualizzaGrafico);
    connect(action(QStringLiteral("mnuVisualizzaGraficoTorta")), &QAction::triggered, this,
            &MDIForm1::mnuVisualizzaGraficoTorta);
    connect(action(QStringLiteral("mnuCalcolacomfronta")), &QAction::triggered, this,
            &MDIForm1::mnuCalcolacomfronta);
    // A list font chosen in the frame is passed on to the comparison form when one is open; the
    // charts and dialogs are not told.
    connect(this, &MdiFrame::listFontChosen, this,
            [this](const QString& family, std::optional<bool> bold, std::optional<int> size) {
                if (m_comparison)
                    if (auto* form = qobject_cast<Form2*>(m_comparison->widget()))
                        form->changeListFont(family, bold, size);
            });
    // The comparison has a print command of its own: while it is the active window, Ctrl+P is
    // its shortcut and not the frame's.
    connect(mdiArea(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* active) {
        action(QStringLiteral("mnuFileStampa"))
            ->setShortcut(active && active == m_comparison
                              ? QKeySequence()
                              : QKeySequence(QStringLiteral("Ctrl+P")));
    });
}

QMdiSubWindow* MDIForm1::comparison() const {
    return m_comparison;
}

// The member is cleared at once rather than when the deferred deletion happens, so the next
// comparison command builds a new window.
void MDIForm1::closeComparison() {
    if (m_comparison)
        m_comparison->close();
    m_comparison = nullptr;
}

// An open comparison is only activated and raised; a new one is built from the current list.
void MDIForm1::mnuCalcolacomfronta() {
    const int t = m_state.calc.calcType;
    if (!m_comparison) {
        // There is nothing to compare without a record table, a breakdown or totals type, or at
        // least one listed row.
        if (!recordTable() || !(isBreakdown(t) || isTotals(t)) ||
            recordTable()->model()->rowCount() == 0)
            return;
        // The form gets a text copy of the listed rows, the calculation type and its description;
        // the subwindow takes its title from the form.
        auto* form = new Form2(*this, chartSource().rows, t, m_state.calc.calcDescription);
        QMdiSubWindow* w = mdiArea()->addSubWindow(form);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->setObjectName(QStringLiteral("Form2Window"));
        w->setWindowTitle(form->windowTitle());
        w->setWindowIcon(kit::widgets::toolbarIcon(QStringLiteral("comfronta")));
        // Remembered so that a second command raises this window instead of opening another.
        m_comparison = w;
        w->showMaximized();
    }
    mdiArea()->setActiveSubWindow(m_comparison);
    m_comparison->raise();
}

QMdiSubWindow* MDIForm1::barChart() const {
    return m_barChart;
}

QMdiSubWindow* MDIForm1::pieChart() const {
    return m_pieChart;
}

// Called by showView once a list is shown: it resets the status percentages, closes every report
// window and then, unless suppressed, opens the results dialog modally.
void MDIForm1::afterCalculation() {
    // The figures of the status bar, until the results window works them out again.
    const Percentages shown =
        statusPercentages(m_state.calc.listedIncome, m_state.calc.listedExpense);
    m_state.calc.expensePercent = shown.expensePercent;
    m_state.calc.restPercent = shown.restPercent;
    // They delete themselves later; the next opening builds new ones at once.
    for (QPointer<QMdiSubWindow>* chart : {&m_barChart, &m_pieChart}) {
        if (*chart)
            (*chart)->close();
        *chart = nullptr;
    }
    closeComparison();
    if (m_results)
        m_results->close();
    m_results = nullptr;
    // No results dialog when it is suppressed, not wanted after a calculation, or when the table
    // lists nothing.
    if (m_state.suppressInfoWindow || !m_state.showResultsAfterCalc || !recordTable() ||
        recordTable()->model()->rowCount() == 0)
        return;
    // Modal and on the stack, unlike the one from mnuMedia, so m_results stays null while it is
    // open.
    DialRisultati results(*this, statusBar2()->text(1), statusBar2()->picture(1), this);
    windows().execModal(results);
}

// Opens the results window without blocking; nothing happens while an edit is pending or when the
// file has no records.
void MDIForm1::mnuMedia() {
    if (m_state.editPending() || m_state.recordCount() == 0)
        return;
    // A results window that is already open is closed first, so this command keeps only one of
    // them open.
    if (m_results)
        m_results->close();
    m_results = nullptr;
    auto* results = new DialRisultati(*this, statusBar2()->text(1), statusBar2()->picture(1), this);
    results->setAttribute(Qt::WA_DeleteOnClose);
    m_results = results;
    results->show();
    results->raise();
    results->activateWindow();
}

// The modal ranking of the listed rows, with the same conditions as the comparison.
void MDIForm1::mnuCalcolaClassificaEntrate() {
    const int t = m_state.calc.calcType;
    if (!recordTable() || !(isBreakdown(t) || isTotals(t)) ||
        recordTable()->model()->rowCount() == 0)
        return;
    DialClassifica ranking(*this, chartSource().rows, m_state.calc.calcDescription, this);
    windows().execModal(ranking);
}

// A snapshot of the current calculation type, listed totals and percentages, plus the table rows;
// with no record table the rows stay empty.
ChartSource MDIForm1::chartSource() const {
    ChartSource source;
    source.calcType = m_state.calc.calcType;
    source.listedIncome = m_state.calc.listedIncome;
    source.listedExpense = m_state.calc.listedExpense;
    source.listed = {m_state.calc.expensePercent, m_state.calc.restPercent};
    if (!recordTable())
        return source;
    const RecordTableModel* model = recordTable()->model();
    // Every column of every row, as the text the model shows for that cell.
    source.rows.reserve(std::size_t(model->rowCount()));
    for (int r = 0; r < model->rowCount(); ++r) {
        TextRow row;
        for (int c = 0; c < RecordTableModel::ColumnCount; ++c)
            row[std::size_t(c)] = model->cellText(r, c);
        source.rows.push_back(std::move(row));
    }
    return source;
}

// Adds chart as a maximised MDI subwindow that deletes itself when closed, and stores it in
// window, which refers to the caller's member.
void MDIForm1::showChart(QPointer<QMdiSubWindow>& window, QWidget* chart, const QString& kind,
                         const QString& iconKey) {
    QMdiSubWindow* w = mdiArea()->addSubWindow(chart);
    w->setAttribute(Qt::WA_DeleteOnClose);
    // The subwindow's name is the chart's own name plus "Window".
    w->setObjectName(chart->objectName() + QStringLiteral("Window"));
    // For a database path conti.db and kind "Grafico a barre" the title is "conti.db - (Grafico a
    // barre)".
    w->setWindowTitle(m_state.currentDatabasePath + QStringLiteral(" - (") + kind +
                      QStringLiteral(")"));
    w->setWindowIcon(kit::widgets::toolbarIcon(iconKey));
    window = w;
    w->showMaximized();
}

void MDIForm1::mnuVisualizzaGrafico() {
    const int t = m_state.calc.calcType;
    // A chart is built only when none is open; it needs a breakdown or totals type but, unlike the
    // comparison, no listed row.
    if (!m_barChart) {
        if (!recordTable() || !(isBreakdown(t) || isTotals(t)))
            return;
        showChart(m_barChart, new GraficoBarre(chartSource()), QStringLiteral("Grafico a barre"),
                  QStringLiteral("grafico"));
    } else if (auto* chart = qobject_cast<GraficoBarre*>(m_barChart->widget())) {
        chart->scrollToTop();
    }
    mdiArea()->setActiveSubWindow(m_barChart);
    m_barChart->raise();
}

void MDIForm1::mnuVisualizzaGraficoTorta() {
    const int t = m_state.calc.calcType;
    if (!m_pieChart) {
        if (!recordTable() || !(isBreakdown(t) || isTotals(t)))
            return;
        // The pie chart also takes the legend colours kept in the state.
        showChart(m_pieChart, new GraficoTorta(chartSource(), m_state.legendColours),
                  QStringLiteral("Grafico a torta"), QStringLiteral("graficotorta"));
    } else if (auto* chart = qobject_cast<GraficoTorta*>(m_pieChart->widget())) {
        chart->scrollToTop();
    }
    mdiArea()->setActiveSubWindow(m_pieChart);
    m_pieChart->raise();
}

} // namespace spesario
