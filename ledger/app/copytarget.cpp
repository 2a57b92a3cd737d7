/*
 * Builds the open dialog for copying into another ledger, and opens the chosen ledger through the
 * kit's copy-target opener, reading it with the frame's ledger key.
 */
#include "copytarget.h"

#include "ledgerframe.h"

#include "widgets/copytarget.h"

namespace spesario {

kit::ui::FileDialogOptions copyIntoOtherDialog() {
    kit::ui::FileDialogOptions dialog;
    dialog.title = QStringLiteral("Copia in altro database");
    dialog.filter = QStringLiteral("Database(*.mdb*)|*.mdb| Tutti i file (*.*)|*.*");
    return dialog;
}

std::unique_ptr<Ledger> openLedgerTarget(LedgerFrame& frame, const QString& path,
                                         const QString& refusedMessage) {
    return kit::widgets::openCopyTarget<Ledger>(
        frame, path, [&frame](const QString& p) { return openLedger(p, frame.ledgerKey()); },
        refusedMessage);
}

} // namespace spesario
