/*
 * Drives the frame's record editor (Edita) through menu items, buttons, typed text and real key
 * presses, then reads the open ledger's tables to check what was stored. EditaTest adds to the
 * editor fixture a focus helper and readers that walk generale and the key tables (date, anni,
 * trimestre, semestre, categorie) in table order. The tests cover how new records are normalised,
 * the texts of refusals and warnings, moving, changing and deleting records with their counters,
 * instalment mode with its own rate table, and the questions asked when a move, a close or an exit
 * would lose a pending record. Answers are queued on ws before the action that asks.
 */
#include "framefixture.h"

#include "support/editordriver.h"

#include "edita.h"
#include "form1.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace spesario::test {
namespace {

class EditaTest : public kit::test::EditorFixture<FrameTest> {
protected:
    // Keys go to the window that has the focus. The editor belongs to the frame, so it counts
    // as active while the frame is: wait until the platform has given it the focus itself.
    void activateEditor() {
        editor->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return QGuiApplication::focusWindow() == editor->windowHandle(); }));
    }

    // Holds one generale row as text, plus its two currency fields as raw integers.
    struct Stored {
        QString categoria, articolo, descrizione, data;
        qint64 entrate, uscite;
    };
    // The records of the open file in table order.
    std::vector<Stored> records() const {
        std::vector<Stored> out;
        kit::db::Table& t = *frame->state().ledger->generale;
        const std::int64_t keep = t.currentRowId();
        for (auto s = t.moveFirst(); !t.eof(); s = t.moveNext())
            out.push_back({t.field("Categoria").textOr(), t.field("Articolo").textOr(),
                           t.field("Descrizione").textOr(), t.field("Data").textOr(),
                           t.field("Entrate").currency().value_or(kit::Currency()).raw(),
                           t.field("Uscite").currency().value_or(kit::Currency()).raw()});
        if (keep)
            (void)t.moveToRowId(keep);
        return out;
    }
    // Returns one field of every row of a key table, in table order. Unlike records, it leaves the
    // table where the walk ended.
    QStringList keys(kit::db::Table* t, const char* field) const {
        QStringList out;
        for (auto s = t->moveFirst(); !t->eof(); s = t->moveNext())
            out << t->field(QString::fromLatin1(field)).textOr();
        return out;
    }
};

// A new record gets its leading spaces dropped and an initial capital on category and article. An
// empty description becomes "x", an empty income becomes 0, and a short date is widened. The
// record's month, year, trimestre, semestre and category keys are added, and the editor returns to
// read-only browsing with no error message.
TEST_F(EditaTest, NewRecordIsNormalisedAndStoredWithItsKeys) {
    openEditor(makeLedger("vuoto.mdb"));
    EXPECT_EQ(editor->windowTitle(), " Modifica database  -  " + path("vuoto.mdb"));
    EXPECT_TRUE(box(1)->isReadOnly());
    EXPECT_FALSE(editor->item("mAggiorna")->isEnabled());

    item("mNuovo");
    EXPECT_FALSE(box(1)->isReadOnly());
    EXPECT_TRUE(editor->item("mAggiorna")->isEnabled());
    EXPECT_FALSE(editor->button("primo")->isEnabled());
    EXPECT_EQ(edPanel(2), "1");
    type(1, "  casa");
    type(2, "spese mediche");
    type(5, "12.5");
    EXPECT_EQ(box(5)->text(), "12,5"); // the point key types the decimal comma
    type(6, "1/2/05");
    // QTRY_COMPARE polls, because the status text appears only after events are processed.
    QTRY_COMPARE(edPanel(5), QStringLiteral("   Nuovo record"));
    item("mAggiorna");

    ASSERT_EQ(records().size(), 1u);
    const Stored r = records()[0];
    EXPECT_EQ(r.categoria, "Casa");
    EXPECT_EQ(r.articolo, "Spese mediche");
    EXPECT_EQ(r.descrizione, "x");
    EXPECT_EQ(r.data, "01/02/2005");
    EXPECT_EQ(r.entrate, 0);
    // The raw value is in ten-thousandths, so 12,5 is stored as 125000.
    EXPECT_EQ(r.uscite, 125000);
    Ledger& l = *frame->state().ledger;
    // From 01/02/2005 the keys are month/year "02/05", year "05", the first trimestre and the
    // first semestre.
    EXPECT_EQ(keys(l.date.get(), "LDate"), QStringList{"02/05"});
    EXPECT_EQ(keys(l.anni.get(), "LAnni"), QStringList{"05"});
    EXPECT_EQ(keys(l.trimestre.get(), "Trimestre"), QStringList{"1 tri 05"});
    EXPECT_EQ(keys(l.semestre.get(), "Semestre"), QStringList{"1 sem 05"});
    EXPECT_EQ(keys(l.categorie.get(), "LCategorie"), QStringList{"Casa"});
    EXPECT_EQ(box(1)->text(), "Casa");
    EXPECT_TRUE(box(1)->isReadOnly());
    EXPECT_EQ(edPanel(5), "");
    EXPECT_EQ(panel2(7), "1");
    EXPECT_TRUE(ws.messages().empty());

    // Closing the editor refreshes the frame, which now has a record to list.
    editor->close();
    // Closing the editor clears editorOpen and enables the general view.
    EXPECT_FALSE(frame->state().editorOpen);
    EXPECT_TRUE(act("mnuVisualizzaGenerale")->isEnabled());
}

