/*
 * Exercises the deadline editor, Edita, opened from the main form's add or modify entry. It covers
 * adding, the date button, refusing invalid records with the message of the current mode, moving,
 * changing and cancelling, deleting, and saving on close or when the program ends. EditaTest joins
 * the program fixture with an editor driver, and openEditor seeds the records, starts the program,
 * triggers the entry and keeps the opened editor in editor. Every test calls openEditor before
 * item, type, box or edPanel. Boxes 1 to 3 hold the date, the subject and the third field, and
 * editor panels 2 and 4 give position and count.
 */
#include "form1fixture.h"

#include "support/editordriver.h"

#include <QDateEdit>
#include <QPushButton>

namespace scadella::test {
namespace {

class EditaTest : public ScadellaTest, protected kit::test::EditorDriver<Edita> {
protected:
    void openEditor(const std::vector<Deadline>& deadlines) {
        seed(deadlines);
        ASSERT_TRUE(start());
        act("mnuRecordAggiungiModifica")->trigger();
        editor = form->editor();
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(editor->isVisible());
    }
    // Returns the three boxes in order so that a whole record is compared at once; a record whose
    // boxes are all empty joins to an empty text.
    QStringList boxes() const { return {box(1)->text(), box(2)->text(), box(3)->text()}; }
};

TEST_F(EditaTest, ANewDeadlineIsStoredAsTheProgramWritesIt) {
    // Opening shows the first record read-only, at position 1 of 1, with the picker on the
    // fixture's day.
    openEditor({{"01/05/2025", "Maggio", "b"}});
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Scadenze"));
    EXPECT_EQ(boxes(), (QStringList{"01/05/2025", "Maggio", "b"}));
    EXPECT_EQ(edPanel(2), "1");
    EXPECT_EQ(edPanel(3), "   di");
    EXPECT_EQ(edPanel(4), "1");
    EXPECT_TRUE(box(1)->isReadOnly());
    EXPECT_EQ(editor->findChild<QDateEdit*>(QStringLiteral("DTPicker1"))->date(), today);

    // New empties the boxes, makes the date box editable and turns off moving, leaving Aggiorna
    // enabled.
    item("mNuovo");
    EXPECT_EQ(state().deadlineMode, deadline::Adding);
    EXPECT_FALSE(box(1)->isReadOnly());
    EXPECT_TRUE(boxes().join(QString()).isEmpty());
    EXPECT_FALSE(editor->item("mPrimo")->isEnabled());
    EXPECT_FALSE(editor->button("successivo")->isEnabled());
    EXPECT_TRUE(editor->item("mAggiorna")->isEnabled());
    // The typed date 5/3/05 becomes 05/03/2005. The subject loses its leading spaces and gets a
    // capital but keeps the trailing one, and the empty third field is stored as Scadella.
    type(1, "5/3/05");
    type(2, "  pagare il bollo ");
    // Panel 5 reads Nuovo record once typing has started, and QTRY waits until it does.
    QTRY_COMPARE(edPanel(5), QStringLiteral("Nuovo record"));
    item("mAggiorna");

    // After saving, the editor is back to browsing on the new record, the second of two in both
    // status bars, and panel 5 is cleared.
    EXPECT_EQ(state().deadlineMode, deadline::Idle);
    EXPECT_EQ(deadlinesStored().back(),
              (QStringList{"05/03/2005", "Pagare il bollo ", "Scadella"}));
    EXPECT_EQ(boxes(), (QStringList{"05/03/2005", "Pagare il bollo ", "Scadella"}));
    EXPECT_TRUE(box(2)->isReadOnly());
    EXPECT_EQ(edPanel(2), "2");
    EXPECT_EQ(edPanel(4), "2");
    EXPECT_EQ(panel1(2), "2");
    EXPECT_EQ(panel1(4), "2");
    EXPECT_EQ(edPanel(5), "");
    EXPECT_TRUE(ws.messages().empty());
    // The list follows when the editor closes.
    EXPECT_EQ(listed(form->listView1()).size(), 1);
    // The main list is rebuilt only when the editor closes. The 2005 deadline then sorts before
    // May 2025, and the main cursor goes back to record 1.
    editor->close();
    EXPECT_EQ(listed(form->listView1()),
              (QStringList{"5 marzo 2005|Pagare il bollo |Scadella", "1 maggio 2025|Maggio|b"}));
    EXPECT_EQ(panel1(2), "1");
}

TEST_F(EditaTest, TheDateButtonCopiesThePickerOnlyWhileTyping) {
    openEditor({});
    auto* picker = editor->findChild<QDateEdit*>(QStringLiteral("DTPicker1"));
    auto* copy = editor->findChild<QPushButton*>(QStringLiteral("Command1"));
    picker->setDate(QDate(2031, 2, 3));
    // Before New the button leaves the date box empty; in adding mode it copies the picker's date
    // in the stored form.
    copy->click();
    EXPECT_EQ(box(1)->text(), "");
    item("mNuovo");
    copy->click();
    EXPECT_EQ(box(1)->text(), "03/02/2031");
    type(2, "dopo il 2029");
    item("mAggiorna");
    EXPECT_EQ(deadlinesStored().at(0), (QStringList{"03/02/2031", "Dopo il 2029", "Scadella"}));
    editor->close();
    // Closing keeps the picker's last date as the default for the next editor.
    EXPECT_EQ(state().editorDefaultDate, QDate(2031, 2, 3));
}

TEST_F(EditaTest, AnInvalidDeadlineIsRefusedWithTheMessageOfItsMode) {
    openEditor({{"01/05/2025", "Maggio", "b"}, {"01/06/2025", "Giugno", "c"}});
    item("mUltimo");
    EXPECT_EQ(edPanel(2), "2");
    item("mNuovo");
    // There is no 31 February, so adding is refused with the adding message and the exclamation
    // icon. Nothing is stored, and the mode returns to Idle with the editor on the first record,
    // although it had been on record 2.
    type(1, "31/02/2025");
    type(2, "Bollo");
    item("mAggiorna");
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral(
                                  "Record non valido. E' necessario aggiungere correttamente "
                                  "la data di scagenza e l'oggetto.")});
    EXPECT_EQ(ws.messages()[0].icon, kit::ui::Icon::Exclamation);
    EXPECT_EQ(deadlinesStored().size(), 2u);
    EXPECT_EQ(boxes(), (QStringList{"01/05/2025", "Maggio", "b"}));
    EXPECT_EQ(edPanel(2), "1");
    EXPECT_EQ(state().deadlineMode, deadline::Idle);

