/*
 * Lists the current calculation's rows through a RecordTableModel and, when a row is clicked or
 * activated, moves the ledger's general table to that row's record so the frame and the record
 * editor show it. Clicks are ignored while the editor adds or modifies a general record, and
 * selection also waits while editPending() holds. Activation selects and then opens the editor.
 * unloaded() empties the model because its rows point into the closing file's records.
 */
#include "form1.h"

#include "edita.h"
#include "ledgerframe.h"
#include "ledgerstate.h"

#include "calc/recordtablemodel.h"
#include "calc/selezionarecord.h"
#include "ui/statuspanels.h"
#include "ui/windowservice.h"

#include <QVBoxLayout>

namespace spesario {

Form1::Form1(LedgerFrame& frame)
    : RecordListWindow(frame, QStringLiteral("Form1"), QStringLiteral("ListView1"),
                       QStringLiteral("Tabella record"), kColumns),
      m_frame(frame), m_model(new RecordTableModel(this)) {
    // Only the left margin is kept, 20 twips wide.
    layout()->setContentsMargins(kit::ui::twipsToPixels(20, this), 0, 0, 0);
    setModel(m_model);
}

Form1::~Form1() = default;

// The rows live in the records of the file about to close.
void Form1::unloaded() {
    m_model->clear();
}

void Form1::rowClicked(int row) {
    const LedgerState& st = m_frame.state();
    if (st.editorAdding || st.editorModifying)
        return;
    SelezionaRecord(row);
}

void Form1::rowActivated(int row) {
    const LedgerState& st = m_frame.state();
    // An empty list opens no editor.
    if (m_model->rowCount() == 0 || st.editorAdding || st.editorModifying)
        return;
    SelezionaRecord(row);
    m_frame.openEditor();
}

void Form1::SelezionaRecord(int row) {
    LedgerState& st = m_frame.state();
    if (!st.ledger || st.editPending())
        return;
    const kit::Result<bool> found = findAndShowRecord(row);
    if (!found)
        m_frame.windows().message(found.error().message, kit::ui::Icon::Exclamation);
    else if (!*found)
        m_frame.windows().message(
            QStringLiteral("Il record selezionato è stato modificato o eliminato."),
            kit::ui::Icon::Information);
}

// False when the row's record is gone or changed; then the last record stays shown, as after
// a search that ran through the whole table. The hourglass is over before any message.
kit::Result<bool> Form1::findAndShowRecord(int row) {
    LedgerState& st = m_frame.state();
    // The busy pointer ends when this function returns, before SelezionaRecord shows any message.
    kit::ui::BusyPointer busy(m_frame.windows());
    kit::db::Table& generale = *st.ledger->generale;
    // For calcType 11 and above, a model not showing records, or a row past the end, the first
    // record is shown (number 1, or 0 for an empty table). The result is true, so no message
    // follows.
    if (st.calc.calcType >= 11 || !m_model->showsRecords() || row >= m_model->rowCount()) {
        if (generale.recordCount() > 0) {
            if (kit::Status s = generale.moveFirst(); !s)
                return s.error();
        }
        st.currentRecordNumber = generale.recordCount() > 0 ? 1 : 0;
        m_frame.showRecordNumber();
        if (Edita* e = m_frame.editor())
            e->showRow(false);
        return true;
    }

    // The row's slot is looked up in the records list; if it is absent the last record is shown
    // and false is returned.
    const std::optional<std::int64_t> rowId =
        findRecordForRow(st.ledger->records, m_model->rowAt(row).slot);
    if (rowId) {
        if (kit::Status s = generale.moveToRowId(*rowId); !s)
            return s.error();
        // The number is the record's position in the records list, not its row id.
        st.currentRecordNumber = int(st.ledger->records.position(*rowId));
    } else {
        if (kit::Status s = generale.moveLast(); !s)
            return s.error();
        st.currentRecordNumber = int(generale.recordCount());
    }
    m_frame.showRecordNumber();
    if (Edita* e = m_frame.editor())
        e->showRow(false);
    return rowId.has_value();
}

} // namespace spesario
