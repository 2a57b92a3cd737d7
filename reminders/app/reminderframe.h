#pragma once

class QWidget;

namespace kit::ui {
class WindowService;
}

namespace scadella {

class DialScadenze;
class Edita;
struct ReminderState;

// What the reminder program's windows may ask of the main window. A window gets this, the
// program's state and the window service, and reaches nothing else of the main window.
class ReminderFrame {
public:
    virtual ~ReminderFrame() = default;

    virtual ReminderState& state() = 0;
    virtual kit::ui::WindowService& windows() = 0;

    // deadlinePosition, and the record count, in the main status bar and the editor's.
    virtual void showDeadlinePosition() = 0;
    virtual void showDeadlineCount() = 0;
    // Refills the deadline list; the cursor goes to the first deadline.
    virtual void CaricaTabella() = 0;
    // The main window's commands without deadlines, and with them.
    virtual void zeroRecord() = 0;
    virtual void pulsantiNormali() = 0;

    // The two passes of a check on state().checkDate: dueCount, and the cursor moved on from
    // the first deadline to the first due one, with deadlinePosition; false when none is due.
    virtual bool findDue() = 0;

    // The deadline editor while it is open, and opening it (shown, owned by owner).
    virtual Edita* editor() const = 0;
    virtual Edita* openEditor(QWidget* owner) = 0;
    // The due-deadline window while it exists.
    virtual DialScadenze* dueWindow() const = 0;
    // The main window's icon: the normal one, or the other one of the blinking.
    virtual void setAlertIcon(bool alert) = 0;
    virtual void activateMain() = 0;
};

} // namespace scadella
