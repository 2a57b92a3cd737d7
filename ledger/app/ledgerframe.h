#pragma once

class QMenu;

namespace kit {
class SettingsStore;
namespace ui {
class WindowService;
}
} // namespace kit

namespace spesario {

class Edita;
struct LedgerState;

// What the ledger's windows may ask of the frame. A window gets this, the program's state and
// the window service, and reaches nothing else of the frame.
class LedgerFrame {
public:
    virtual ~LedgerFrame() = default;

    virtual LedgerState& state() = 0;
    virtual kit::ui::WindowService& windows() = 0;
    virtual kit::SettingsStore& settings() = 0;

    // currentRecordNumber and the record count, in the frame's status bar and the editor's.
    virtual void showRecordNumber() = 0;
    virtual void showRecordCount() = 0;
    // Opens the record editor on the current record (mnuEdita).
    virtual void openEditor() = 0;
    // The record editor while it is open.
    virtual Edita* editor() const = 0;
    // The "&Record" menu, which the record table pops up.
    virtual QMenu* recordMenu() const = 0;
    // Closes the file as the File menu's Close does; false when the record editor kept a
    // record whose write failed, and the file stays open.
    virtual bool closeFile() = 0;
};

} // namespace spesario
