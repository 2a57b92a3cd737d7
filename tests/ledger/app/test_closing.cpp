/*
 * Checks that each way of leaving the record editor while a new record is being typed asks the
 * unsaved-record question once, then keeps or drops the record as the answer says. Each pass opens
 * a fresh ledger holding one record, starts a new record in the editor, types into its first box,
 * and leaves through one of the ways in kWays. Ways that also shut the file are checked by
 * reopening the file from disk; the others by the open frame's own record count. Every pass
 * destroys the frame and deletes the file so the next one starts clean.
 */
#include "framefixture.h"

#include "edita.h"
#include "form1.h"

#include "calc/recordtablemodel.h"

#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

namespace spesario::test {
namespace {

// Every way a user can leave the record editor while a typed record is pending.
enum class Way { Escape, TitleBar, EsciButton, EsciItem, FrameClose, FrameExit, RecordTable };

// closesFile says whether that way also shuts the ledger, which decides how the records are
// counted below.
struct WayCase {
    Way way;
    const char* name;
    bool closesFile;
};

const WayCase kWays[] = {
    {Way::Escape, "Escape", false},
    {Way::TitleBar, "title-bar close", false},
    {Way::EsciButton, "button esci", false},
    {Way::EsciItem, "menu Esci of the editor", false},
    {Way::FrameClose, "Chiudi of the frame", true},
    {Way::FrameExit, "Esci of the frame", true},
    {Way::RecordTable, "closing the record table", true},
};

const QString kQuestion =
    QStringLiteral("L'ultimo record non è stato aggiornato! Aggiornare il record?");

class ClosingTest : public FrameTest {
protected:
    void openWithTypedRecord() {
        // One stored record, so the expected count is 2 when the typed record is kept and 1 when
        // it is dropped.
        file = makeLedger("modi.mdb", {{"10/03/2005", "Casa", "Luce", "Uno", "0", "1"}});
        start();
        openThroughMenu(file);
        act("mnuEdita")->trigger();
        // Held in a QPointer so later checks can tell whether the editor was deleted.
        editor = frame->editor();
        ASSERT_TRUE(editor);
        editor->item(QStringLiteral("mNuovo"))->trigger();
        auto* text1 = editor->findChild<QLineEdit*>(QStringLiteral("Text1"));
        QTest::keyClicks(text1, QStringLiteral("digitato"));
        // The keystrokes leave the editor adding a record, the state every way out must ask about.
        ASSERT_TRUE(frame->state().editorAdding);
    }

    void leave(Way way) {
        switch (way) {
        case Way::Escape:
            QTest::keyClick(editor->findChild<QLineEdit*>(QStringLiteral("Text1")), Qt::Key_Escape);
            break;
        case Way::TitleBar:
            editor->close();
            break;
        case Way::EsciButton:
            editor->button(QStringLiteral("esci"))->trigger();
            break;
        case Way::EsciItem:
            editor->item(QStringLiteral("mnuFileEsci"))->trigger();
            break;
        case Way::FrameClose:
            act("mnuFileChiudi")->trigger();
            break;
        case Way::FrameExit:
            act("mnuFileEsci")->trigger();
            break;
        case Way::RecordTable:
            // Closing the record table's subwindow ends the editing too, and closesFile marks it
            // as shutting the file.
            frame->findChild<QMdiSubWindow*>(QStringLiteral("Form1Window"))->close();
            break;
        }
    }

    std::int64_t recordsInFile() {
        // Opens the file apart from the frame with the default key and returns -1, after recording
        // the failure, if it cannot be opened.
        auto reopened = openLedger(file, ledgerEngineKey(kDefaultLedgerKey));
        EXPECT_TRUE(reopened.ok());
        return reopened ? reopened.value()->generale->recordCount() : -1;
    }

    QString file;
    QPointer<Edita> editor;
};

TEST_F(ClosingTest, EveryWayOutAsksOnceAndKeepsWhatTheAnswerSays) {
    for (const WayCase& c : kWays) {
        for (const bool keep : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (keep ? ", answered Sì" : ", answered No"));
            openWithTypedRecord();
            // Messages are cleared and one answer queued, so the checks below see only the
            // question raised by this way out.
            ws.clearMessages();
            ws.queueAnswer(keep ? kit::ui::Answer::Yes : kit::ui::Answer::No);
            leave(c.way);

            ASSERT_EQ(ws.messages().size(), 1u);
            EXPECT_EQ(ws.messages()[0].text, kQuestion);
            // An empty queue shows the question was asked and answered, not skipped.
            EXPECT_TRUE(ws.allQueuesEmpty());
            EXPECT_FALSE(frame->state().editorOpen);
            EXPECT_FALSE(frame->state().editPending());
            // QTRY_VERIFY lets events run, since the editor may hide or be deleted after the call
            // returns.
            QTRY_VERIFY(editor.isNull() || !editor->isVisible());
            const int expected = keep ? 2 : 1;

            if (c.closesFile) {
                EXPECT_FALSE(frame->state().databaseOpen);
                frame->close();
                // The frame is destroyed first, so the count comes from a separate opening of the
                // file on disk.
                frame.reset();
                EXPECT_EQ(recordsInFile(), expected);
                // The next opening lists every record and starts the editor at rest.
                start();
                openThroughMenu(file);
            } else {
                EXPECT_TRUE(frame->state().databaseOpen);
                EXPECT_EQ(frame->state().recordCount(), expected);
            }
            ASSERT_NE(frame->recordTable(), nullptr);
            EXPECT_EQ(frame->recordTable()->model()->rowCount(), expected);
            act("mnuEdita")->trigger();
            ASSERT_TRUE(frame->editor());
            EXPECT_FALSE(frame->state().editPending());
            // Text1 shows the stored record's "Casa", so the editor starts on the first record
            // rather than a blank new one.
            EXPECT_EQ(frame->editor()->findChild<QLineEdit*>(QStringLiteral("Text1"))->text(),
                      QStringLiteral("Casa"));

            frame->editor()->close();
            frame->close();
            frame.reset();
            ws.clearMessages();
            // Removing the file lets the next pass recreate it under the same name.
            QFile::remove(file);
        }
    }
}

} // namespace
} // namespace spesario::test