    ws.clearMessages();
    // Emptying the subject while changing brings the changing message, which adds that the record
    // stays as it is. The boxes show the stored record again and the date box is read-only once
    // more.
    item("mModifica");
    type(2, "");
    item("mAggiorna");
    EXPECT_EQ(messageTexts(),
              QStringList{QStringLiteral(
                  "Record non valido. E' necessario aggiungere correttamente la data di "
                  "scadenza e l'oggetto. Il record non subira alcuna modifica.")});
    EXPECT_EQ(boxes(), (QStringList{"01/05/2025", "Maggio", "b"}));
    EXPECT_EQ(deadlinesStored().at(0), (QStringList{"01/05/2025", "Maggio", "b"}));
    EXPECT_TRUE(box(1)->isReadOnly());
}

TEST_F(EditaTest, ChangingCancellingAndMovingFollowTheRecordsInTableOrder) {
    openEditor({{"01/01/2026", "Uno", "a"},
                {"02/01/2026", "Due", "b"},
                {"03/01/2026", "Tre", "c"},
                {"04/01/2026", "Quattro", "d"},
                {"05/01/2026", "Cinque", "e"}});
    // The main cursor follows the editor, so Ultimo puts both on record 5.
    item("mUltimo");
    EXPECT_EQ(box(2)->text(), "Cinque");
    EXPECT_EQ(panel1(2), "5");
    item("mSuccessivo"); // on the last record: nothing
    EXPECT_EQ(edPanel(2), "5");
    item("mPrecedente");
    EXPECT_EQ(box(2)->text(), "Quattro");
    item("mUltimo");

    // Changing turns off New and the moves. A call to primo made during the change is held back,
    // so the boxes keep showing Cinque.
    item("mModifica");
    EXPECT_EQ(state().deadlineMode, deadline::Changing);
    EXPECT_FALSE(editor->item("mNuovo")->isEnabled());
    EXPECT_FALSE(editor->item("mPrimo")->isEnabled());
    type(3, "cambiata");
    editor->primo(); // moves wait for the rest
    EXPECT_EQ(box(2)->text(), "Cinque");
    // Annulla drops the typed third field, writes nothing and then performs the held move. The
    // first record is shown at position 1, and record 5 still has e.
    item("mAnnulla");
    EXPECT_EQ(boxes(), (QStringList{"01/01/2026", "Uno", "a"}));
    EXPECT_EQ(edPanel(2), "1");
    EXPECT_EQ(deadlinesStored().at(4).at(2), "e");

    item("mSuccessivo");
    item("mModifica");
    type(2, "due volte");
    // Changing record 2 stores the subject with a capital and its third field b as B, without any
    // message.
    item("mAggiorna");
    EXPECT_EQ(deadlinesStored().at(1), (QStringList{"02/01/2026", "Due volte", "B"}));
    EXPECT_EQ(edPanel(2), "2");
    EXPECT_TRUE(ws.messages().empty());
}

