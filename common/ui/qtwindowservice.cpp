/*
 * Implements the window service with Qt widgets: message boxes, input and file dialogs, printer
 * choice and print start, the busy pointer, the clipboard, opening addresses and the screen width.
 * The busy pointer is a count of stacked override cursors. Each dialog method holds a
 * NormalPointer that pops all of them while the user answers and pushes them back afterwards.
 * printerSetup keeps the printer chosen in the dialog, and startPrinting copies its settings into
 * a fresh printer for each job. Without a choice it uses the system's default printer or the first
 * available one, and when there is none it asks for a PDF file.
 */
#include "ui/qtwindowservice.h"

#include "ui/pageprinter.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QStandardPaths>

namespace kit::ui {

namespace {

QMessageBox::Icon toQtIcon(Icon icon) {
    switch (icon) {
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Exclamation:
        return QMessageBox::Warning;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::None:
        break;
    }
    // Icon::None, and any value outside the enum, give no icon.
    return QMessageBox::NoIcon;
}

// The answer when the box is closed without a button: what Escape means for that set.
Answer closedAnswer(Buttons buttons) {
    // Each answer matches the escape button that addButtons sets for the same set of buttons.
    switch (buttons) {
    case Buttons::Ok:
        return Answer::Ok;
    case Buttons::YesNo:
        return Answer::No;
    case Buttons::OkCancel:
    case Buttons::YesNoCancel:
        break;
    }
    return Answer::Cancel;
}

void addButtons(QMessageBox& box, Buttons buttons) {
    switch (buttons) {
    case Buttons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
        break;
    case Buttons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    case Buttons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
        break;
    case Buttons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    }
}

QString patternsOf(const QString& windowsPatterns) {
    QStringList patterns;
    // Turns a Windows-style list separated by semicolons into Qt's list separated by spaces:
    // "*.txt; *.*" gives "*.txt *", and a list with no patterns gives "*".
    for (const QString& raw : windowsPatterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString p = raw.trimmed();
        if (p.isEmpty())
            continue;
        patterns.append(p == QLatin1String("*.*") ? QStringLiteral("*") : p);
    }
    return patterns.isEmpty() ? QStringLiteral("*") : patterns.join(QLatin1Char(' '));
}

// The dialog starts in the folder of the initial path (the path itself when it is a folder);
// only a proposed file name is typed in for the user.
void placeAt(QFileDialog& dialog, const FileDialogOptions& options) {
    dialog.setDirectory(startingFolder(options.initialPath));
    if (!options.fileName.isEmpty())
        dialog.selectFile(options.fileName);
}

// While the user is asked something the pointer is the normal one, whatever was running; the
// hourglass comes back afterwards for the work that goes on.
class NormalPointer {
public:
    explicit NormalPointer(int busyDepth) : m_depth(busyDepth) {
        // Pops exactly as many override cursors as setBusy pushed. The destructor pushes the same
        // number back, so the count stays in step with m_busyDepth.
        for (int i = 0; i < m_depth; ++i)
            QGuiApplication::restoreOverrideCursor();
    }
    ~NormalPointer() {
        for (int i = 0; i < m_depth; ++i)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    NormalPointer(const NormalPointer&) = delete;
    NormalPointer& operator=(const NormalPointer&) = delete;

private:
    int m_depth;
};

} // namespace

QString startingFolder(const QString& initialPath) {
    if (!initialPath.isEmpty()) {
        const QFileInfo info(initialPath);
        // For a file path this is the file's folder, and it is used only if it exists:
        // "/a/b/x.txt" gives /a/b when /a/b is a folder.
        const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
        if (QFileInfo(folder).isDir())
            return folder;
    }
    // Never the process's working folder, which is / for a program started from a launcher.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    // The home folder is the last resort when Documents is unknown or missing.
    return QDir::homePath();
}

QStringList qtNameFilters(const QString& filter) {
    // The filter comes in "description|patterns" pairs: "Testo|*.txt|Tutti|*.*" gives "Testo
    // (*.txt)" and "Tutti (*)". A trailing description without patterns is dropped. A non-blank
    // filter with no '|' becomes one entry that shows every file.
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList result;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        result.append(parts.at(i) + QStringLiteral(" (") + patternsOf(parts.at(i + 1)) +
                      QLatin1Char(')'));
    if (result.isEmpty() && !filter.trimmed().isEmpty())
        result.append(filter.trimmed() + QStringLiteral(" (*)"));
    return result;
}

QtWindowService::QtWindowService(const QString& applicationTitle) : m_title(applicationTitle) {}

QtWindowService::~QtWindowService() {
    // Pops every cursor still pushed, so the pointer is not left as an hourglass.
    while (m_busyDepth > 0)
        setBusy(false);
}

QWidget* QtWindowService::parentWindow() const {
    if (m_parent)
        return m_parent;
    // Without a set parent, the active window is used; it may be null, and then dialogs have no
    // parent.
    return QApplication::activeWindow();
}

Answer QtWindowService::message(const QString& text, Icon icon, Buttons buttons,
                                const QString& title) {
    NormalPointer pointer(m_busyDepth);
    QMessageBox box(parentWindow());
    box.setWindowTitle(title.isEmpty() ? m_title : title);
    // Plain text, so any markup-like characters in the message are shown as they are.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setIcon(toQtIcon(icon));
    addButtons(box, buttons);
    box.exec();
    // A button outside the four, or no clicked button at all, falls through to closedAnswer.
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return closedAnswer(buttons);
    }
}

std::optional<QString> QtWindowService::inputBox(const QString& prompt, const QString& title,
                                                 const QString& defaultText) {
    NormalPointer pointer(m_busyDepth);
    QInputDialog dialog(parentWindow());
    dialog.setWindowTitle(title.isEmpty() ? m_title : title);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    // Cancelling or closing gives no value, which is distinct from an accepted empty text.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

std::optional<QString> QtWindowService::fileDialog(const FileDialogOptions& options, bool save) {
    NormalPointer pointer(m_busyDepth);
    QFileDialog dialog(parentWindow(), options.title);
    // Qt's own dialog shows the descriptions exactly as given and speaks Italian with the
    // program; a desktop's native one may do neither.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    // Whether an existing file may be replaced is the program's decision, with its own message.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList filters = qtNameFilters(options.filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    if (!options.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(options.defaultSuffix);
    placeAt(dialog, options);
    // An accept with no selected file also counts as cancelled. The returned path uses the
    // platform's native separators.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
}

std::optional<QString> QtWindowService::openFileName(const FileDialogOptions& options) {
    return fileDialog(options, false);
}

std::optional<QString> QtWindowService::saveFileName(const FileDialogOptions& options) {
    return fileDialog(options, true);
}

bool QtWindowService::printerSetup() {
    NormalPointer pointer(m_busyDepth);
    // The first call creates the printer that the dialog edits. A cancelled first setup drops it,
    // so startPrinting falls back to the system printer, while a cancelled later setup keeps the
    // earlier choice.
    const bool first = !m_chosenPrinter;
    if (first)
        m_chosenPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(m_chosenPrinter.get(), parentWindow());
    if (dialog.exec() == QDialog::Accepted)
        return true;
    if (first)
        m_chosenPrinter.reset();
    return false;
}

// A document name as a file name: window titles hold paths, whose separators would make the
// proposal a path into folders that do not exist.
QString proposedFileName(const QString& documentName) {
    QString name = documentName;
    for (QChar& c : name) {
        // "C:\dati\elenco" becomes "C--dati-elenco".
        if (c == u'/' || c == u'\\' || c == u':' || c.category() == QChar::Other_Control)
            c = u'-';
    }
    return name.trimmed();
}

std::unique_ptr<PagePrinter> QtWindowService::startPrinting(Orientation orientation,
                                                            const QString& documentName) {
    std::unique_ptr<QPrinter> printer;
    if (m_chosenPrinter) {
        // Each job gets a fresh printer that copies the chosen output format, destination, page
        // layout, copies and colour mode. PagePrinter then sets the orientation itself, replacing
        // the one in the copied layout.
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(m_chosenPrinter->outputFormat());
        if (m_chosenPrinter->outputFormat() == QPrinter::NativeFormat)
            printer->setPrinterName(m_chosenPrinter->printerName());
        else
            printer->setOutputFileName(m_chosenPrinter->outputFileName());
        printer->setPageLayout(m_chosenPrinter->pageLayout());
        printer->setCopyCount(m_chosenPrinter->copyCount());
        printer->setColorMode(m_chosenPrinter->colorMode());
    } else {
        QPrinterInfo info = QPrinterInfo::defaultPrinter();
        // With no default printer, the first available printer is used.
        if (info.isNull() && !QPrinterInfo::availablePrinters().isEmpty())
            info = QPrinterInfo::availablePrinters().constFirst();
        if (!info.isNull()) {
            printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        } else {
            FileDialogOptions pdf;
            pdf.title = QStringLiteral("Nessuna stampante installata: salva la stampa come PDF");
            pdf.filter = QStringLiteral("Documento PDF (*.pdf)|*.pdf");
            pdf.fileName = proposedFileName(documentName.isEmpty() ? m_title : documentName) +
                           QStringLiteral(".pdf");
            pdf.defaultSuffix = QStringLiteral("pdf");
            const std::optional<QString> path = saveFileName(pdf);
            // A cancelled file choice means no printer, and nothing is printed.
            if (!path)
                return nullptr;
            printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(*path);
            // The PDF is A4; the orientation is applied later by PagePrinter.
            printer->setPageSize(QPageSize(QPageSize::A4));
        }
    }
    // The document name falls back to the application title, which is always the creator.
    printer->setDocName(documentName.isEmpty() ? m_title : documentName);
    printer->setCreator(m_title);
    return std::make_unique<PagePrinter>(std::move(printer), orientation);
}

void QtWindowService::setBusy(bool busy) {
    // Each true pushes one more wait cursor and each false pops one. A false with nothing pushed
    // is ignored, so the depth never goes below zero.
    if (busy) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        ++m_busyDepth;
    } else if (m_busyDepth > 0) {
        QGuiApplication::restoreOverrideCursor();
        --m_busyDepth;
    }
}

void QtWindowService::setClipboardText(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

QString QtWindowService::clipboardText() const {
    return QGuiApplication::clipboard()->text();
}

bool QtWindowService::openAddress(const QUrl& url) {
    // Addresses that isAllowedAddress refuses are never opened and return false.
    if (!isAllowedAddress(url))
        return false;
    return QDesktopServices::openUrl(url);
}

int QtWindowService::screenWidthTwips() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || screen->logicalDotsPerInchX() <= 0)
        return 0;
    // Converts logical pixels to twips: 1920 px at 96 dpi gives 1920 × 1440 / 96 = 28800. With no
    // screen or no dpi the result is 0.
    return qRound(screen->geometry().width() * 1440.0 / screen->logicalDotsPerInchX());
}

QDate QtWindowService::today() const {
    return QDate::currentDate();
}

QDateTime QtWindowService::now() const {
    return QDateTime::currentDateTime();
}

int QtWindowService::execModal(QDialog& dialog) {
    // A modal dialog also shows the normal pointer while it runs.
    NormalPointer pointer(m_busyDepth);
    return dialog.exec();
}

} // namespace kit::ui
