#pragma once

#include "ui/windowservice.h"

#include <QPageSize>
#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace kit::test {

// The window service of the tests: every question takes the next queued answer, every message
// is recorded, the clock stands still and printing goes to a PDF file in a temporary folder.
// A question with nothing queued gets the cautious answer (No, Cancel, cancelled) and is listed
// in unanswered(), so a test can assert that the code asked nothing unexpected.
class ScriptedWindowService : public ui::WindowService {
public:
    struct ShownMessage {
        QString text;
        ui::Icon icon;
        ui::Buttons buttons;
        QString title;
        int busyDepth; // the hourglass must be gone before the user is asked anything
    };
    struct FileDialog {
        bool save;
        ui::FileDialogOptions options;
    };

    explicit ScriptedWindowService(const QString& applicationTitle = QStringLiteral("Spesario"));
    ~ScriptedWindowService() override;

    void queueAnswer(ui::Answer answer) { m_answers.push_back(answer); }
    void queueInput(std::optional<QString> text) { m_inputs.push_back(std::move(text)); }
    void queueFile(std::optional<QString> path) { m_files.push_back(std::move(path)); }
    void queuePrinterSetup(bool accepted) { m_printerSetups.push_back(accepted); }
    void queueModal(std::function<int(QDialog&)> action) { m_modals.push_back(std::move(action)); }
    // True when every queued answer has been used.
    bool allQueuesEmpty() const;

    const std::vector<ShownMessage>& messages() const { return m_messages; }
    void clearMessages() { m_messages.clear(); }
    const std::vector<FileDialog>& fileDialogs() const { return m_fileDialogs; }
    const std::vector<QString>& inputPrompts() const { return m_inputPrompts; }
    // One line per question that found nothing queued, naming the call and its text.
    const QStringList& unanswered() const { return m_unanswered; }
    const std::vector<QUrl>& openedAddresses() const { return m_openedAddresses; }
    int busyDepth() const { return m_busyDepth; }
    int modalCount() const { return m_modalCount; }
    int printerSetupCount() const { return m_printerSetupCount; }

    void setNow(const QDateTime& now) { m_now = now; }
    void setScreenWidthTwips(int twips) { m_screenWidthTwips = twips; }
    // Makes startPrinting() return null, as when the user cancels the PDF file dialog.
    void setPrintingCancelled(bool cancelled) { m_printingCancelled = cancelled; }
    // The paper of later print jobs; A4 unless told.
    void setPaper(QPageSize::PageSizeId paper) { m_paper = paper; }
    // The PDF of the last startPrinting(); complete once its printer has ended the document.
    QString lastPdfPath() const { return m_lastPdfPath; }
    int printJobCount() const { return m_printJobs; }

    QString applicationTitle() const override { return m_title; }
    void setParentWindow(QWidget* parent) override { m_parent = parent; }
    QWidget* parentWindow() const { return m_parent; }

    ui::Answer message(const QString& text, ui::Icon icon = ui::Icon::None,
                       ui::Buttons buttons = ui::Buttons::Ok, const QString& title = {}) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title = {},
                                    const QString& defaultText = {}) override;
    std::optional<QString> openFileName(const ui::FileDialogOptions& options) override;
    std::optional<QString> saveFileName(const ui::FileDialogOptions& options) override;
    bool printerSetup() override;
    std::unique_ptr<ui::PagePrinter> startPrinting(ui::Orientation orientation,
                                                   const QString& documentName) override;
    void setBusy(bool busy) override;
    void setClipboardText(const QString& text) override { m_clipboard = text; }
    QString clipboardText() const override { return m_clipboard; }
    bool openAddress(const QUrl& url) override;
    int screenWidthTwips() const override { return m_screenWidthTwips; }
    QDate today() const override { return m_now.date(); }
    QDateTime now() const override { return m_now; }
    int execModal(QDialog& dialog) override;

private:
    std::optional<QString> fileDialog(const ui::FileDialogOptions& options, bool save);

    QString m_title;
    QWidget* m_parent = nullptr;
    std::deque<ui::Answer> m_answers;
    std::deque<std::optional<QString>> m_inputs;
    std::deque<std::optional<QString>> m_files;
    std::deque<bool> m_printerSetups;
    std::deque<std::function<int(QDialog&)>> m_modals;
    std::vector<ShownMessage> m_messages;
    std::vector<FileDialog> m_fileDialogs;
    std::vector<QString> m_inputPrompts;
    QStringList m_unanswered;
    std::vector<QUrl> m_openedAddresses;
    int m_busyDepth = 0;
    int m_modalCount = 0;
    int m_printerSetupCount = 0;
    QDateTime m_now;
    int m_screenWidthTwips = 19200;
    QString m_clipboard;
    bool m_printingCancelled = false;
    QPageSize::PageSizeId m_paper = QPageSize::A4;
    std::unique_ptr<QTemporaryDir> m_printFolder;
    QString m_lastPdfPath;
    int m_printJobs = 0;
};

} // namespace kit::test