// Another window may move the shared cursor while a deadline is changed: the change still goes
// into the deadline it was begun on.
TEST_F(EditaTest, AChangeIsWrittenIntoTheDeadlineItWasBegunOn) {
    openEditor(
        {{"01/01/2026", "Uno", "a"}, {"02/01/2026", "Due", "b"}, {"03/01/2026", "Tre", "c"}});
    item("mSuccessivo");
    item("mModifica");
    // The shared cursor is moved to the last record after the change begins, as another window
    // could do.
    ASSERT_TRUE(state().deadlines()->moveLast());
    type(2, "due cambiata");
    item("mAggiorna");
    EXPECT_EQ(deadlinesStored(), (std::vector<QStringList>{{"01/01/2026", "Uno", "a"},
                                                           {"02/01/2026", "Due cambiata", "B"},
                                                           {"03/01/2026", "Tre", "c"}}));
    // The write still goes into record 2, Due, and leaves the shared cursor on it.
    EXPECT_EQ(currentDeadline(*state().deadlines()).oggetto, "Due cambiata");
    EXPECT_TRUE(ws.messages().empty());
}

TEST_F(EditaTest, DeletingAsksAndTheLastDeletionEmptiesBothWindows) {
    openEditor({{"01/05/2025", "Maggio", "b"}, {"01/06/2025", "Giugno", "c"}});
    item("mUltimo");
    ws.queueAnswer(kit::ui::Answer::No);
    // Deletion asks with a question icon, and the answer No keeps both records.
    item("mTaglia");
    ASSERT_EQ(ws.messages().size(), 1u);
    EXPECT_EQ(ws.messages()[0].text, QStringLiteral("Eliminare il record?"));
    EXPECT_EQ(ws.messages()[0].icon, kit::ui::Icon::Question);
    EXPECT_EQ(deadlinesStored().size(), 2u);

    ws.queueAnswer(kit::ui::Answer::Yes);
    // Yes removes the last record, and both status bars, the main list and the editor's boxes move
    // to the one left.
    item("mTaglia");
    EXPECT_EQ(deadlinesStored().size(), 1u);
    EXPECT_EQ(listed(form->listView1()), QStringList{"1 maggio 2025|Maggio|b"});
    EXPECT_EQ(boxes(), (QStringList{"01/05/2025", "Maggio", "b"}));
    EXPECT_EQ(panel1(2), "1");
    EXPECT_EQ(panel1(4), "1");
    EXPECT_EQ(edPanel(4), "1");

    ws.queueAnswer(kit::ui::Answer::Yes);
    // Deleting the last record leaves empty boxes and counts of 0, with only New enabled in the
    // editor and the main check and print buttons off.
    item("mTaglia");
    EXPECT_TRUE(deadlinesStored().empty());
    EXPECT_TRUE(boxes().join(QString()).isEmpty());
    EXPECT_EQ(panel1(2), "0");
    EXPECT_EQ(edPanel(2), "0");
    EXPECT_EQ(edPanel(4), "0");
    EXPECT_TRUE(editor->item("mNuovo")->isEnabled());
    EXPECT_FALSE(editor->item("mModifica")->isEnabled());
    EXPECT_FALSE(editor->item("mTaglia")->isEnabled());
    EXPECT_FALSE(key("verifica")->isEnabled());
    EXPECT_FALSE(key("stampa")->isEnabled());
}