// A record without a category is refused with an exclamation icon and is not stored. A non-numeric
// amount only draws a warning: the record is still stored, with that amount as 0, and the
// impossible date 31/02/2005 is replaced by the fixture's today.
TEST_F(EditaTest, RefusalsAndWarningsUseTheirTexts) {
    openEditor(makeLedger("casa.mdb", {{"10/03/2005", "Alimentari", "Pane", "x", "0", "3"}}));
    item("mNuovo");
    type(2, "senza categoria");
    item("mAggiorna");
    ASSERT_EQ(ws.messages().size(), 1u);
    EXPECT_EQ(ws.messages()[0].text, "Record non valido. E' necessario aggiungere la categoria. "
                                     "Il record non è stato aggiornato.");
    EXPECT_EQ(ws.messages()[0].icon, kit::ui::Icon::Exclamation);
    EXPECT_EQ(records().size(), 1u);

    ws.clearMessages();
    item("mNuovo");
    // "alimentari" matches the existing category, which is stored in its existing form.
    type(1, "alimentari");
    type(4, "12a");
    type(6, "31/02/2005");
    item("mAggiorna");
    ASSERT_EQ(ws.messages().size(), 1u);
    EXPECT_EQ(ws.messages()[0].text,
              "Attenzione! I valori dell'entrata o dell'uscita non sono numerici.");
    ASSERT_EQ(records().size(), 2u);
    EXPECT_EQ(records()[1].categoria, "Alimentari"); // the stored form of the name
    EXPECT_EQ(records()[1].entrate, 0);
    EXPECT_EQ(records()[1].data, "15/08/2005"); // not a date: today
    EXPECT_EQ(keys(frame->state().ledger->categorie.get(), "LCategorie"),
              QStringList{"Alimentari"});
}

