#pragma once

#include "widgets/framehost.h"

#include "db/database.h"

namespace spesario {

class Edita;
struct LedgerState;

// What the ledger's windows may ask of the frame: the kit's frame services, the program's state
// and the record editor. A window reaches nothing else of the frame.
class LedgerFrame : public virtual kit::widgets::FrameHost {
public:
    virtual LedgerState& state() = 0;
    // The record editor while it is open.
    virtual Edita* editor() const = 0;
    // The engine key ledger files are opened with.
    virtual kit::db::EngineKey ledgerKey() const = 0;
};

} // namespace spesario
