/*
 * Drives the database editor over a portfolio file through new, change, cancel, moves, delete and
 * closing, and checks both the boxes and the rows written to the purchase, today, archive and year
 * tables. EditaTest types an operation by clicking its kind button and filling boxes 1 to 7, and
 * reads the kind together with the seven boxes as eight strings. Amounts are checked as stored
 * integers scaled by 10.000, so 1000,5 is stored as 10005000. Questions go to the scripted window
 * layer ws, and each one takes the answer queued before it.
 */
#include "framefixture.h"

#include "edita.h"
#include "frmmain.h"

#include "portfolio/calc/operationtablemodel.h"
#include "support/tablecontents.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace quotella::test {
namespace {

const TypedOperation kFund{"Fondo alfa", "Acquisto", "10/01/2005", "50", "1,5", "48,5", "10", "5"};
const TypedOperation kBond{"Btp", "Acquisto", "05/05/2004", "1.000", "0", "1.000", "10", "100"};
const TypedOperation kSale{"Fondo alfa", "Vendita", "20/02/2005", "24", "0,5", "23,5", "4", "6"};

class EditaTest : public kit::test::EditorFixture<FrameTest> {
protected:
    QString kind() const { return editor->findChild<QLineEdit*>("LabelOperazione")->text(); }
    // Types an operation into the editor, the kind by its button.
    void typeOperation(const TypedOperation& t) {
        // The boxes take no kind, so it is set by its button; any kind other than "Vendita" clicks
        // the purchase button.
        editor
            ->findChild<QPushButton*>(QLatin1String(t.operazione) == "Vendita" ? "pVendita"
                                                                               : "pAcquisto")
            ->click();
        // Boxes 1 to 7 hold share, date, gross, fees, net, quotes and value, in that order.
        const char* texts[] = {t.azione, t.data, t.lordo, t.spese, t.netto, t.quote, t.valore};
        for (int i = 0; i < 7; ++i)
            type(i + 1, QString::fromUtf8(texts[i]));
    }
    QStringList boxes() const {
        // Kind first, so an empty editor compares equal to QStringList(8), eight empty strings.
        QStringList out{kind()};
        for (int i = 1; i <= 7; ++i)
            out << box(i)->text();
        return out;
    }
    Portfolio& portfolio() const { return *frame->state().portfolio; }
    QStringList column(const QString& table, const char* field) const {
        return testing::column(portfolio(), table, QString::fromLatin1(field));
    }
};

TEST_F(EditaTest, APurchaseIsStoredWithItsShareArchiveAndYear) {
    openEditor(makePortfolio("vuoto.mdb"));
    EXPECT_EQ(editor->windowTitle(), " Modifica database  -  " + path("vuoto.mdb"));
    EXPECT_TRUE(box(1)->isReadOnly());
    EXPECT_FALSE(editor->item("mAggiorna")->isEnabled());
    // An empty file has nothing to change, and the kind and today commands stay off until Nuovo.
    EXPECT_FALSE(editor->item("mModifica")->isEnabled()) << "no operations yet";
    EXPECT_FALSE(editor->button("odierno")->isEnabled());
    EXPECT_FALSE(editor->findChild<QPushButton*>("pAcquisto")->isEnabled());
    EXPECT_FALSE(editor->item("mAcquisto")->isEnabled());

    item("mNuovo");
    EXPECT_FALSE(box(1)->isReadOnly());
    EXPECT_TRUE(editor->item("mAcquisto")->isEnabled());
    // The new record is numbered 1 both in the editor and in the frame's panel.
    EXPECT_EQ(edPanel(2), "1");
    EXPECT_EQ(panel2(5), "1");
    item("mAcquisto");
    EXPECT_EQ(kind(), "Acquisto");
    // The spaces are trimmed and the name is stored as "Fondo alfa".
    type(1, "  fondo alfa ");
    type(2, "1/2/05");
    type(3, "1000.5");
    EXPECT_EQ(box(3)->text(), "1000,5") << "the point key types the decimal comma";
    // Empty fees and the non-number "abc" are both stored as 0.
    type(4, "");
    type(5, "abc");
    type(6, "10,1234");
    type(7, "99,05");
    QTRY_COMPARE(edPanel(5), QStringLiteral(" Nuovo record"));
    item("mAggiorna");

    EXPECT_TRUE(ws.messages().empty()) << messageTexts().join('\n').toStdString();
    EXPECT_EQ(boxes(), (QStringList{"Acquisto", "Fondo alfa", "01/02/2005", "1000,5", "0", "0",
                                    "10,1234", "99,05"}));
    EXPECT_TRUE(box(1)->isReadOnly());
    EXPECT_EQ(edPanel(5), "");
    EXPECT_EQ(edPanel(2), "1");
    EXPECT_EQ(edPanel(4), "1");
    EXPECT_EQ(panel2(7), "1");
    EXPECT_TRUE(editor->button("odierno")->isEnabled());
    EXPECT_EQ(column(tables::TabellaOdierno, "Azioneodier"), QStringList{"Fondo alfa"});
    EXPECT_EQ(column(tables::TabellaOdierno, "Dataodier"), QStringList{"01/02/2005"});
    EXPECT_EQ(column(tables::TabellaArchivio, "Data"), QStringList{"01/02/2005"});
    // Years are stored as two digits.
    EXPECT_EQ(column(tables::TabellaAnni, "LAnni"), QStringList{"05"});
    EXPECT_EQ(kit::test::query(*portfolio().db,
                               "SELECT Lordo, Spese, Netto, Quote, Valore FROM TabellaAcquisti"),
              QStringList{"10005000 0 0 101234 990500"});
    auto* combo = editor->findChild<QComboBox*>("Combo1");
    // The new share joins the share list.
    ASSERT_EQ(combo->count(), 1);
    EXPECT_EQ(combo->itemText(0), "Fondo alfa");

    // Closing the editor lists the new operation.
    editor->close();
    EXPECT_FALSE(frame->state().editorOpen);
    EXPECT_TRUE(act("mnuViewGenerale")->isEnabled());
    EXPECT_EQ(frame->recordTable()->model()->rowCount(), 1);
    // After closing, the frame's purchase total is the one operation's gross.
    EXPECT_EQ(panel1(2), "1.000,50");
}

TEST_F(EditaTest, RefusedOperationsAndWarningsUseTheirTexts) {
    openEditor(makePortfolio("uno.mdb", {kFund}));
    item("mNuovo");
    // With no kind chosen the operation is refused and nothing is written.
    type(1, "senza tipo");
    item("mAggiorna");
    ASSERT_EQ(ws.messages().size(), 1u);
    EXPECT_EQ(ws.messages()[0].text, kMessaggioOperazioneNonValida);
    EXPECT_EQ(ws.messages()[0].icon, kit::ui::Icon::Exclamation);
    EXPECT_EQ(portfolio().acquisti->recordCount(), 1);
    // The editor returns to the operation shown before Nuovo.
    EXPECT_EQ(edPanel(2), "1") << "back to the operation shown";
    EXPECT_EQ(box(1)->text(), "Fondo alfa");
    EXPECT_FALSE(frame->state().editorAdding);

    ws.clearMessages();
    item("mNuovo");
    // 31/02/2005 is not a date and is replaced by today's. A quote value of 0 only gives a note,
    // and the operation is still stored.
    typeOperation({"Nuovo fondo", "Acquisto", "31/02/2005", "10", "0", "10", "1", "0"});
    item("mAggiorna");
    ASSERT_EQ(ws.messages().size(), 1u);
    EXPECT_EQ(ws.messages()[0].text, kMessaggioValoreQuotaZero);
    EXPECT_EQ(ws.messages()[0].icon, kit::ui::Icon::Information);
    EXPECT_EQ(box(2)->text(), "15/08/2005") << "not a date: today";
    // The new share gets its own today record.
    EXPECT_EQ(column(tables::TabellaOdierno, "Azioneodier"),
              (QStringList{"Fondo alfa", "Nuovo fondo"}));

    ws.clearMessages();
    item("mModifica");
    EXPECT_FALSE(editor->item("mNuovo")->isEnabled());
    // Clearing the share while changing a record is refused, and the stored operation is shown
    // again.
    type(1, "");
    item("mAggiorna");
    ASSERT_EQ(ws.messages().size(), 1u);
    EXPECT_EQ(ws.messages()[0].text, kMessaggioModificaNonValida);
    EXPECT_EQ(box(1)->text(), "Nuovo fondo") << "the stored operation is shown again";
    EXPECT_FALSE(frame->state().editorModifying);
    EXPECT_EQ(column(tables::TabellaAcquisti, "Azione"),
              (QStringList{"Fondo alfa", "Nuovo fondo"}));
}

TEST_F(EditaTest, NewStoresThePendingOperationFirst) {
    openEditor(makePortfolio("vuoto.mdb"));
    item("mNuovo");
    typeOperation(kFund);
    // A second Nuovo stores the pending purchase first and then opens record 2 empty.
    item("mNuovo");
    EXPECT_EQ(portfolio().acquisti->recordCount(), 1);
    EXPECT_TRUE(frame->state().editorAdding);
    EXPECT_EQ(edPanel(2), "2");
    EXPECT_EQ(boxes(), QStringList(8)) << "an empty operation, kind included";
    typeOperation(kSale);
    item("mAggiorna");
    // Both stored, in the order typed.
    EXPECT_EQ(column(tables::TabellaAcquisti, "Operazione"), (QStringList{"Acquisto", "Vendita"}));
}

TEST_F(EditaTest, ChangesKeepTheDecimalsTheBoxesDoNotShow) {
    openEditor(makePortfolio(
        "decimali.mdb",
        {{"Fondo", "Acquisto", "10/01/2005", "50", "0", "50", "10,1234", "5,0001"}, kBond}));
    key("primo");
    // Quotes are shown with two decimals and values with three.
    EXPECT_EQ(box(6)->text(), "10,12");
    EXPECT_EQ(box(7)->text(), "5,000");
    item("mModifica");
    EXPECT_EQ(box(6)->text(), "10,1234") << "shown in full while it can be changed";
    EXPECT_EQ(box(3)->text(), "50,00") << "what reads back exactly stays as shown";
    type(3, "51");
    item("mAggiorna");
    // Lordo 51 → 510000, while Quote and Valore keep the decimals the boxes hid: 101234 and 50001.
    EXPECT_EQ(kit::test::query(*portfolio().db,
                               "SELECT Lordo, Quote, Valore FROM TabellaAcquisti WHERE rowid = 1"),
              QStringList{"510000 101234 50001"});

    // Cancelling a change shows the stored operation where it is.
    key("ultimo");
    item("mModifica");
    type(1, "Altro");
    // Annulla restores the stored share and keeps the same record.
    item("mAnnulla");
    EXPECT_EQ(box(1)->text(), "Btp");
    EXPECT_EQ(edPanel(2), "2");
    EXPECT_FALSE(frame->state().editorModifying);
}

TEST_F(EditaTest, MovesAndDeleteWithTheirNumbers) {
    openEditor(makePortfolio("tre.mdb", {kFund, kBond, kSale}));
    key("primo");
    EXPECT_EQ(edPanel(2), "1");
    EXPECT_EQ(boxes(), (QStringList{"Acquisto", "Fondo alfa", "10/01/2005", "50,00", "1,50",
                                    "48,50", "10,00", "5,000"}));
    key("successivo");
    key("successivo");
    key("successivo"); // stays on the last
    EXPECT_EQ(edPanel(2), "3");
    // The frame's panel follows the editor's record number.
    EXPECT_EQ(panel2(5), "3");
    EXPECT_EQ(kind(), "Vendita");
    key("precedente");
    EXPECT_EQ(box(1)->text(), "Btp");
    EXPECT_EQ(box(3)->text(), "1.000,00");

    // No leaves all three operations.
    ws.queueAnswer(kit::ui::Answer::No);
    key("elimina");
    ASSERT_EQ(ws.messages().size(), 1u);
    // The question names the share of the current record.
    EXPECT_EQ(ws.messages()[0].text, "Eliminare il record corrente?  'Btp'");
    EXPECT_EQ(ws.messages()[0].icon, kit::ui::Icon::Question);
    EXPECT_EQ(portfolio().acquisti->recordCount(), 3);
    ws.queueAnswer(kit::ui::Answer::Yes);
    key("elimina");
    EXPECT_EQ(portfolio().acquisti->recordCount(), 2);
    EXPECT_EQ(column(tables::TabellaAnni, "LAnni"), (QStringList{"05", "04"}))
        << "the archive still has 2004";
    // After a delete the first operation is shown, with 2 remaining.
    EXPECT_EQ(box(1)->text(), "Fondo alfa");
    EXPECT_EQ(edPanel(2), "1");
    EXPECT_EQ(edPanel(4), "2");
    EXPECT_EQ(panel2(7), "2");

    // Previous while adding stores the new operation and shows the first.
    item("mNuovo");
    typeOperation(kBond);
    // Moving back while adding stores the new operation before the move.
    editor->precedente();
    EXPECT_EQ(portfolio().acquisti->recordCount(), 3);
    EXPECT_EQ(edPanel(2), "1");
    EXPECT_EQ(box(1)->text(), "Fondo alfa");
}

TEST_F(EditaTest, DeletingTheLastOperationEmptiesTheEditorAndThenTheFrame) {
    openEditor(makePortfolio("uno.mdb", {kFund}));
    ws.queueAnswer(kit::ui::Answer::Yes);
    key("elimina");
    EXPECT_EQ(portfolio().acquisti->recordCount(), 0);
    EXPECT_EQ(boxes(), QStringList(8));
    EXPECT_EQ(edPanel(2), "0");
    // With no operations, each of these commands is disabled and only nuovo is left.
    for (const char* k : {"modifica", "elimina", "primo", "ultimo", "odierno", "aggiorna"})
        EXPECT_FALSE(editor->button(k)->isEnabled()) << k;
    EXPECT_TRUE(editor->button("nuovo")->isEnabled());
    EXPECT_TRUE(act("mnuViewGenerale")->isEnabled()) << "until the editor closes";

    editor->close();
    // Once the editor closes, the frame shows no records and the general view is disabled.
    EXPECT_EQ(panel2(1), "Nessun record");
    EXPECT_FALSE(act("mnuViewGenerale")->isEnabled());
    EXPECT_EQ(frame->recordTable()->model()->rowCount(), 0);
}

TEST_F(EditaTest, ClosingAsksAboutAPendingOperation) {
    openEditor(makePortfolio("uno.mdb", {kFund}));
    item("mNuovo");
    typeOperation(kSale);
    // No throws the pending sale away, so one operation remains.
    ws.queueAnswer(kit::ui::Answer::No);
    editor->close();
    ASSERT_EQ(ws.messages().size(), 1u);
    EXPECT_EQ(ws.messages()[0].text,
              "L'ultimo record non è stato aggiornato! Aggiornare il record?");
    EXPECT_EQ(portfolio().acquisti->recordCount(), 1);
    EXPECT_FALSE(frame->state().editPending());

    act("mnuEditModifica")->trigger();
    editor = frame->editor();
    item("mNuovo");
    typeOperation(kSale);
    ws.queueAnswer(kit::ui::Answer::Yes);
    act("mnuFileChiudi")->trigger(); // closing the file asks first
    // One question from each close.
    EXPECT_EQ(ws.messages().size(), 2u);
    // Reopening the file from disk shows that the stored sale was written: two operations.
    auto reopened = openPortfolio(path("uno.mdb"), testing::testKey());
    ASSERT_TRUE(reopened.ok());
    EXPECT_EQ(reopened.value()->acquisti->recordCount(), 2);
}

// The archive is written after the new share's record of today: its failure takes that back too
// and leaves the operation typed.
TEST_F(EditaTest, AFailedWriteKeepsTheTypedOperationAndWritesNothing) {
    openEditor(makePortfolio("uno.mdb", {kFund}));
    // A temporary trigger aborts every insert into TabellaArchivio, so storing fails after the
    // purchase and today rows have been written.
    ASSERT_TRUE(portfolio()
                    .db
                    ->execute(QStringLiteral("CREATE TEMP TRIGGER guasto BEFORE INSERT ON "
                                             "TabellaArchivio BEGIN SELECT RAISE(ABORT, 'disco "
                                             "pieno'); END"))
                    .ok());
    item("mNuovo");
    typeOperation(kBond);
    item("mAggiorna");
    ASSERT_EQ(ws.messages().size(), 1u);
    EXPECT_EQ(ws.messages()[0].icon, kit::ui::Icon::Exclamation);
    // The editor is still adding, with the typed Btp in its box.
    EXPECT_EQ(frame->state().editorAdding, true);
    EXPECT_EQ(box(1)->text(), "Btp");
    // The purchase, the today record and the 2004 year are all taken back.
    EXPECT_EQ(portfolio().acquisti->recordCount(), 1);
    EXPECT_EQ(column(tables::TabellaOdierno, "Azioneodier"), QStringList{"Fondo alfa"});
    EXPECT_EQ(column(tables::TabellaAnni, "LAnni"), QStringList{"05"});

    // Yes makes the close try to store again; it fails, so the editor stays open.
    ws.queueAnswer(kit::ui::Answer::Yes);
    editor->close();
    EXPECT_TRUE(editor->isVisible()) << "the editor stays while the operation is not stored";
    // Without the trigger, Aggiorna stores the operation and adds the 2004 year.
    ASSERT_TRUE(portfolio().db->execute(QStringLiteral("DROP TRIGGER guasto")).ok());
    item("mAggiorna");
    EXPECT_FALSE(frame->state().editPending());
    EXPECT_EQ(portfolio().acquisti->recordCount(), 2);
    EXPECT_EQ(column(tables::TabellaOdierno, "Azioneodier"), (QStringList{"Fondo alfa", "Btp"}));
    EXPECT_EQ(column(tables::TabellaAnni, "LAnni"), (QStringList{"05", "04"}));
}

TEST_F(EditaTest, TheInsertCommandsFillTheBoxesFromTheListsAndThePicker) {
    openEditor(makePortfolio("liste.mdb", {kFund, kBond}));
    auto* combo = editor->findChild<QComboBox*>("Combo1");
    ASSERT_EQ(combo->count(), 2);
    // The share list is sorted, and it stays disabled until Nuovo.
    EXPECT_EQ(combo->itemText(0), "Btp") << "sorted";
    EXPECT_FALSE(combo->isEnabled());
    item("mNuovo");
    EXPECT_TRUE(combo->isEnabled());
    combo->setCurrentIndex(1);
    // mAzione copies the list's current share into box 1.
    item("mAzione");
    EXPECT_EQ(box(1)->text(), "Fondo alfa");
    editor->findChild<QDateEdit*>("DTPicker1")->setDate(QDate(2005, 3, 4));
    // mData writes the picker's date as dd/MM/yyyy and keeps it in the frame state.
    item("mData");
    EXPECT_EQ(box(2)->text(), "04/03/2005");
    EXPECT_EQ(frame->state().editorPickedDate, QDate(2005, 3, 4));
    item("mVendita");
    EXPECT_EQ(kind(), "Vendita");
    // Annulla disables the list and the date command again.
    item("mAnnulla");
    EXPECT_FALSE(combo->isEnabled());
    EXPECT_FALSE(editor->item("mData")->isEnabled());
}

} // namespace
} // namespace quotella::test