// Moving past the last record stays on it, with edPanel(2) showing the position. When the only
// 2006 record is changed to 2005, the 2006 keys go. Deleting asks with the category's name: No
// keeps the record, and Yes deletes it and shows the next record as number 1 of 2.
TEST_F(EditaTest, ChangeMovesDeleteAndTheirNumbers) {
    openEditor(makeLedger("tre.mdb", {{"10/03/2005", "Casa", "Luce", "Uno", "0", "1"},
                                      {"11/03/2005", "Casa", "Gas", "Due", "0", "2"},
                                      {"12/06/2006", "Auto", "Bollo", "Tre", "0", "3"}}));
    key("primo");
    EXPECT_EQ(edPanel(2), "1");
    EXPECT_EQ(box(3)->text(), "Uno");
    key("successivo");
    key("successivo");
    key("successivo"); // stays on the last
    EXPECT_EQ(edPanel(2), "3");
    EXPECT_EQ(panel2(5), "3");
    EXPECT_EQ(box(3)->text(), "Tre");
    // Amounts are shown with two decimals.
    EXPECT_EQ(box(5)->text(), "3,00");
    key("precedente");
    EXPECT_EQ(box(3)->text(), "Due");
    key("ultimo");
    EXPECT_EQ(edPanel(2), "3");

    // Moving the only 2006 record to 2005 leaves no 2006 keys.
    item("mModifica");
    // While a record is being changed, both mModifica and mNuovo are off.
    EXPECT_FALSE(editor->item("mModifica")->isEnabled());
    EXPECT_FALSE(editor->item("mNuovo")->isEnabled());
    type(6, "20/03/2005");
    item("mAggiorna");
    EXPECT_EQ(records()[2].data, "20/03/2005");
    Ledger& l = *frame->state().ledger;
    EXPECT_EQ(keys(l.anni.get(), "LAnni"), QStringList{"05"});
    // All three records now fall in March 2005, so a single month key remains.
    EXPECT_EQ(keys(l.date.get(), "LDate"), QStringList{"03/05"});

    key("primo");
    ws.queueAnswer(kit::ui::Answer::No);
    key("elimina");
    ASSERT_EQ(ws.messages().size(), 1u);
    EXPECT_EQ(ws.messages()[0].text, "Rimuovere il record della categoria  'Casa' ?");
    EXPECT_EQ(ws.messages()[0].icon, kit::ui::Icon::Question);
    EXPECT_EQ(records().size(), 3u);
    ws.queueAnswer(kit::ui::Answer::Yes);
    key("elimina");
    ASSERT_EQ(records().size(), 2u);
    EXPECT_EQ(records()[0].descrizione, "Due");
    EXPECT_EQ(box(3)->text(), "Due");
    EXPECT_EQ(edPanel(2), "1");
    EXPECT_EQ(edPanel(4), "2");
    EXPECT_EQ(panel2(7), "2");
}

// Moving with precedente while a new record is pending stores that record first, even though the
// button is off. It then shows the first record, and box 1 becomes read-only again.
TEST_F(EditaTest, PreviousStoresAPendingRecordAndShowsTheFirst) {
    openEditor(makeLedger("due.mdb", {{"10/03/2005", "Casa", "Luce", "Uno", "0", "1"}}));
    item("mNuovo");
    type(1, "auto");
    type(6, "01/04/2005");
    // The move buttons are off while a record is typed; the move itself still stores it first.
    EXPECT_FALSE(editor->button("precedente")->isEnabled());
    editor->precedente();
    ASSERT_EQ(records().size(), 2u);
    EXPECT_EQ(records()[1].categoria, "Auto");
    EXPECT_EQ(box(3)->text(), "Uno");
    EXPECT_EQ(edPanel(2), "1");
    EXPECT_TRUE(box(1)->isReadOnly());
}

