#pragma once

#include "ui/windowservice.h"

#include <QPointer>
#include <QStringList>

class QPrinter;

namespace kit::ui {

// The file name a save dialog proposes for a document: path separators and control characters
// become "-".
QString proposedFileName(const QString& documentName);

// The window service of the running programs: real dialogs, the system's printer and clipboard.
class QtWindowService : public WindowService {
public:
    explicit QtWindowService(const QString& applicationTitle);
    ~QtWindowService() override;

    QString applicationTitle() const override { return m_title; }
    void setParentWindow(QWidget* parent) override { m_parent = parent; }

    Answer message(const QString& text, Icon icon = Icon::None, Buttons buttons = Buttons::Ok,
                   const QString& title = {}) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title = {},
                                    const QString& defaultText = {}) override;
    std::optional<QString> openFileName(const FileDialogOptions& options) override;
    std::optional<QString> saveFileName(const FileDialogOptions& options) override;

    bool printerSetup() override;
    std::unique_ptr<PagePrinter> startPrinting(Orientation orientation,
                                               const QString& documentName) override;

    void setBusy(bool busy) override;
    void setClipboardText(const QString& text) override;
    QString clipboardText() const override;
    bool openAddress(const QUrl& url) override;
    int screenWidthTwips() const override;
    QDate today() const override;
    QDateTime now() const override;

    int execModal(QDialog& dialog) override;

private:
    QWidget* parentWindow() const;
    std::optional<QString> fileDialog(const FileDialogOptions& options, bool save);

    QString m_title;
    QPointer<QWidget> m_parent;
    int m_busyDepth = 0;
    // The printer chosen in the set-up dialog; printing follows it from then on.
    std::unique_ptr<QPrinter> m_chosenPrinter;
};

// Converts a "Description|*.ext|Description 2|*.a;*.b" filter to QFileDialog's name filters.
// Each description is kept as the user sees it; the patterns follow in brackets for Qt to read
// (the dialog hides them), and "*.*" becomes "*" so that names without a dot are listed too.
QStringList qtNameFilters(const QString& filter);

// The folder a file dialog opens in: that of initialPath when it still exists, else the user's
// documents folder, or the home folder when there is none.
QString startingFolder(const QString& initialPath);

} // namespace kit::ui
