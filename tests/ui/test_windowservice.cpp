/*
 * Tests the scripted window service that other tests use in place of real dialogs, and the helpers
 * for allowed addresses, file-dialog filters and starting folders. The scripted service answers
 * messages, file dialogs and modal dialogs from queues filled beforehand, records each request,
 * and lists those that arrived with no queued answer. Clock, screen width and clipboard are fixed
 * values that a test can set.
 */
#include "support/scriptedwindowservice.h"
#include "ui/pageprinter.h"
#include "ui/qtwindowservice.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using kit::test::ScriptedWindowService;
using namespace kit::ui;

TEST(ScriptedWindowService, AnswersMessagesInTurnAndRecordsThem) {
    // The name given here becomes the title of any message that passes none.
    ScriptedWindowService ws(QStringLiteral("Spesario"));
    ws.queueAnswer(Answer::Yes);
    ws.queueAnswer(Answer::Cancel);
    // Queued answers are used in the order they were queued.
    EXPECT_EQ(ws.message(QStringLiteral("Vuoi salvare?"), Icon::Question, Buttons::YesNo),
              Answer::Yes);
    EXPECT_EQ(ws.message(QStringLiteral("Titolo?"), Icon::Question, Buttons::YesNoCancel,
                         QStringLiteral("Titolo della stampa")),
              Answer::Cancel);
    // The queue is empty now, but an OK-only box gets Ok without being listed as unanswered.
    EXPECT_EQ(ws.message(QStringLiteral("Fatto")), Answer::Ok);
    ASSERT_EQ(ws.messages().size(), 3u);
    EXPECT_EQ(ws.messages()[0].text, QStringLiteral("Vuoi salvare?"));
    EXPECT_EQ(ws.messages()[0].icon, Icon::Question);
    EXPECT_EQ(ws.messages()[0].buttons, Buttons::YesNo);
    EXPECT_EQ(ws.messages()[0].title, QStringLiteral("Spesario"));
    EXPECT_EQ(ws.messages()[1].title, QStringLiteral("Titolo della stampa"));
    EXPECT_TRUE(ws.unanswered().isEmpty());
    // Confirms that both queued answers were used.
    EXPECT_TRUE(ws.allQueuesEmpty());
}

TEST(ScriptedWindowService, UnqueuedQuestionsGetTheCautiousAnswerAndAreListed) {
    ScriptedWindowService ws;
    EXPECT_EQ(ws.message(QStringLiteral("Ok?"), Icon::Information, Buttons::Ok), Answer::Ok);
    EXPECT_TRUE(ws.unanswered().isEmpty()) << "an OK box needs no answer";
    // With nothing queued, a yes/no question gets No and an OK/cancel one gets Cancel.
    EXPECT_EQ(ws.message(QStringLiteral("Sì o no?"), Icon::Question, Buttons::YesNo), Answer::No);
    EXPECT_EQ(ws.message(QStringLiteral("Continuo?"), Icon::Question, Buttons::OkCancel),
              Answer::Cancel);
    EXPECT_EQ(ws.inputBox(QStringLiteral("Titolo")), std::nullopt);
    EXPECT_EQ(ws.openFileName({}), std::nullopt);
    EXPECT_FALSE(ws.printerSetup());
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("Dialog2"));
    EXPECT_EQ(ws.execModal(dialog), QDialog::Rejected);
    // Six entries: the two questions, the input box, the open dialog, printer setup and the modal
    // dialog; the OK box is not among them.
    EXPECT_EQ(ws.unanswered().size(), 6) << ws.unanswered().join(QLatin1Char('\n')).toStdString();
    // The entry for a modal dialog carries the dialog's object name.
    EXPECT_TRUE(ws.unanswered().last().contains(QStringLiteral("Dialog2")));
}

TEST(ScriptedWindowService, FileDialogsTakeQueuedPathsAndKeepTheirOptions) {
    ScriptedWindowService ws;
    ws.queueFile(QStringLiteral("/tmp/nuovo.mdb"));
    // A queued nullopt plays the user cancelling the dialog.
    ws.queueFile(std::nullopt);
    FileDialogOptions options;
    options.title = QStringLiteral("Apri database");
    options.filter = QStringLiteral("Database (*.mdb)|*.mdb");
    options.initialPath = QStringLiteral("/home/anna/conti.mdb");
    // Save and open dialogs take paths from one shared queue, in order.
    EXPECT_EQ(ws.saveFileName(options), QStringLiteral("/tmp/nuovo.mdb"));
    EXPECT_EQ(ws.openFileName(options), std::nullopt);
    ASSERT_EQ(ws.fileDialogs().size(), 2u);
    EXPECT_TRUE(ws.fileDialogs()[0].save);
    EXPECT_FALSE(ws.fileDialogs()[1].save);
    EXPECT_EQ(ws.fileDialogs()[1].options.filter, options.filter);
    EXPECT_EQ(ws.fileDialogs()[1].options.initialPath, options.initialPath);
    EXPECT_TRUE(ws.unanswered().isEmpty()) << "a queued cancel is an answer";
}