// Closing the editor with a pending record asks a question, and No discards the record and clears
// the pending state. In a reopened editor a new pending record is then kept by answering Yes when
// the file closes, so the file holds two records.
TEST_F(EditaTest, ClosingAsksAboutAPendingRecord) {
    openEditor(makeLedger("uno.mdb", {{"10/03/2005", "Casa", "Luce", "Uno", "0", "1"}}));
    item("mNuovo");
    type(1, "scartato");
    ws.queueAnswer(kit::ui::Answer::No);
    editor->close();
    ASSERT_EQ(ws.messages().size(), 1u);
    EXPECT_EQ(ws.messages()[0].text,
              "L'ultimo record non è stato aggiornato! Aggiornare il record?");
    EXPECT_EQ(records().size(), 1u);
    EXPECT_FALSE(frame->state().editPending());

    act("mnuEdita")->trigger();
    // mnuEdita builds a new editor, so the fixture's pointer must be taken again.
    editor = frame->editor();
    item("mNuovo");
    type(1, "tenuto");
    ws.queueAnswer(kit::ui::Answer::Yes);
    act("mnuFileChiudi")->trigger(); // closing the file asks first
    EXPECT_EQ(ws.messages().size(), 2u);
    // The file has been closed by the frame, so it is reopened here with the default key to count
    // its rows.
    auto reopened = openLedger(path("uno.mdb"), ledgerEngineKey(kDefaultLedgerKey));
    ASSERT_TRUE(reopened.ok());
    EXPECT_EQ(reopened.value()->generale->recordCount(), 2);
}

// While the editor is open, New and Open do nothing: they show no file dialog and ask no question.
TEST_F(EditaTest, FileCommandsWaitWhileTheEditorIsOpen) {
    openEditor(makeLedger("aperto.mdb"));
    act("mnuFileNuovo")->trigger();
    act("mnuFileApri")->trigger();
    EXPECT_TRUE(ws.fileDialogs().size() == 1u); // only the Open that opened the file
    EXPECT_TRUE(ws.unanswered().isEmpty());
}

// Instalment mode checks its menu item and button, relabels Label6, shows box 7 and makes the
// window taller; edPanel(4) then counts instalments. Saving is refused without box 7. A valid
// instalment goes into rate, with its category normalised, its date widened and Resto taken from
// box 7, while generale and the frame's record number stay as they were. Switching back shows the
// ledger record again.
TEST_F(EditaTest, InstalmentModeHasItsOwnBoxesAndChecks) {
    openEditor(makeLedger("rate.mdb", {{"10/03/2005", "Casa", "Luce", "Uno", "0", "1"}}));
    const int normalHeight = editor->height();
    item("mRecordRata");
    EXPECT_TRUE(editor->item("mRecordRata")->isChecked());
    EXPECT_FALSE(editor->item("mRecordNormale")->isChecked());
    EXPECT_TRUE(editor->button("rata")->isChecked());
    EXPECT_EQ(editor->findChild<QLabel*>("Label6")->text(), "Prossima rata");
    EXPECT_FALSE(box(7)->isHidden());
    EXPECT_GT(editor->height(), normalHeight);
    EXPECT_EQ(edPanel(4), "0");

    item("mNuovo");
    type(1, "mutuo");
    type(5, "500");
    type(6, "01/09/2005");
    item("mAggiorna"); // no number of instalments
    ASSERT_EQ(ws.messages().size(), 1u);
    EXPECT_TRUE(ws.messages()[0].text.startsWith("Record non valido. E' necessario aggiungere la "
                                                 "categoria, la data della prossima rata"));
    EXPECT_EQ(frame->state().ledger->rate->recordCount(), 0);

    item("mNuovo");
    type(1, "mutuo");
    type(5, "500");
    type(6, "1/9/05");
    type(7, "12");
    item("mAggiorna");
    kit::db::Table& rate = *frame->state().ledger->rate;
    ASSERT_EQ(rate.recordCount(), 1);
    ASSERT_TRUE(rate.moveFirst().ok());
    EXPECT_EQ(rate.field("Categoria").textOr(), "Mutuo");
    EXPECT_EQ(rate.field("Prossima").textOr(), "01/09/2005");
    EXPECT_EQ(rate.field("Resto").integer(), 12);
    EXPECT_EQ(records().size(), 1u); // the ledger's records are untouched
    EXPECT_EQ(panel2(5), "1");       // the frame keeps the ledger's record number

    item("mRecordNormale");
    EXPECT_EQ(editor->findChild<QLabel*>("Label6")->text(), "Data");
    EXPECT_TRUE(box(7)->isHidden());
    EXPECT_EQ(box(3)->text(), "Uno");
}

