#pragma once

class QMenu;

namespace kit {
class SettingsStore;
namespace ui {
class WindowService;
}
} // namespace kit

namespace quotella {

class Edita;
struct PortfolioState;

// What the portfolio's windows may ask of the frame. A window gets this, the program's state and
// the window service, and reaches nothing else of the frame.
class PortfolioFrame {
public:
    virtual ~PortfolioFrame() = default;

    virtual PortfolioState& state() = 0;
    virtual kit::ui::WindowService& windows() = 0;
    virtual kit::SettingsStore& settings() = 0;

    // currentRecordNumber and the number of operations, in the frame's status bar and the
    // editor's.
    virtual void showRecordNumber() = 0;
    virtual void showRecordCount() = 0;
    // Opens the operation editor on the current operation (mnuEditModifica).
    virtual void openEditor() = 0;
    // The operation editor while it is open.
    virtual Edita* editor() const = 0;
    // The "&Record" menu, which the record table pops up.
    virtual QMenu* recordMenu() const = 0;
    // Closes the file as the File menu's Close does; false when the editor kept an operation
    // whose write failed, and the file stays open.
    virtual bool closeFile() = 0;
    // The values of today of the known shares, for the user to bring up to date.
    virtual void openTodayValues() = 0;
};

} // namespace quotella
