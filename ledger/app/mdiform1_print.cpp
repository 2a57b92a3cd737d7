/*
 * Prints the rows of the record table in seven columns with a totals line, and lets the printer be
 * set up before printing. Cell text comes from the table model and the amounts from the
 * calculation state. The two percentages are read back from status bar panels 5 and 8, so they are
 * whatever the status bar last showed.
 */
#include "mdiform1.h"

#include "form1.h"

#include "calc/recordtablemodel.h"
#include "core/numbers.h"
#include "ui/pageprinter.h"
#include "ui/statuspanels.h"
#include "ui/tableprinter.h"
#include "ui/windowservice.h"

namespace spesario {

namespace {

// The most characters of a description that are printed.
constexpr int kPrintedDescription = 65;

// The record table's seven columns; the description has room until the Entrata column, and
// the last head is written in lower case after the first page.
std::vector<kit::ui::TableColumn> recordColumns() {
    // Each column starts with zero cut and fit width; only the description column sets them
    // afterwards.
    const auto column = [](double x, const char* head, const char* laterHead = "") {
        return kit::ui::TableColumn{x, QString::fromLatin1(head), QString::fromLatin1(laterHead), 0,
                                    0};
    };
    std::vector<kit::ui::TableColumn> columns = {column(150, "Data"),
                                                 column(1600, "Categoria"),
                                                 column(3800, "Articolo"),
                                                 column(6000, "Descrizione"),
                                                 column(11000, "Entrata"),
                                                 column(12600, "Uscita"),
                                                 column(14200, "Saldo", "saldo")};
    columns[3].cut = kPrintedDescription;
    // 11000 - 6000 - 100 = 4900: the description may run to the Entrata column's edge, less a gap
    // of 100.
    columns[3].fitWidth = 11000 - 6000 - 100;
    return columns;
}

} // namespace

// Prints what the record table lists, with a title if the user wants one.
void MDIForm1::mnuFileStampa() {
    // Nothing is printed while the editor is open or when the table is missing or empty.
    if (m_state.editorOpen || !recordTable() || recordTable()->model()->rowCount() == 0)
        return;
    const RecordTableModel* model = recordTable()->model();
    // Every value the totals line prints is prepared before printing starts.
    const QString income = kit::formatAmount(m_state.calc.listedIncome);
    const QString expense = kit::formatAmount(m_state.calc.listedExpense);
    const QString balance = kit::formatAmount(m_state.calc.listedBalance);
    const QString expensePercent = m_statusBar1->text(5);
    const QString restPercent = m_statusBar1->text(8);

    kit::ui::TablePrintout table;
    // The head line is the application title, then " - Calcolo ", then the calculation description
    // in lower case.
    table.headLine = windows().applicationTitle() + QStringLiteral(" - Calcolo ") +
                     m_state.calc.calcDescription.toLower();
    table.columns = recordColumns();
    table.rowCount = model->rowCount();
    table.cell = [model](int row, int column) { return model->cellText(row, column); };
    // The totals lambda captures these locals by reference, which holds because printTable runs
    // within this call; the three totals share one line at x 800, 5400 and 10000.
    table.totals = [&](kit::ui::PagePrinter& p, double y) {
        p.printAt(800, y, QStringLiteral("Totale entrate = ") + income);
        p.printAt(5400, y,
                  QStringLiteral("Totale uscite = ") + expense + QStringLiteral("   (") +
                      expensePercent + u')');
        p.printAt(10000, y,
                  QStringLiteral("Resto entrate = ") + balance + QStringLiteral("   (") +
                      restPercent + u')');
    };
    (void)kit::ui::printTable(windows(), table, windowTitle());
}

void MDIForm1::mnuFileImpostaStampante() {
    // Printing after setup goes through mnuFileStampa, so the same checks for the editor and an
    // empty table apply.
    kit::ui::printerSetupThenPrint(windows(), [this] { mnuFileStampa(); });
}

} // namespace spesario
