/*
 * Tests the frame's tool windows through its menu items and toolbar actions on the scripted window
 * layer: the calculators, the notes window, the help links and the about box. AccessoriTest adds
 * helpers that find visible child widgets, type a note through the notes window's own new-record
 * item, and read the notes back from the ledger the frame has open. Notes need an open ledger.
 * Their menu item stays disabled until a file is opened, and the notes window closes with its file
 * after asking about a note still being typed.
 */
#include "framefixture.h"

#include "core/dates.h"
#include "widgets/calcola.h"
#include "widgets/dialappunti.h"
#include "widgets/identity.h"
#include "widgets/percentometro.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>

namespace spesario::test {
namespace {

using kit::ui::Answer;
using kit::widgets::DialAppunti;

class AccessoriTest : public FrameTest {
protected:
    // Only visible children count, because a closed window can stay a child until deferred
    // deletion runs; the list keeps the order findChildren gives.
    template <typename W> QList<W*> shown() const {
        QList<W*> out;
        for (W* w : frame->findChildren<W*>()) {
            if (w->isVisible())
                out << w;
        }
        return out;
    }
    // Null unless exactly one notes window is visible, so tests can check both that it opened and
    // that it went away.
    DialAppunti* notes() const {
        const auto windows = shown<DialAppunti>();
        return windows.size() == 1 ? windows.first() : nullptr;
    }
    // Starts a new record before typing, so the text becomes a pending note instead of replacing
    // the one shown; notes() must not be null here.
    void writeNote(const QString& text) {
        notes()->item(QStringLiteral("mnuRecordNuovo"))->trigger();
        notes()->text()->setPlainText(text);
    }
    // Reads the ledger the frame has open at the moment, so the result follows whichever file was
    // opened last; each row comes back as one string of text and date.
    QStringList storedNotes() const {
        return testing::query(*frame->state().ledger, "SELECT Testo, Data FROM TabellaAppunti");
    }
};

// Menu item and toolbar button open the same window, once, whatever the state of the file.
TEST_F(AccessoriTest, calculatorsOpenFromMenuAndToolbarOnce) {
    start();
    act("mnuStrumCalcolatrice")->trigger();
    // The menu item and then the toolbar action must still leave a single calculator.
    frame->toolbarAction(QStringLiteral("calcolatrice"))->trigger();
    ASSERT_EQ(shown<kit::widgets::Calcola>().size(), 1);
    // The calculator is modeless, so the frame stays usable while it is open.
    EXPECT_FALSE(shown<kit::widgets::Calcola>().first()->isModal());

    frame->toolbarAction(QStringLiteral("percentometro"))->trigger();
    act("mnuStrumPercentometro")->trigger();
    ASSERT_EQ(shown<kit::widgets::DialPercentometro>().size(), 1);

    shown<kit::widgets::Calcola>().first()->close();
    // Posting the deferred deletes removes the closed calculator, so the next trigger builds a
    // fresh one whose display starts at "0".
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frame->findChildren<kit::widgets::Calcola*>().isEmpty());
    act("mnuStrumCalcolatrice")->trigger();
    EXPECT_EQ(shown<kit::widgets::Calcola>().first()->display(), "0");
}

TEST_F(AccessoriTest, notesAreKeptInTheLedger) {
    start();
    // Notes are stored in the ledger, so the tool is disabled while no file is open.
    EXPECT_FALSE(act("mnuStrumAppunti")->isEnabled());
    openThroughMenu(makeLedger("note.mdb"));
    ASSERT_TRUE(act("mnuStrumAppunti")->isEnabled());
    frame->toolbarAction(QStringLiteral("appunti"))->trigger();
    ASSERT_NE(notes(), nullptr);
    writeNote(QStringLiteral("controllare la bolletta"));
    notes()->item(QStringLiteral("mnuRecordAggiorna"))->trigger();
    // The stored text gets an upper-case first letter and is followed by the full form of the
    // scripted layer's today.
    EXPECT_EQ(storedNotes(),
              QStringList{"Controllare la bolletta " + kit::formatFullDate(ws.today())});

    // Open again later: the window starts on the first note.
    notes()->close();
    act("mnuStrumAppunti")->trigger();
    ASSERT_NE(notes(), nullptr);
    EXPECT_EQ(notes()->text()->toPlainText(), "Controllare la bolletta");
    EXPECT_EQ(notes()->dateLabel()->text(), kit::formatFullDate(ws.today()));
}

// The notes window goes with its file; a note still being typed is asked about first and
// written to the file it was typed for.
TEST_F(AccessoriTest, closingTheFileClosesTheNotesAfterAskingAboutATypedNote) {
    start();
    const QString first = makeLedger("prima.mdb");
    const QString second = makeLedger("seconda.mdb");
    openThroughMenu(first);
    act("mnuStrumAppunti")->trigger();
    writeNote(QStringLiteral("scritta nella prima"));
    // Answering Yes while the second file opens writes the typed note to the first file; the
    // second file's notes table is therefore empty.
    ws.queueAnswer(Answer::Yes);
    openThroughMenu(second);
    EXPECT_EQ(notes(), nullptr);
    EXPECT_TRUE(storedNotes().isEmpty());

    act("mnuStrumAppunti")->trigger();
    writeNote(QStringLiteral("lasciata"));
    // Answering No drops the note; closing the file also disables the notes item.
    ws.queueAnswer(Answer::No);
    act("mnuFileChiudi")->trigger();
    EXPECT_EQ(notes(), nullptr);
    EXPECT_FALSE(act("mnuStrumAppunti")->isEnabled());

    // Reopening each file shows the note went only to the file it was typed for.
    openThroughMenu(first);
    EXPECT_EQ(storedNotes().size(), 1);
    EXPECT_TRUE(storedNotes().value(0).startsWith("Scritta nella prima "));
    openThroughMenu(second);
    EXPECT_TRUE(storedNotes().isEmpty());
    // Every queued answer was used, so each closing asked exactly once.
    EXPECT_TRUE(ws.unanswered().isEmpty()) << ws.unanswered().join('\n').toStdString();
}

TEST_F(AccessoriTest, helpMenuOpensTheMakersAddressesAndTheAboutBox) {
    start();
    EXPECT_EQ(act("mnuHelpSommario")->shortcut(), QKeySequence(Qt::Key_F1));
    act("mnuHelpAggiornamenti")->trigger();
    act("mnuHelpSegnala")->trigger();
    settings->setValue("Settings", "SitoWeb", "https://altro.example.org/");
    act("mnuHelpAggiornamenti")->trigger();
    // Two update triggers and one report trigger give three addresses: web for the updates, mail
    // for the report, and the changed setting for the last.
    ASSERT_EQ(ws.openedAddresses().size(), 3u);
    EXPECT_EQ(ws.openedAddresses()[0].scheme(), "https");
    EXPECT_EQ(ws.openedAddresses()[1].scheme(), "mailto");
    EXPECT_EQ(ws.openedAddresses()[2], QUrl("https://altro.example.org/"));

    // The handler is registered before the item is triggered, because the about box runs as a
    // modal dialog.
    onModal<kit::widgets::Dialog3>([](kit::widgets::Dialog3& about) {
        EXPECT_EQ(about.windowTitle(), "Informazioni su Spesario");
        EXPECT_TRUE(
            about.findChild<QLabel*>(QStringLiteral("Label1"))->text().startsWith("Versione "));
        about.siteLink()->setFocus();
    });
    act("mnuhelpinf")->trigger();
    EXPECT_EQ(ws.modalCount(), 1);

    // The tests run where no manual was built beside them.
    act("mnuHelpSommario")->trigger();
    // With no manual present, the help item shows one message instead of opening anything.
    ASSERT_EQ(ws.messages().size(), 1u);
    EXPECT_EQ(ws.messages()[0].text, "Impossibile trovare la guida in linea.");
}

} // namespace
} // namespace spesario::test
