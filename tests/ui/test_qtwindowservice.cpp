/*
 * The Qt window service is run against real dialogs. onNextModal catches the next modal dialog of
 * a type, reads its title, texts, buttons or file fields, and answers it while the service call
 * waits. The Italian translations are installed once for the suite, so buttons read "Sì", "No" and
 * "Annulla". The tests cover message and input boxes, open and save dialogs, printing to PDF when
 * no printer exists, and the busy pointer.
 */
#include "support/modalhelper.h"
#include "ui/italian.h"
#include "ui/pageprinter.h"
#include "ui/qtwindowservice.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using kit::test::onNextModal;
using namespace kit::ui;

// Removes the '&' that marks a shortcut letter, so "&Sì" compares as "Sì".
QString plain(QString text) {
    return text.remove(QLatin1Char('&'));
}

class QtWindowServiceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { installItalian(*qApp); }
    // The name given here is what each dialog is expected to show as its window title.
    QtWindowService ws{QStringLiteral("Spesario")};
};

TEST_F(QtWindowServiceTest, MessageBoxSpeaksItalianUnderTheProgramTitle) {
    QString title, text;
    QStringList buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    onNextModal<QMessageBox>([&](QMessageBox* box) {
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        // All buttons are recorded before one is clicked, because the click ends the box.
        for (QAbstractButton* b : box->buttons())
            buttons.append(plain(b->text()));
        for (QAbstractButton* b : box->buttons())
            if (plain(b->text()) == QStringLiteral("Sì"))
                b->click();
    });
    const Answer answer =
        ws.message(QStringLiteral("Vuoi eliminare il record <1>?"), Icon::Question, Buttons::YesNo);
    EXPECT_EQ(answer, Answer::Yes);
    EXPECT_EQ(title, QStringLiteral("Spesario"));
    EXPECT_EQ(text, QStringLiteral("Vuoi eliminare il record <1>?"));
    EXPECT_EQ(icon, QMessageBox::Question);
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("No"), QStringLiteral("Sì")}));
}

TEST_F(QtWindowServiceTest, ClosingAMessageBoxGivesTheSafeAnswer) {
    QStringList buttons;
    onNextModal<QMessageBox>([&](QMessageBox* box) {
        for (QAbstractButton* b : box->buttons())
            buttons.append(plain(b->text()));
        // Rejecting, as Esc or the close box does, must give Cancel when the box has that button.
        box->reject();
    });
    EXPECT_EQ(ws.message(QStringLiteral("Titolo?"), Icon::Question, Buttons::YesNoCancel,
                         QStringLiteral("Titolo della stampa")),
              Answer::Cancel);
    EXPECT_TRUE(buttons.contains(QStringLiteral("Annulla"))) << buttons.join(',').toStdString();
}

TEST_F(QtWindowServiceTest, InputBoxReturnsTheTextOrNothingWhenCancelled) {
    onNextModal<QInputDialog>([](QInputDialog* dialog) {
        dialog->setTextValue(QStringLiteral("Spese 2005"));
        static_cast<QDialog*>(dialog)->accept();
    });
    EXPECT_EQ(
        ws.inputBox(QStringLiteral(" Inserire il titolo della stampa"), QStringLiteral("Titolo")),
        QStringLiteral("Spese 2005"));
    QString title;
    onNextModal<QInputDialog>([&](QInputDialog* dialog) {
        title = dialog->windowTitle();
        dialog->reject();
    });
    // A cancelled input box gives nullopt rather than an empty string, so callers can tell the two
    // apart.
    EXPECT_EQ(ws.inputBox(QStringLiteral("Nome")), std::nullopt);
    EXPECT_EQ(title, QStringLiteral("Spesario"));
}

