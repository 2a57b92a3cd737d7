/*
 * Drives the editor's list window for categories and for articles through its menu items and
 * buttons, checking titles, counts, enabled controls and messages along the way. The fixture opens
 * a two-record ledger, adds a shopping-list row plus a category and an article that only that row
 * uses, and opens the editor. Each test registers a callback with onModal, then triggers the
 * editor item that shows the modal list window, so the callback runs while the window is open.
 * After the window closes, the test checks the stored table column and the collected messages.
 */
#include "framefixture.h"

#include "dialog.h"
#include "edita.h"

#include "widgets/namedactions.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace spesario::test {
namespace {

using kit::ui::Icon;

class ListWindowTest : public FrameTest {
protected:
    // Seeds "Scuola" and "Pane" in TabellaScadella and in the list tables but in no record, so the
    // delete checks can tell a name used only by the shopping list from one used by records;
    // refreshAll follows the raw inserts so the list window sees them.
    void openEditor() {
        start();
        openThroughMenu(
            makeLedger("liste.mdb", {{"10/03/2005", "Casa", "Luce", "x", "0", "1"},
                                     {"11/03/2005", "Auto", "Benzina", "x", "0", "2"}}));
        ASSERT_TRUE(frame->state().databaseOpen);
        Ledger& ledger = *frame->state().ledger;
        testing::exec(ledger, "INSERT INTO TabellaScadella (Categoria, Acquisti) VALUES "
                              "('Scuola', 'Pane')");
        testing::exec(ledger, "INSERT INTO TabellaCategorie (LCategorie) VALUES ('Scuola')");
        testing::exec(ledger, "INSERT INTO TabellaArticoli (LArticoli) VALUES ('Pane')");
        ledger.refreshAll();
        // mnuEdita creates the editor whose items later open the list windows; the ASSERT ends the
        // test early if none was made.
        act("mnuEdita")->trigger();
        editor = frame->editor();
        ASSERT_NE(editor, nullptr);
    }
    // Reads the list in display order, which the tests expect sorted (Auto, Casa, Scuola), unlike
    // the stored table order.
    static QStringList names(const Dialog& d) {
        QStringList out;
        for (int i = 0; i < d.list()->count(); ++i)
            out << d.list()->item(i)->text();
        return out;
    }
    // Fails unless exactly one row matches, so a duplicate left in the list is caught here.
    static void choose(Dialog& d, const QString& name) {
        const QList<QListWidgetItem*> found = d.list()->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        d.list()->setCurrentItem(found.first());
    }
    static void run(Dialog& d, const char* name) { d.item(QString::fromLatin1(name))->trigger(); }
    static QLineEdit* text1(Dialog& d) { return d.findChild<QLineEdit*>(QStringLiteral("Text1")); }
    // Clearing first makes each call replace the text; keyClicks sends real key events, so
    // handlers that react to typing run as they would for a user.
    static void type(Dialog& d, const QString& text) {
        text1(d)->clear();
        QTest::keyClicks(text1(d), text);
    }
    // Returns the column in table order, which the checks below show to be insertion order (Casa,
    // Auto, Scuola, Viaggi).
    QStringList stored(const QString& table, const char* field) const {
        return testing::column(*frame->state().ledger, table, field);
    }

