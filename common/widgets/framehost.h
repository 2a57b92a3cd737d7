#pragma once

#include <functional>

class QMenu;

namespace kit {
class SettingsStore;
namespace db {
class Table;
}
namespace ui {
class WindowService;
}
} // namespace kit

namespace kit::widgets {

// Asks for the user password of a file that data is copied into, given the cursor on that file's
// TabellaLogin; true lets the copy go on.
using TargetPasswordCheck = std::function<bool(db::Table& targetLogin)>;

// What a program's windows may ask of its frame, whatever the program. A program's own frame
// interface adds its state and its editor; a window reaches nothing else of the frame.
class FrameHost {
public:
    virtual ~FrameHost() = default;

    virtual ui::WindowService& windows() = 0;
    virtual SettingsStore& settings() = 0;

    // currentRecordNumber and the record count, in the frame's status bar and the editor's.
    virtual void showRecordNumber() = 0;
    virtual void showRecordCount() = 0;
    // Opens the record editor on the current record.
    virtual void openEditor() = 0;
    // The "&Record" menu, which the record table pops up.
    virtual QMenu* recordMenu() const = 0;
    // Closes the file as the File menu's Close does; false when the record editor kept a
    // record whose write failed, and the file stays open.
    virtual bool closeFile() = 0;
    // Asks for the user password of a file that data is about to be copied into, with
    // loginTargetIsCopy set for the time of the question; false refuses the copy.
    virtual bool checkTargetPassword(db::Table& targetLogin) = 0;
};

} // namespace kit::widgets
