/*
 * Shows the operations of the last calculation as a list and makes a clicked or activated row the
 * current record of the purchases table. A row is mapped to a table row by findOperationForRow on
 * the model's slot; then the frame's record number and any open editor are updated. While an edit
 * is pending, no row changes the current record.
 */
#include "frmmain.h"

#include "edita.h"
#include "portfolioframe.h"
#include "portfoliostate.h"

#include "portfolio/calc/operationtablemodel.h"
#include "portfolio/calc/selezionarecord.h"
#include "ui/statuspanels.h"
#include "ui/windowservice.h"

#include <QVBoxLayout>

namespace quotella {

frmMain::frmMain(PortfolioFrame& frame)
    : RecordListWindow(frame, QStringLiteral("frmMain"), QStringLiteral("lvListView"),
                       QStringLiteral("Tabella operazioni"), kColumns),
      m_frame(frame), m_model(new OperationTableModel(this)) {
    layout()->setContentsMargins(0, 0, kit::ui::twipsToPixels(140, this), 0);
    setModel(m_model);
}

frmMain::~frmMain() = default;

void frmMain::unloaded() {
    m_model->clear();
}

void frmMain::rowClicked(int row) {
    // SelezionaRecord checks editPending again, along with the portfolio and the row range.
    if (!m_frame.state().editPending())
        SelezionaRecord(row);
}

void frmMain::rowActivated(int row) {
    // Activating a row selects it and opens the editor; an empty list or a pending edit does
    // nothing.
    if (m_model->rowCount() == 0 || m_frame.state().editPending())
        return;
    SelezionaRecord(row);
    m_frame.openEditor();
}

void frmMain::SelezionaRecord(int row) {
    PortfolioState& st = m_frame.state();
    if (!st.portfolio || st.editPending() || row < 0 || row >= m_model->rowCount())
        return;
    kit::ui::WindowService& ws = m_frame.windows();
    const std::optional<std::int64_t> rowId = [&] {
        // The busy pointer lasts only for the search and ends with the lambda.
        kit::ui::BusyPointer busy(ws);
        return findOperationForRow(st.portfolio->operations, m_model->slotAt(row));
    }();
    // No match means the listed operation is no longer in the table as calculated.
    if (!rowId) {
        ws.message(QStringLiteral("Il record selezionato è stato modificato o eliminato."),
                   kit::ui::Icon::Information);
        return;
    }
    if (!kit::ui::succeeded(ws, st.portfolio->acquisti->moveToRowId(*rowId)))
        return;
    st.currentRecordNumber = int(st.portfolio->operations.position(*rowId));
    m_frame.showRecordNumber();
    if (Edita* e = m_frame.editor())
        e->BoxText();
}

} // namespace quotella