TEST_F(EditaTest, ClosingSavesWhatIsTypedOrReportsWhyItCannot) {
    openEditor({{"01/05/2025", "Maggio", "b"}});
    item("mNuovo");
    type(1, "10/10/2030");
    type(2, "revisione");
    // Closing in adding mode with a valid record stores it without any message, returns to Idle
    // and refreshes the main list.
    editor->close();
    EXPECT_TRUE(ws.messages().empty()) << "closing saves, it does not ask";
    EXPECT_EQ(deadlinesStored().size(), 2u);
    EXPECT_EQ(deadlinesStored().back(), (QStringList{"10/10/2030", "Revisione", "Scadella"}));
    EXPECT_EQ(state().deadlineMode, deadline::Idle);
    EXPECT_EQ(listed(form->listView1()).size(), 2);

    act("mnuRecordAggiungiModifica")->trigger();
    editor = form->editor();
    // Calling nuovo directly enters adding mode just like the menu item. A subject without a date
    // makes the close report the adding message and store nothing, yet the editor still closes.
    editor->nuovo();
    type(2, "senza data");
    editor->close();
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral(
                                  "Record non valido. E' necessario aggiungere correttamente "
                                  "la data di scagenza e l'oggetto.")});
    EXPECT_EQ(deadlinesStored().size(), 2u);
    EXPECT_EQ(form->editor(), nullptr);
    EXPECT_EQ(state().deadlineMode, deadline::Idle);
}

TEST_F(EditaTest, LeavingTheProgramSavesTheTypedDeadlineBeforeTheDatabaseCloses) {
    openEditor({});
    item("mNuovo");
    type(1, "1/1/26");
    type(2, "capodanno");
    // Closing the main form with an unsaved new deadline writes it before the database is
    // released. The rows are read from the file after the form is destroyed, with the date and
    // subject normalized.
    form->close();
    form.reset();
    EXPECT_EQ(testing::rowsOfFile(databasePath(), tables::Generale),
              (std::vector<QStringList>{{"01/01/2026", "Capodanno", "Scadella"}}));
}

TEST_F(EditaTest, AFailedWriteKeepsTheTypedDeadlineAndTheProgramOpen) {
    openEditor({});
    // A TEMP trigger exists only on this connection, and it aborts every insert into Generale so
    // that the write fails.
    ASSERT_TRUE(state()
                    .reminders->db
                    ->execute(QStringLiteral("CREATE TEMP TRIGGER guasto BEFORE INSERT ON "
                                             "Generale BEGIN SELECT RAISE(ABORT, 'disco "
                                             "pieno'); END"))
                    .ok());
    item("mNuovo");
    type(1, "1/1/26");
    type(2, "capodanno");
    // The failed write shows an exclamation, stays in Adding mode and keeps the text as typed
    // rather than normalized.
    item("mAggiorna");
    ASSERT_EQ(ws.messages().size(), 1u);
    EXPECT_EQ(ws.messages()[0].icon, kit::ui::Icon::Exclamation);
    EXPECT_EQ(state().deadlineMode, deadline::Adding);
    EXPECT_EQ(box(2)->text(), "capodanno");

    // While the typed deadline cannot be stored, the main form refuses to close and the editor
    // stays open.
    form->close();
    EXPECT_TRUE(form->isVisible()) << "the program stays while the deadline is not stored";
    EXPECT_TRUE(editor->isVisible());
    // Once the trigger is dropped the close succeeds, and the file holds the one deadline.
    ASSERT_TRUE(state().reminders->db->execute(QStringLiteral("DROP TRIGGER guasto")).ok());
    form->close();
    form.reset();
    EXPECT_EQ(testing::rowsOfFile(databasePath(), tables::Generale).size(), 1u);
}

} // namespace
} // namespace scadella::test