TEST_F(QtWindowServiceTest, OpenDialogStartsInTheLastFolderWithNoNameAndShowsTheDescriptions) {
    QTemporaryDir dir;
    const QString last = dir.filePath(QStringLiteral("conti.mdb"));
    QFile(last).open(QIODevice::WriteOnly);
    QString folder;
    QString typedName = QStringLiteral("(none)");
    QStringList descriptions;
    onNextModal<QFileDialog>([&](QFileDialog* dialog) {
        folder = dialog->directory().absolutePath();
        // If these widgets are not found, typedName stays "(none)" and the descriptions stay
        // empty, so the checks below fail.
        if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            typedName = name->text();
        if (auto* combo = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
            for (int i = 0; i < combo->count(); ++i)
                descriptions.append(combo->itemText(i));
        dialog->selectFile(QStringLiteral("conti.mdb"));
        static_cast<QDialog*>(dialog)->accept();
    });
    FileDialogOptions options;
    options.title = QStringLiteral("Apri database");
    // The filter pairs a description with a pattern, split by '|'; only the descriptions should
    // appear in the list.
    options.filter = QStringLiteral("Database Spesario (*.mdb)|*.mdb|Tutti i file (*.*)|*.*");
    options.initialPath = last;
    EXPECT_EQ(ws.openFileName(options), last);
    EXPECT_EQ(folder, dir.path());
    // initialPath names a file, yet the dialog opens in its folder with an empty name box.
    EXPECT_EQ(typedName, QString());
    EXPECT_EQ(descriptions, (QStringList{QStringLiteral("Database Spesario (*.mdb)"),
                                         QStringLiteral("Tutti i file (*.*)")}));
}

TEST_F(QtWindowServiceTest, SaveDialogLeavesReplacingToTheProgramAndAddsTheSuffix) {
    QTemporaryDir dir;
    bool asksToReplace = true;
    onNextModal<QFileDialog>([&](QFileDialog* dialog) {
        // DontConfirmOverwrite must be set: the dialog never asks about replacing, and that is
        // left to the caller.
        asksToReplace = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        dialog->selectFile(QStringLiteral("nuovo"));
        static_cast<QDialog*>(dialog)->accept();
    });
    FileDialogOptions options;
    options.filter = QStringLiteral("Database (*.mdb)|*.mdb");
    options.initialPath = dir.path();
    options.defaultSuffix = QStringLiteral("mdb");
    // "nuovo" has no suffix, so defaultSuffix turns it into "nuovo.mdb".
    EXPECT_EQ(ws.saveFileName(options), dir.filePath(QStringLiteral("nuovo.mdb")));
    EXPECT_FALSE(asksToReplace);
    onNextModal<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    EXPECT_EQ(ws.saveFileName(options), std::nullopt);
}

TEST_F(QtWindowServiceTest, WithoutAPrinterPrintingAsksForAPdfFile) {
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "this machine has a printer";
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("stampa.pdf"));
    QString proposed;
    onNextModal<QFileDialog>([&](QFileDialog* dialog) {
        proposed = dialog->selectedFiles().value(0);
        dialog->selectFile(pdf);
        static_cast<QDialog*>(dialog)->accept();
    });
    // The window title names the open file: its path is no folder to save into.
    auto printer = ws.startPrinting(Orientation::Landscape,
                                    QStringLiteral("Spesario - [/tmp/conti.mdb - (Tabella)]"));
    // The proposed PDF name is the title with '/' turned into '-', so "/tmp/conti.mdb" makes no
    // folders.
    EXPECT_TRUE(proposed.endsWith(QStringLiteral("/Spesario - [-tmp-conti.mdb - (Tabella)].pdf")))
        << proposed.toStdString();
    ASSERT_TRUE(printer);
    printer->print(QStringLiteral("Riga"));
    EXPECT_TRUE(printer->endDoc().ok());
    EXPECT_TRUE(QFile::exists(pdf));

    onNextModal<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    // Rejecting the save dialog makes startPrinting return no printer.
    EXPECT_EQ(ws.startPrinting(Orientation::Portrait, QStringLiteral("Tabella")), nullptr);
}

TEST_F(QtWindowServiceTest, TheHourglassIsBalanced) {
    {
        BusyPointer outer(ws);
        // Nested busy pointers keep the wait cursor until the outer one ends, and leave none once
        // both are gone.
        BusyPointer inner(ws);
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);

        bool normalWhileAsking = false;
        onNextModal<QMessageBox>([&](QMessageBox* box) {
            // While a message box is up the wait cursor is lifted, and it is put back once the box
            // closes.
            normalWhileAsking = QGuiApplication::overrideCursor() == nullptr;
            box->accept();
        });
        ws.message(QStringLiteral("Il record selezionato è stato modificato o eliminato."));
        EXPECT_TRUE(normalWhileAsking);
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // An extra setBusy(false) with nothing busy must leave the cursor unset.
    ws.setBusy(false);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