// The editor has to hold the focus for the keys to arrive. Up from box 1 wraps round to box 6, and
// Down from box 6 returns to box 1.
TEST_F(EditaTest, UpAndDownCycleThroughTheBoxes) {
    openEditor(makeLedger("tasti.mdb"));
    activateEditor();
    item("mNuovo");
    box(1)->setFocus();
    QTest::keyClick(box(1), Qt::Key_Up);
    EXPECT_TRUE(box(6)->hasFocus());
    QTest::keyClick(box(6), Qt::Key_Down);
    EXPECT_TRUE(box(1)->hasFocus());
    QTest::keyClick(box(1), Qt::Key_Down);
    EXPECT_TRUE(box(2)->hasFocus());
}

// Up and Down on the combo or the date picker move the focus to the box after or before the last
// box that had the focus. Box 2 had the focus before the picker, so Up leads to box 1, and the
// picker's date does not change.
TEST_F(EditaTest, UpAndDownLeaveEveryControlForTheNextBox) {
    openEditor(makeLedger("tasti3.mdb"));
    activateEditor();
    item("mNuovo");
    ASSERT_TRUE(box(1)->hasFocus());
    auto* combo = editor->findChild<QComboBox*>("Combo1");
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_TRUE(box(2)->hasFocus()) << "the box after the last one that had the focus";
    auto* picker = editor->findChild<QDateEdit*>("DTPicker1");
    const QDate date = picker->date();
    picker->setFocus();
    QTest::keyClick(picker, Qt::Key_Up);
    EXPECT_TRUE(box(1)->hasFocus());
    EXPECT_EQ(picker->date(), date) << "the window takes the key before the picker";
}

// The size stays fixed in both modes, since the minimum equals the maximum.
TEST_F(EditaTest, IsAFixedDialogWithoutMinimiseOrMaximise) {
    openEditor(makeLedger("fisso.mdb"));
    const Qt::WindowFlags flags = editor->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(editor->minimumSize(), editor->maximumSize());
    item("mRecordRata");
    EXPECT_EQ(editor->minimumSize(), editor->maximumSize());
}

// The picker starts at the fixture's today. Once it is changed, the next editor in the same run
// keeps the new date, and mData copies it into box 6 as day/month/year.
TEST_F(EditaTest, PickerDateIsSharedForTheRun) {
    openEditor(makeLedger("data.mdb"));
    auto* picker = editor->findChild<QDateEdit*>("DTPicker1");
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->date(), QDate(2005, 8, 15)); // today at start
    picker->setDate(QDate(2004, 2, 29));
    item("mNuovo");
    item("mData");
    EXPECT_EQ(box(6)->text(), "29/02/2004");
    item("mAnnulla");
    editor->close();
    act("mnuEdita")->trigger();
    editor = frame->editor();
    EXPECT_EQ(editor->findChild<QDateEdit*>("DTPicker1")->date(), QDate(2004, 2, 29));
}

