/*
 * Copies the records listed in the record table into another ledger file, either an existing one
 * or one created on the spot, and also opens the DialScadella window. Both copy commands refuse
 * while the editor is open or the table lists nothing. They then ask for a path and open or create
 * the target ledger. Finally they pass the stored fields of the listed rows to copyRecords through
 * kit::widgets::runCopy, which supplies the progress callback. The copy into an existing file
 * matches articles exactly, and the copy into a new file ignores case.
 */
#include "mdiform1.h"

#include "copytarget.h"
#include "dialscadella.h"
#include "form1.h"

#include "calc/recordtablemodel.h"
#include "widgets/copyrunner.h"
#include "widgets/copytarget.h"

namespace spesario {

using kit::widgets::CopyInto;
using kit::widgets::CopyRun;

void MDIForm1::mnuStrumScadella() {
    // Without an open ledger the window has nothing to show.
    if (!m_state.ledger)
        return;
    // The window is made once and kept in m_dialScadella, so later calls only maximise it and
    // bring it forward again; when it emits left, the main frame takes the focus back.
    if (!m_dialScadella) {
        m_dialScadella = new DialScadella(*this, this);
        connect(m_dialScadella, &DialScadella::left, this, [this] {
            activateWindow();
            raise();
        });
    }
    m_dialScadella->showMaximized();
    m_dialScadella->raise();
    m_dialScadella->activateWindow();
}

DialScadella* MDIForm1::shoppingWindow() const {
    return m_dialScadella;
}

kit::db::EngineKey MDIForm1::ledgerKey() const {
    // The same derived key is handed to createLedger when mnuCopiaNuovo makes a new target, so the
    // new file uses the open file's engine.
    return ledgerEngineKey(files().engineKey());
}

bool MDIForm1::recordsListed() const {
    const RecordTableModel* model = recordTable() ? recordTable()->model() : nullptr;
    // No table, no model, a model not showing records or zero rows all count as nothing listed.
    return model && model->showsRecords() && model->rowCount() > 0;
}

// The stored values of the listed records, in list order: the copies keep four decimals and
// full dates, whatever the list shows.
std::vector<RecordFields> MDIForm1::listedRecords() const {
    std::vector<RecordFields> rows;
    const RecordTableModel* model = recordTable() ? recordTable()->model() : nullptr;
    // Nothing is returned when the model is missing or not showing records, so a copy from that
    // state copies zero rows.
    if (!model || !model->showsRecords())
        return rows;
    rows.reserve(std::size_t(model->rowCount()));
    for (int i = 0; i < model->rowCount(); ++i)
        rows.push_back(model->records()->fields(model->rowAt(i).slot));
    return rows;
}

bool MDIForm1::copyListedInto(Ledger& target, const CopyRun& run, ArticleMatch articles) {
    // The rows are collected before the copy starts and the lambda captures them by reference;
    // runCopy calls it with a progress callback and returns whether it succeeded.
    const std::vector<RecordFields> rows = listedRecords();
    return kit::widgets::runCopy(windows(), this, *target.db, run,
                                 [&](const std::function<void(int)>& progress) {
                                     return copyRecords(target, rows, articles, progress);
                                 });
}

void MDIForm1::mnuCopia() {
    if (m_state.editorOpen || !recordsListed())
        return;
    const std::optional<QString> path = kit::widgets::chooseCopyTarget(
        windows(), m_state, copyIntoOtherDialog(), CopyInto::ExistingFile);
    if (!path)
        return;
    // A refusal message naming the path is prepared for openLedgerTarget; a null target means
    // nothing is copied.
    std::unique_ptr<Ledger> target = openLedgerTarget(
        *this, *path,
        kit::widgets::FileCommands::refusedMessage(*path, QStringLiteral("Spesario")));
    if (target)
        copyListedInto(*target,
                       {*path, QStringLiteral("I record sono stati copiati nel database:")},
                       ArticleMatch::Exact);
}

void MDIForm1::mnuCopiaNuovo() {
    if (m_state.editorOpen || !recordsListed())
        return;
    kit::ui::FileDialogOptions dialog;
    dialog.title = QStringLiteral("Copia in nuovo database");
    dialog.filter = QStringLiteral("Database (*.mdb*)|*.mdb|Tutti i file(*.*)|*.*");
    const std::optional<QString> path =
        kit::widgets::chooseCopyTarget(windows(), m_state, dialog, CopyInto::NewFile);
    if (!path)
        return;
    // The new file is made through the callback with ledgerKey(); if creation fails the target is
    // null and no copy runs.
    std::unique_ptr<Ledger> target = kit::widgets::createCopyTarget<Ledger>(
        windows(), *path, [this](const QString& p) { return createLedger(p, ledgerKey()); });
    if (target)
        copyListedInto(
            *target,
            {*path, QStringLiteral("I record sono stati copiati nel nuovo database:"), true},
            ArticleMatch::IgnoringCase);
}

} // namespace spesario
