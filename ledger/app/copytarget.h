#pragma once

#include "records/ledgerfile.h"

#include <QString>

#include <functional>
#include <memory>

namespace kit::db {
class Table;
}

namespace spesario {

class LedgerFrame;

// Asks for the user password of a ledger that data is copied into, given the cursor on that
// ledger's TabellaLogin; true lets the copy go on.
using TargetPasswordCheck = std::function<bool(kit::db::Table& targetLogin)>;

// Whether two names are the same file (through links and relative folders).
bool sameFile(const QString& a, const QString& b);

// Opens the ledger at path to copy into: a file that cannot be used is refused with
// refusedMessage and the cause; a target with a password must pass the frame's check, and a
// refusal ends the copy without a word. Null when refused; nothing has been written.
std::unique_ptr<Ledger> openCopyTarget(LedgerFrame& frame, const QString& path,
                                       const QString& refusedMessage);

} // namespace spesario
