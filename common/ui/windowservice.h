#pragma once

#include "core/result.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QDialog;
class QWidget;

namespace kit {
class SettingsStore;
}

namespace kit::ui {

enum class Icon { None, Information, Exclamation, Question, Critical };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };
enum class Orientation { Portrait = 1, Landscape = 2 };

struct FileDialogOptions {
    QString title;
    QString filter;        // "Descrizione (*.ext)|*.ext|Tutti i file (*.*)|*.*"
    QString initialPath;   // a folder or a file name
    QString fileName;      // proposed name, may be empty
    QString defaultSuffix; // added to a typed name that has none ("mdb"), may be empty
};

class PagePrinter;

// Every conversation with the user goes through this object, so tests can answer it.
class WindowService {
public:
    virtual ~WindowService() = default;

    // The title of message boxes that give none.
    virtual QString applicationTitle() const = 0;
    // The window that owns dialogs (may be null).
    virtual void setParentWindow(QWidget* parent) = 0;

    virtual Answer message(const QString& text, Icon icon = Icon::None,
                           Buttons buttons = Buttons::Ok, const QString& title = {}) = 0;
    // nullopt when cancelled.
    virtual std::optional<QString> inputBox(const QString& prompt, const QString& title = {},
                                            const QString& defaultText = {}) = 0;
    // nullopt when cancelled.
    virtual std::optional<QString> openFileName(const FileDialogOptions& options) = 0;
    virtual std::optional<QString> saveFileName(const FileDialogOptions& options) = 0;

    // Printer set-up dialog; false when cancelled.
    virtual bool printerSetup() = 0;
    // A page printer on the chosen printer, or on a PDF file the user chooses when the system
    // has no printer; null when the user cancels.
    virtual std::unique_ptr<PagePrinter> startPrinting(Orientation orientation,
                                                       const QString& documentName) = 0;

    virtual void setBusy(bool busy) = 0; // hourglass pointer
    virtual void setClipboardText(const QString& text) = 0;
    virtual QString clipboardText() const = 0;
    // Only https:, mailto: and file: addresses are opened.
    virtual bool openAddress(const QUrl& url) = 0;
    virtual int screenWidthTwips() const = 0;
    virtual QDate today() const = 0;
    virtual QDateTime now() const = 0;

    // Shows one of our own modal windows and returns its QDialog result.
    virtual int execModal(QDialog& dialog) = 0;
};

// The hourglass for the life of a scope.
class BusyPointer {
public:
    explicit BusyPointer(WindowService& ws) : m_ws(ws) { m_ws.setBusy(true); }
    ~BusyPointer() { m_ws.setBusy(false); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    WindowService& m_ws;
};

bool isAllowedAddress(const QUrl& url);

// The printer set-up command of every window that prints: the dialog, then, unless the user
// cancelled it, the window's own print on the printer chosen there.
void printerSetupThenPrint(WindowService& ws, const std::function<void()>& print);

// Tells the user that the settings could not be written, and into which file.
void reportSettingsNotSaved(WindowService& ws, const SettingsStore& settings);
// Writes the settings to their file, telling the user when it fails; false then.
bool syncSettings(WindowService& ws, SettingsStore& settings);

// Tells the user about a step that failed (a cursor move, a write); true when it succeeded.
// Windows pass such steps through here so that no failure goes unsaid.
bool succeeded(WindowService& ws, const Status& status);

} // namespace kit::ui
