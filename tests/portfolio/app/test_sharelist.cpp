/*
 * Drives the share list window through the running application frame. Each fixture opens a
 * portfolio holding one operation on "Fondo alfa" and enters the editor. withShareList then
 * presses the editor's "azione" button, with a queued handler that runs the test's checks while
 * the modal list is up. Messages raised meanwhile are collected by the window stub and checked
 * after the list closes, together with the stored share column and the editor's combo. The last
 * test builds the share picker alone over a CalcState and checks what ok and annulla write there.
 */
#include "framefixture.h"

#include "dialog.h"
#include "dialogazione.h"
#include "edita.h"

#include "portfolio/records/shares.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace quotella::test {
namespace {

// The fixture's only operation; its share is the one the deletion test expects to be refused,
// because an operation uses it.
const TypedOperation kFund{"Fondo alfa", "Acquisto", "10/01/2005", "50", "1,5", "48,5", "10", "5"};

class ShareListTest : public FrameTest {
protected:
    // Each step needs the one before: the editor exists only after the portfolio is open and the
    // edit menu entry has fired, and a null editor stops the test at once.
    void SetUp() override {
        FrameTest::SetUp();
        start();
        openThroughMenu(makePortfolio("azioni.mdb", {kFund}));
        act("mnuEditModifica")->trigger();
        editor = frame->editor();
        ASSERT_NE(editor, nullptr);
    }
    // Opens the share list from the editor and acts on it while it is shown.
    void withShareList(const std::function<void(Dialog&)>& action) {
        // The handler is queued before the button is pressed because the list opens modally, and
        // the trigger does not return until it closes; returning Accepted ends that modal run.
        ws.queueModal([action](QDialog& d) {
            auto* list = qobject_cast<Dialog*>(&d);
            EXPECT_NE(list, nullptr) << d.objectName().toStdString();
            if (list)
                action(*list);
            return int(QDialog::Accepted);
        });
        editor->button("azione")->trigger();
        // An empty queue afterwards shows the handler was consumed, so a modal dialog really
        // opened.
        EXPECT_TRUE(ws.allQueuesEmpty()) << "the share list was shown";
    }
    static QStringList listed(const QListWidget* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    // Clearing and then typing key by key goes through the box's own input handling, which is why
    // "12.5" reads back below as "12,5".
    static void type(Dialog& d, const char* box, const QString& text) {
        auto* edit = d.findChild<QLineEdit*>(QString::fromLatin1(box));
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    // Storage order, unlike the sorted list: the new share follows "Fondo alfa" here but precedes
    // it on screen.
    QStringList shares() const {
        return testing::column(*frame->state().portfolio, tables::TabellaOdierno, "Azioneodier");
    }

    Edita* editor = nullptr;
};

TEST_F(ShareListTest, NewSharesAreAddedOrRefusedWithTheirMessages) {
    withShareList([&](Dialog& d) {
        EXPECT_EQ(d.windowTitle(), "Elenco azioni");
        auto* list = d.findChild<QListWidget*>("List1");
        EXPECT_EQ(listed(list), QStringList{"Fondo alfa"});
        EXPECT_EQ(d.statusBar()->text(1), " N° Record");
        EXPECT_EQ(d.statusBar()->text(2), "1");
        EXPECT_FALSE(d.findChild<QLineEdit*>("Text1")->isEnabled());
        EXPECT_FALSE(d.button("aggiorna")->isEnabled());

        d.item("mnuRecordNuovo")->trigger();
        EXPECT_TRUE(d.editPending());
        EXPECT_FALSE(list->isEnabled());
        EXPECT_TRUE(d.button("aggiorna")->isEnabled());
        // A duplicate that differs only in case is refused; the message quotes it in upper case
        // and the fields keep what was typed.
        type(d, "Text1", "fondo ALFA");
        type(d, "Text2", "3");
        d.item("mnuRecordAggiorna")->trigger();
        EXPECT_TRUE(d.editPending()) << "a refused share stays as typed";
        EXPECT_EQ(d.findChild<QLineEdit*>("Text1")->text(), "fondo ALFA");

        // Leading spaces are dropped and the first letter raised, so the saved name is "Azionario
        // europa".
        type(d, "Text1", "  azionario europa");
        type(d, "Text2", "12.5");
        EXPECT_EQ(d.findChild<QLineEdit*>("Text2")->text(), "12,5");
        QTRY_COMPARE(d.statusBar()->text(3), QStringLiteral("Nuovo record"));
        d.item("mnuRecordAggiorna")->trigger();
        EXPECT_FALSE(d.editPending());
        EXPECT_TRUE(list->isEnabled());
        EXPECT_EQ(listed(list), (QStringList{"Azionario europa", "Fondo alfa"}));
        EXPECT_EQ(d.statusBar()->text(2), "2");
        EXPECT_EQ(d.statusBar()->text(3), "");

        d.item("mnuRecordNuovo")->trigger();
        // A share with no value is refused with the exclamation message, and annulla then discards
        // the pending record.
        type(d, "Text1", "Senza valore");
        d.item("mnuRecordAggiorna")->trigger();
        d.item("mnuRecordAnnulla")->trigger();
        EXPECT_FALSE(d.editPending());
        d.close();
    });
    ASSERT_EQ(ws.messages().size(), 2u);
    EXPECT_EQ(ws.messages()[0].text, "L'azione  'FONDO ALFA'  esiste gia.");
    EXPECT_EQ(ws.messages()[0].icon, kit::ui::Icon::Information);
    EXPECT_EQ(ws.messages()[1].text, "Record non valido. Inserire correttamente i dati.");
    EXPECT_EQ(ws.messages()[1].icon, kit::ui::Icon::Exclamation);
    EXPECT_EQ(shares(), (QStringList{"Fondo alfa", "Azionario europa"}));
    EXPECT_EQ(testing::column(*frame->state().portfolio, tables::TabellaOdierno, "Dataodier")[1],
              "15/08/2005");
    auto* combo = editor->findChild<QComboBox*>("Combo1");
    EXPECT_EQ(combo->count(), 2) << "the editor's list follows";
}

TEST_F(ShareListTest, OnlyASharePresentInNoOperationIsDeleted) {
    withShareList([&](Dialog& d) {
        d.item("mnuRecordNuovo")->trigger();
        type(d, "Text1", "Obbligazioni");
        type(d, "Text2", "1");
        d.close(); // closing saves the share typed
    });
    EXPECT_EQ(shares(), (QStringList{"Fondo alfa", "Obbligazioni"}));

    withShareList([&](Dialog& d) {
        auto* list = d.findChild<QListWidget*>("List1");
        EXPECT_FALSE(d.button("taglia")->isEnabled());
        const auto click = [&](const char* name) {
            const auto found = list->findItems(QString::fromLatin1(name), Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            list->setCurrentItem(found[0]);
        };
        click("Fondo alfa");
        EXPECT_TRUE(d.button("taglia")->isEnabled());
        // "Fondo alfa" is used by the fixture's operation, so cutting it only raises the
        // information message and disables the button again. "Obbligazioni" has no operation, so
        // it is removed and the count returns to 1.
        d.button("taglia")->trigger();
        EXPECT_FALSE(d.button("taglia")->isEnabled());
        click("Obbligazioni");
        d.item("mnuRecordElimina")->trigger();
        EXPECT_EQ(listed(list), QStringList{"Fondo alfa"});
        EXPECT_EQ(d.statusBar()->text(2), "1");
        d.close();
    });
    ASSERT_EQ(ws.messages().size(), 1u);
    EXPECT_EQ(ws.messages()[0].text,
              "L'azione 'Fondo alfa' non puo essere eliminata perchè è presente nei dati.");
    EXPECT_EQ(ws.messages()[0].icon, kit::ui::Icon::Information);
    EXPECT_EQ(shares(), QStringList{"Fondo alfa"});
}

TEST(SharePicker, ChoosesAShareFromTheListOrAsTyped) {
    CalcState calc;
    // The names are listed without regard to case, giving "Alfa", "beta", "gamma".
    DialogAzione picker({"beta", "Alfa", "gamma"}, calc, nullptr);
    EXPECT_EQ(picker.windowTitle(), "Calcola azione");
    ASSERT_EQ(picker.list()->count(), 3);
    EXPECT_EQ(picker.list()->item(0)->text(), "Alfa");
    EXPECT_EQ(picker.list()->item(2)->text(), "gamma");

    // With the name box empty, ok leaves the result Rejected and sets nothing in calc.
    picker.ok();
    EXPECT_FALSE(calc.shareChosen) << "an empty name keeps the picker open";
    EXPECT_EQ(picker.result(), QDialog::Rejected);
    emit picker.list()->itemClicked(picker.list()->item(1));
    EXPECT_EQ(picker.nameBox()->text(), "beta");
    picker.nameBox()->setText(" non in lista ");
    picker.ok();
    EXPECT_TRUE(calc.shareChosen);
    EXPECT_EQ(calc.selectedShare, "non in lista");
    EXPECT_EQ(picker.result(), QDialog::Accepted);

    CalcState cancelled;
    DialogAzione again({"Alfa"}, cancelled, nullptr);
    again.annulla();
    EXPECT_TRUE(cancelled.sharePickerCancelled);
    EXPECT_FALSE(cancelled.shareChosen);
}

} // namespace
} // namespace quotella::test