TEST(ScriptedWindowService, ModalActionsWorkOnTheRealDialog) {
    ScriptedWindowService ws;
    QDialog dialog;
    auto* box = new QLineEdit(&dialog);
    box->setObjectName(QStringLiteral("Text1"));
    // The action runs against the real dialog passed to execModal, and the int it returns becomes
    // execModal's result.
    ws.queueModal([](QDialog& d) {
        d.findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("Casa"));
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(ws.execModal(dialog), QDialog::Accepted);
    EXPECT_EQ(box->text(), QStringLiteral("Casa"));
    EXPECT_EQ(ws.modalCount(), 1);
}

TEST(ScriptedWindowService, FixedTodayScreenClipboardPointerAndAddresses) {
    ScriptedWindowService ws;
    EXPECT_EQ(ws.today(), QDate(2005, 8, 15));
    // The clock is fixed until setNow() changes it, and today() follows now().
    EXPECT_EQ(ws.now(), QDateTime(QDate(2005, 8, 15), QTime(10, 0)));
    ws.setNow(QDateTime(QDate(2006, 1, 31), QTime(23, 59)));
    EXPECT_EQ(ws.today(), QDate(2006, 1, 31));
    // The default screen width is 19200 twips.
    EXPECT_EQ(ws.screenWidthTwips(), 19200);
    ws.setScreenWidthTwips(10000);
    EXPECT_EQ(ws.screenWidthTwips(), 10000);
    ws.setClipboardText(QStringLiteral("Pane\nLatte"));
    EXPECT_EQ(ws.clipboardText(), QStringLiteral("Pane\nLatte"));
    {
        // BusyPointer raises the busy depth for its lifetime, so nesting gives 2 and leaving the
        // scope brings it back to 0.
        BusyPointer outer(ws);
        BusyPointer inner(ws);
        EXPECT_EQ(ws.busyDepth(), 2);
    }
    EXPECT_EQ(ws.busyDepth(), 0);
    EXPECT_TRUE(ws.openAddress(QUrl(QStringLiteral("mailto:posta@example.org"))));
    // Addresses pass the allowed-address check before being recorded, so only the mailto one is
    // kept.
    EXPECT_FALSE(ws.openAddress(QUrl(QStringLiteral("javascript:alert(1)"))));
    ASSERT_EQ(ws.openedAddresses().size(), 1u);
}

TEST(ScriptedWindowService, PrintsToAPdfOrNothingWhenCancelled) {
    ScriptedWindowService ws;
    {
        // The printer lives only inside this scope, so it is gone before its PDF is read.
        auto printer = ws.startPrinting(Orientation::Portrait, QStringLiteral("Prova"));
        ASSERT_TRUE(printer);
        printer->print(QStringLiteral("Riga"));
        EXPECT_TRUE(printer->endDoc().ok());
    }
    QFile pdf(ws.lastPdfPath());
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // The written file begins with the PDF signature.
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF-"));
    ws.setPrintingCancelled(true);
    // A cancelled print yields no printer at all.
    EXPECT_EQ(ws.startPrinting(Orientation::Portrait, QStringLiteral("Prova")), nullptr);
}

// Only https, mailto and file schemes pass, and the scheme's letter case does not matter; a scheme
// with nothing after it, a plain path and an empty string are refused.
TEST(AllowedAddresses, OnlyHttpsMailAndFiles) {
    const struct {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://www.example.org/aggiornamenti", true},
        {"HTTPS://www.example.org/", true},
        {"mailto:assistenza@example.org", true},
        {"file:///usr/share/doc/spesario/index.html", true},
        {"http://www.example.org/", false},
        {"ftp://example.org/file", false},
        {"javascript:alert(1)", false},
        {"/usr/bin/xterm", false},
        {"https://", false},
        {"mailto:", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(isAllowedAddress(QUrl(QString::fromUtf8(c.url))), c.allowed);
    }
}

// Filters come as description|patterns pairs. Each description is kept and followed by its
// patterns in parentheses, with semicolons turned into spaces and *.* into *. An empty filter
// gives no entries.
TEST(FileDialogFilters, BecomeQtNameFiltersKeepingTheDescriptions) {
    const struct {
        const char* filter;
        QStringList expected;
    } cases[] = {
        {"Database Spesario (*.mdb)|*.mdb|Tutti i file (*.*)|*.*",
         {"Database Spesario (*.mdb) (*.mdb)", "Tutti i file (*.*) (*)"}},
        {"Database|*.mdb", {"Database (*.mdb)"}},
        {"Immagini|*.bmp;*.jpg", {"Immagini (*.bmp *.jpg)"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        EXPECT_EQ(qtNameFilters(QString::fromUtf8(c.filter)), c.expected);
    }
}

TEST(FileDialogs, StartInTheLastFolderOrTheUsersOwnNeverTheWorkingFolder) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QByteArray oldHome = qgetenv("HOME");
    // HOME points at a temporary folder and the working folder becomes the root, so a result
    // cannot match either of them by chance.
    qputenv("HOME", home.path().toLocal8Bit());
    const QString oldWorking = QDir::currentPath();
    QDir::setCurrent(QStringLiteral("/"));
    QTemporaryDir last;
    ASSERT_TRUE(QFile(last.filePath(QStringLiteral("conti.mdb"))).open(QIODevice::WriteOnly));

    // A remembered file gives its folder; a remembered folder is used as it is.
    EXPECT_EQ(startingFolder(last.filePath(QStringLiteral("conti.mdb"))), last.path());
    EXPECT_EQ(startingFolder(last.path()), last.path());
    // Nothing remembered, or a folder that has gone: the home folder, which has no documents
    // folder of its own here, and then its documents folder once there is one.
    EXPECT_EQ(startingFolder(QString()), home.path());
    // A remembered path that no longer exists falls back like having none.
    EXPECT_EQ(startingFolder(QStringLiteral("/non/esiste/conti.mdb")), home.path());
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Only checked when the documents location lies under the temporary home and can be created;
    // once it exists it is preferred to home.
    if (documents.startsWith(home.path()) && QDir().mkpath(documents)) {
        EXPECT_EQ(startingFolder(QString()), documents);
    }

    // Puts back the working folder and HOME for the tests that follow.
    QDir::setCurrent(oldWorking);
    qputenv("HOME", oldHome);
}

} // namespace