    Edita* editor = nullptr;
};

TEST_F(ListWindowTest, CategoriesAreAddedOnceAndDeletedOnlyWhenUnused) {
    openEditor();
    onModal<Dialog>([&](Dialog& d) {
        EXPECT_EQ(d.windowTitle(), "Elenco categorie");
        EXPECT_EQ(d.listKind(), ListKind::Cat);
        EXPECT_EQ(d.statusBar()->text(1), " N° Record");
        // Panel 2 is the record count: Casa and Auto from the records plus Scuola from the seed
        // gives 3.
        EXPECT_EQ(d.statusBar()->text(2), "3");
        EXPECT_EQ(names(d), (QStringList{"Auto", "Casa", "Scuola"}));
        for (const char* off : {"mnuRecordAggiorna", "mnuRecordAnnulla", "mnuRecordElimina"})
            EXPECT_FALSE(d.item(off)->isEnabled()) << off;
        EXPECT_FALSE(d.button("taglia")->isEnabled());
        EXPECT_FALSE(text1(d)->isEnabled());

        run(d, "mnuRecordNuovo");
        EXPECT_TRUE(text1(d)->isEnabled());
        EXPECT_FALSE(d.list()->isEnabled());
        EXPECT_TRUE(d.button("aggiorna")->isEnabled());
        QTRY_COMPARE(d.statusBar()->text(3), QStringLiteral("Nuovo record"));
        // "auto" matches Auto ignoring case, so the duplicate message shows the name uppercased,
        // with a Question icon, and the window goes back to browsing with an empty, disabled box.
        type(d, "auto");
        run(d, "mnuRecordAggiorna");
        ASSERT_EQ(ws.messages().size(), 1u);
        EXPECT_EQ(ws.messages()[0].text, "La categoria  'AUTO'  esiste gia.");
        EXPECT_EQ(ws.messages()[0].icon, Icon::Question);
        EXPECT_EQ(d.statusBar()->text(3), "");
        EXPECT_FALSE(text1(d)->isEnabled());
        EXPECT_EQ(text1(d)->text(), "");

        // New twice stores the first name before the second is typed.
        run(d, "mnuRecordNuovo");
        type(d, "  tempo libero");
        // The second New stores "  tempo libero" trimmed and capitalised as "Tempo libero", then
        // clears the box for the next name.
        run(d, "mnuRecordNuovo");
        EXPECT_EQ(names(d), (QStringList{"Auto", "Casa", "Scuola", "Tempo libero"}));
        EXPECT_EQ(text1(d)->text(), "");
        // Update on the empty box is refused with an Exclamation message and adds nothing, so the
        // count stays at 4.
        run(d, "mnuRecordAggiorna");
        EXPECT_EQ(ws.messages().back().text,
                  "Record non valido. Non è stata inserita la categoria.");
        EXPECT_EQ(ws.messages().back().icon, Icon::Exclamation);
        EXPECT_EQ(d.statusBar()->text(2), "4");

        // A category of the shopping list only, and one of the records, stay.
        ws.clearMessages();
        choose(d, "Scuola");
        EXPECT_TRUE(d.button("taglia")->isEnabled());
        // taglia on Scuola and delete on Casa give the same Information message, because Scuola is
        // used in TabellaScadella and Casa in a record; afterwards taglia is disabled again.
        d.button("taglia")->trigger();
        choose(d, "Casa");
        run(d, "mnuRecordElimina");
        ASSERT_EQ(ws.messages().size(), 2u);
        EXPECT_EQ(ws.messages()[0].text,
                  "La categoria 'Scuola' non puo essere eliminata perchè è presente nei dati.");
        EXPECT_EQ(ws.messages()[0].icon, Icon::Information);
        EXPECT_EQ(ws.messages()[1].text,
                  "La categoria 'Casa' non puo essere eliminata perchè è presente nei dati.");
        EXPECT_FALSE(d.button("taglia")->isEnabled());
        choose(d, "Tempo libero");
        // Tempo libero is used nowhere, so it is deleted without a message and the count of
        // messages stays at 2.
        run(d, "mnuRecordElimina");
        EXPECT_EQ(ws.messages().size(), 2u);
        EXPECT_EQ(names(d), (QStringList{"Auto", "Casa", "Scuola"}));

        // Leaving with a typed name stores it without asking.
        run(d, "mnuRecordNuovo");
        type(d, "viaggi");
        // esci with a pending name stores "viaggi" as "Viaggi" and closes without a question;
        // allQueuesEmpty below confirms that no queued answer was needed.
        d.button("esci")->trigger();
        EXPECT_FALSE(d.isVisible());
    });
    editor->item("mElencoCategoria")->trigger();
    EXPECT_TRUE(ws.allQueuesEmpty());
    EXPECT_EQ(ws.messages().size(), 2u);
    // Tempo libero is gone from the table and Viaggi is appended at the end.
    EXPECT_EQ(stored(tables::TabellaCategorie, "LCategorie"),
              (QStringList{"Casa", "Auto", "Scuola", "Viaggi"}));
    // The editor's box has the new name when the list window has gone.
    const auto* combo = editor->findChild<QComboBox*>(QStringLiteral("Combo1"));
    EXPECT_GE(combo->findText(QStringLiteral("Viaggi")), 0);
}

// Same flow for articles, with the article texts and an Information icon for the duplicate; unlike
// Scuola for categories, Pane (used only by the shopping list) is deleted without a message.
TEST_F(ListWindowTest, ArticlesHaveTheirOwnTextsAndIgnoreTheShoppingList) {
    openEditor();
    onModal<Dialog>([&](Dialog& d) {
        EXPECT_EQ(d.windowTitle(), "Elenco articoli");
        EXPECT_EQ(names(d), (QStringList{"Benzina", "Luce", "Pane"}));
        run(d, "mnuRecordNuovo");
        type(d, "LUCE");
        run(d, "mnuRecordAggiorna");
        run(d, "mnuRecordNuovo");
        // Update with nothing typed gives the invalid-record message.
        run(d, "mnuRecordAggiorna");
        choose(d, "Luce");
        run(d, "mnuRecordElimina");
        choose(d, "Pane"); // a purchase of the shopping list, no article of a record
        run(d, "mnuRecordElimina");
        // Cancel drops what was typed.
        run(d, "mnuRecordNuovo");
        type(d, "scartato");
        // Annulla discards "scartato", so it never reaches the stored column checked below.
        run(d, "mnuRecordAnnulla");
        d.close();
    });
    editor->item("mElencoArticolo")->trigger();
    const QStringList texts = messageTexts();
    // Three messages: the duplicate, the invalid record and Luce in use; deleting Pane and
    // cancelling add none.
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts[0], "L'articolo  'LUCE'  esiste gia.");
    EXPECT_EQ(ws.messages()[0].icon, Icon::Information);
    EXPECT_EQ(texts[1], "Record non valido. Non è stato inserito l'articolo.");
    EXPECT_EQ(texts[2], "L'articolo 'Luce' non puo essere eliminato perchè è presente nei dati.");
    EXPECT_EQ(stored(tables::TabellaArticoli, "LArticoli"), (QStringList{"Luce", "Benzina"}));
}

} // namespace
} // namespace spesario::test
