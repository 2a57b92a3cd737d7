/*
 * Implements the test window service. Each question takes the front of its own queue and records
 * what was asked; when the queue is empty it falls back to a cautious answer and logs a line in
 * m_unanswered. Messages are recorded with the busy depth at that moment, so a test can check that
 * no hourglass was showing. Printing writes numbered PDFs into a temporary folder created on the
 * first job. The clock starts at 15/08/2005 10:00, and only setNow moves it.
 */
#include "support/scriptedwindowservice.h"

#include "ui/pageprinter.h"

#include <QDialog>
#include <QPageSize>
#include <QPrinter>

namespace kit::test {

using ui::Answer;
using ui::Buttons;

ScriptedWindowService::ScriptedWindowService(const QString& applicationTitle)
    : m_title(applicationTitle), m_now(QDate(2005, 8, 15), QTime(10, 0)) {}

ScriptedWindowService::~ScriptedWindowService() = default;

bool ScriptedWindowService::allQueuesEmpty() const {
    return m_answers.empty() && m_inputs.empty() && m_files.empty() && m_printerSetups.empty() &&
           m_modals.empty();
}

Answer ScriptedWindowService::message(const QString& text, ui::Icon icon, Buttons buttons,
                                      const QString& title) {
    // The message is recorded before any answer is taken, including plain Ok messages. An empty
    // title is recorded as the application title.
    m_messages.push_back({text, icon, buttons, title.isEmpty() ? m_title : title, m_busyDepth});
    if (!m_answers.empty()) {
        const Answer answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }
    // With nothing queued, an Ok message gets Ok and is not listed. YesNo gets No, and OkCancel
    // and YesNoCancel get Cancel; those three are listed as unanswered.
    switch (buttons) {
    case Buttons::Ok:
        return Answer::Ok;
    case Buttons::YesNo:
        m_unanswered.append(QStringLiteral("message: ") + text);
        return Answer::No;
    case Buttons::OkCancel:
    case Buttons::YesNoCancel:
        break;
    }
    m_unanswered.append(QStringLiteral("message: ") + text);
    return Answer::Cancel;
}

std::optional<QString> ScriptedWindowService::inputBox(const QString& prompt, const QString&,
                                                       const QString&) {
    m_inputPrompts.push_back(prompt);
    if (m_inputs.empty()) {
        m_unanswered.append(QStringLiteral("inputBox: ") + prompt);
        return std::nullopt;
    }
    // A queued nullopt stands for a cancelled box. It is returned like any text and is not listed
    // as unanswered.
    std::optional<QString> text = std::move(m_inputs.front());
    m_inputs.pop_front();
    return text;
}

std::optional<QString> ScriptedWindowService::fileDialog(const ui::FileDialogOptions& options,
                                                         bool save) {
    // The dialog is recorded even when unanswered. The listed line names openFileName or
    // saveFileName, followed by the dialog's title.
    m_fileDialogs.push_back({save, options});
    if (m_files.empty()) {
        m_unanswered.append(
            (save ? QStringLiteral("saveFileName: ") : QStringLiteral("openFileName: ")) +
            options.title);
        return std::nullopt;
    }
    std::optional<QString> path = std::move(m_files.front());
    m_files.pop_front();
    return path;
}

std::optional<QString> ScriptedWindowService::openFileName(const ui::FileDialogOptions& options) {
    return fileDialog(options, false);
}

std::optional<QString> ScriptedWindowService::saveFileName(const ui::FileDialogOptions& options) {
    return fileDialog(options, true);
}

bool ScriptedWindowService::printerSetup() {
    ++m_printerSetupCount;
    if (m_printerSetups.empty()) {
        m_unanswered.append(QStringLiteral("printerSetup"));
        return false;
    }
    const bool accepted = m_printerSetups.front();
    m_printerSetups.pop_front();
    return accepted;
}

std::unique_ptr<ui::PagePrinter> ScriptedWindowService::startPrinting(ui::Orientation orientation,
                                                                      const QString& documentName) {
    // A cancelled print does not count as a job and leaves lastPdfPath pointing at the previous
    // PDF.
    if (m_printingCancelled)
        return nullptr;
    if (!m_printFolder)
        m_printFolder = std::make_unique<QTemporaryDir>();
    ++m_printJobs;
    // Jobs are numbered from 1, so the first writes stampa1.pdf and the second stampa2.pdf.
    // Earlier PDFs stay until the service and its folder are destroyed.
    m_lastPdfPath = m_printFolder->filePath(QStringLiteral("stampa%1.pdf").arg(m_printJobs));
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(m_lastPdfPath);
    printer->setPageSize(QPageSize(m_paper));
    printer->setDocName(documentName);
    return std::make_unique<ui::PagePrinter>(std::move(printer), orientation);
}

void ScriptedWindowService::setBusy(bool busy) {
    // Counts nested calls: every true must be matched by a false before the depth returns to zero.
    m_busyDepth += busy ? 1 : -1;
}

bool ScriptedWindowService::openAddress(const QUrl& url) {
    // An address that ui::isAllowedAddress rejects is neither recorded nor opened.
    if (!ui::isAllowedAddress(url))
        return false;
    m_openedAddresses.push_back(url);
    return true;
}

int ScriptedWindowService::execModal(QDialog& dialog) {
    // The count includes unanswered dialogs, which are rejected without ever being shown.
    ++m_modalCount;
    if (m_modals.empty()) {
        m_unanswered.append(QStringLiteral("execModal: ") + dialog.objectName());
        return QDialog::Rejected;
    }
    // The queued action decides the result code, for example by returning QDialog::Accepted after
    // filling the dialog's fields.
    const std::function<int(QDialog&)> action = std::move(m_modals.front());
    m_modals.pop_front();
    return action(dialog);
}

} // namespace kit::test