// Instalments are changed and deleted in rate; in this mode mModifica stays on while a record is
// being changed. An emptied box 7 is refused with its own text. Deleting asks with the category's
// name and shows the next instalment as number 1, while generale keeps its one record.
TEST_F(EditaTest, InstalmentsAreChangedAndDeletedInTheirOwnTable) {
    openEditor(makeLedger("rate2.mdb", {{"10/03/2005", "Casa", "Luce", "Uno", "0", "1"}}));
    item("mRecordRata");
    for (const char* name : {"mutuo", "auto"}) {
        item("mNuovo");
        type(1, name);
        type(6, "01/09/2005");
        type(7, "3");
        item("mAggiorna");
    }
    kit::db::Table& rate = *frame->state().ledger->rate;
    ASSERT_EQ(rate.recordCount(), 2);
    key("primo");
    EXPECT_EQ(box(1)->text(), "Mutuo");
    item("mModifica");
    EXPECT_TRUE(editor->item("mModifica")->isEnabled()); // only normal mode switches it off
    type(7, "");
    item("mAggiorna");
    ASSERT_EQ(ws.messages().size(), 1u);
    EXPECT_TRUE(
        ws.messages()[0].text.startsWith("Il record modificato deve contenere la categoria"));
    item("mModifica");
    type(7, "2");
    item("mAggiorna");
    ASSERT_TRUE(rate.moveFirst().ok());
    EXPECT_EQ(rate.field("Resto").integer(), 2);

    ws.queueAnswer(kit::ui::Answer::Yes);
    key("elimina");
    EXPECT_EQ(ws.messages().back().text, "Rimuovere il record della categoria  'Mutuo' ?");
    EXPECT_EQ(rate.recordCount(), 1);
    EXPECT_EQ(box(1)->text(), "Auto");
    EXPECT_EQ(edPanel(2), "1");
    EXPECT_EQ(records().size(), 1u);
}

// Closing the frame with a pending new record asks first. Yes stores the record before the file
// closes, so the reopened file holds one record.
TEST_F(EditaTest, ExitAsksAboutThePendingRecordBeforeTheFileCloses) {
    openEditor(makeLedger("uscita.mdb"));
    item("mNuovo");
    type(1, "ultimo");
    ws.queueAnswer(kit::ui::Answer::Yes);
    frame->close();
    ASSERT_EQ(ws.messages().size(), 1u);
    EXPECT_EQ(ws.messages()[0].text,
              "L'ultimo record non è stato aggiornato! Aggiornare il record?");
    EXPECT_FALSE(frame->state().databaseOpen);
    auto reopened = openLedger(path("uscita.mdb"), ledgerEngineKey(kDefaultLedgerKey));
    ASSERT_TRUE(reopened.ok());
    EXPECT_EQ(reopened.value()->generale->recordCount(), 1);
}

// A click on the frame's record table while an instalment is pending leaves the typed text, the
// current record number and the adding-instalment state as they were.
TEST_F(EditaTest, ListClicksWaitForAPendingInstalment) {
    openEditor(makeLedger("clic.mdb", {{"10/03/2005", "Casa", "Luce", "Uno", "0", "1"},
                                       {"11/03/2005", "Casa", "Gas", "Due", "0", "2"}}));
    item("mRecordRata");
    item("mNuovo");
    type(1, "mutuo");
    frame->recordTable()->SelezionaRecord(1);
    EXPECT_EQ(box(1)->text(), "mutuo");
    EXPECT_EQ(frame->state().currentRecordNumber, 1);
    EXPECT_TRUE(frame->state().editorAddingInstalment);
}

// Ctrl+N, Ctrl+A, Ctrl+M and Ctrl+Z act as record commands even when the focus is in a text box.
// So the typed "spesa" is saved, while the typed "nota" is dropped and the description stays "x".
TEST_F(EditaTest, RecordKeysWorkInsideTheTextBoxes) {
    openEditor(makeLedger("tasti2.mdb"));
    activateEditor();
    QTest::keyClick(editor, Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(frame->state().editorAdding);
    QTest::keyClicks(box(1), "spesa");
    QTest::keyClick(box(1), Qt::Key_A, Qt::ControlModifier); // save, not select all
    EXPECT_FALSE(frame->state().editorAdding);
    EXPECT_EQ(records().size(), 1u);

    QTest::keyClick(editor, Qt::Key_M, Qt::ControlModifier);
    ASSERT_TRUE(frame->state().editorModifying);
    QTest::keyClicks(box(3), "nota");
    QTest::keyClick(box(3), Qt::Key_Z, Qt::ControlModifier); // cancel, not undo
    EXPECT_FALSE(frame->state().editorModifying);
    EXPECT_EQ(records()[0].descrizione, "x");
}

} // namespace
} // namespace spesario::test
