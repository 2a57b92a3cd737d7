#include "mdiform1.h"

#include "form1.h"
#include "stampatabella.h"

#include "calc/recordtablemodel.h"
#include "core/numbers.h"
#include "ui/pageprinter.h"
#include "ui/statuspanels.h"
#include "ui/windowservice.h"

namespace spesario {

// Prints what the record table lists, with a title if the user wants one.
void MDIForm1::mnuFileStampa() {
    if (m_state.editorOpen || !recordTable() || recordTable()->model()->rowCount() == 0)
        return;
    std::optional<QString> title;
    switch (windows().message(QStringLiteral("Vuoi aggiungere un titolo alla stampa?"),
                              kit::ui::Icon::Question, kit::ui::Buttons::YesNoCancel,
                              QStringLiteral("Titolo della stampa"))) {
    case kit::ui::Answer::Yes:
        // Cancelling the input box gives an empty title, which is still a title.
        title = windows()
                    .inputBox(QStringLiteral(" Inserire il titolo della stampa"),
                              QStringLiteral("Titolo"))
                    .value_or(QString());
        break;
    case kit::ui::Answer::No:
        break;
    default:
        return;
    }

    std::unique_ptr<kit::ui::PagePrinter> printer =
        windows().startPrinting(kit::ui::Orientation::Landscape, windowTitle());
    if (!printer)
        return;
    const RecordTableModel* model = recordTable()->model();
    TablePrintout table;
    table.applicationTitle = windows().applicationTitle();
    table.calcDescription = m_state.calc.calcDescription;
    table.listedIncome = kit::formatAmount(m_state.calc.listedIncome);
    table.listedExpense = kit::formatAmount(m_state.calc.listedExpense);
    table.listedBalance = kit::formatAmount(m_state.calc.listedBalance);
    table.expensePercent = m_statusBar1->text(5);
    table.restPercent = m_statusBar1->text(8);
    table.rowCount = model->rowCount();
    table.cell = [model](int row, int column) { return model->cellText(row, column); };
    kit::Status printed = [&] {
        kit::ui::BusyPointer busy(windows());
        return printRecordTable(*printer, table, title);
    }();
    if (!printed)
        windows().message(printed.error().message, kit::ui::Icon::Exclamation);
}

void MDIForm1::mnuFileImpostaStampante() {
    kit::ui::printerSetupThenPrint(windows(), [this] { mnuFileStampa(); });
}

} // namespace spesario
