#pragma once

#include "records/ledgerfile.h"

#include "ui/windowservice.h"

#include <QString>

#include <memory>

namespace spesario {

class LedgerFrame;

// The open dialog of the copies into another ledger, of records and of catalogue entries alike.
kit::ui::FileDialogOptions copyIntoOtherDialog();

// Opens the ledger at path to copy into, as the kit opens a copy's target: refused with
// refusedMessage and the cause, or at the target's password. Null when refused; nothing has been
// written.
std::unique_ptr<Ledger> openLedgerTarget(LedgerFrame& frame, const QString& path,
                                         const QString& refusedMessage);

} // namespace spesario
