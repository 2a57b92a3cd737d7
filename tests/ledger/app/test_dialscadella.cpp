/*
 * Drives the shopping-list window (DialScadella) of a frame opened on a one-record ledger, then
 * checks what reaches the ledger's catalogue, shopping archive, clipboard, printout and message
 * stream. The fixture opens the ledger through the menu and then opens the window from its menu
 * action, so every test starts with the window already open and maximised. The helpers store
 * entries through the nuovo/aggiorna pair, read the article list and the built list back as text,
 * and reach the ledger through the frame's state. Messages, answers to questions, chosen files,
 * clipboard text and print jobs all go through ws, so answers and files must be queued before the
 * action that asks for them.
 */
#include "framefixture.h"

#include "dialscadella.h"
#include "edita.h"

#include "db/tablehelpers.h"
#include "records/catalogue.h"
#include "support/pdftext.h"
#include "widgets/login.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace spesario::test {
namespace {

using kit::ui::Answer;

// The shopping list window on a ledger whose category list has Alimentari.
class DialScadellaTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        // The setting is written before start() so the frame sees it from its first read.
        settings->setValue("Settings", "Finestra", "False");
        start();
        openThroughMenu(
            makeLedger("spesa.mdb", {{"15/08/2005", "Alimentari", "Pane", "x", "0", "2"}}));
        // An ASSERT here ends SetUp before openWindow runs if the ledger did not open.
        ASSERT_TRUE(frame->state().databaseOpen);
        openWindow();
    }
    // The keyboard test calls this again after opening a second ledger, so it must also work on a
    // frame that is already built.
    void openWindow() {
        act("mnuStrumScadella")->trigger();
        w = frame->shoppingWindow();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isMaximized());
    }
    // A name that matches no action fails the test and reports that name.
    void run(const char* name) {
        QAction* a = w->action(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr) << name;
        a->trigger();
    }
    bool on(const char* name) const { return w->action(QString::fromLatin1(name))->isEnabled(); }
    bool shown(const char* name) const { return w->action(QString::fromLatin1(name))->isVisible(); }
    // Adds an entry the way a user would: start a new entry, fill both boxes, then confirm.
    // Whether it was accepted is checked afterwards, for example through newEntryPending.
    void store(const QString& categoria, const QString& acquisti) {
        run("nuovo");
        w->text1()->setText(categoria);
        w->text2()->setText(acquisti);
        run("aggiorna");
    }
    QStringList entries() const {
        QStringList out;
        for (int i = 0; i < w->list1()->count(); ++i)
            out << w->list1()->item(i)->text();
        return out;
    }
    // Gives the built list as "categoria/articolo" strings, so a whole list can be compared with
    // one QStringList.
    QStringList listed() const {
        QStringList out;
        for (const ShoppingRow& r : w->shoppingList())
            out << r.categoria + "/" + r.articolo;
        return out;
    }
    Ledger& ledger() { return *frame->state().ledger; }

    // QPointer becomes null once the window is destroyed, for example after it is closed.
    QPointer<DialScadella> w;
};

// The window stores entries with the ledger's spelling of the category: "alimentari" becomes
// "Alimentari" and "pane" becomes "Pane". An entry that differs from a stored one only in case is
// refused with a message and stays pending, an entry without a category is refused as well, and a
// new category such as "Casa" is added to the category list.
TEST_F(DialScadellaTest, EntriesAreStoredUnderTheLedgersCategories) {
    EXPECT_EQ(w->windowTitle(), "Scadella spesa");
    EXPECT_TRUE(shown("modifica"));
    EXPECT_FALSE(shown("nuovo"));
    // Copying to another ledger and printing are both off while the catalogue and the list are
    // empty.
    EXPECT_FALSE(on("mnuDataCopia"));
    EXPECT_FALSE(on("stampa"));

    run("modifica");
    EXPECT_TRUE(w->editMode());
    EXPECT_TRUE(shown("nuovo"));
    EXPECT_FALSE(shown("modifica"));
    EXPECT_FALSE(shown("mnuLista"));
    // In edit mode both the shopping list view and the Lista menu are hidden.
    EXPECT_TRUE(w->listView1()->isHidden());

    store("alimentari", "pane");
    // "PANE" under "Alimentari" matches the first entry when case is ignored, so it is refused and
    // annulla drops it.
    store("Alimentari", "PANE");
    EXPECT_TRUE(w->newEntryPending()); // a duplicate stays for the user to mend
    run("annulla");
    store("casa", "sapone");
    // Only the article box is filled, so this entry has no category.
    run("nuovo");
    w->text2()->setText("sale");
    run("aggiorna");
    EXPECT_TRUE(w->newEntryPending()); // no category: refused, still pending
    run("annulla");
    EXPECT_FALSE(w->newEntryPending());

    QStringList texts;
    for (const auto& m : ws.messages())
        texts << m.text;
    // The texts are compared character for character, including the doubled spaces.
    EXPECT_EQ(texts, (QStringList{"Il record  'Alimentari \\ PANE'  esiste gia.",
                                  "Record non valido.Non è stato inserito correttamente."}));
    EXPECT_EQ(catalogueRows(ledger()).value(),
              (std::vector<CatalogueEntry>{{"Alimentari", "Pane"}, {"Casa", "Sapone"}}));
    EXPECT_EQ(categoryNames(ledger()).value(), QStringList({"Alimentari", "Casa"}));
    // After the last accepted store, list1 holds only Sapone and the status panel counts one
    // entry.
    EXPECT_EQ(entries(), QStringList{"Sapone"});
    EXPECT_EQ(w->statusBar1()->text(2), "1");

    // Selecting and cutting in edit mode deletes without a question.
    w->List1Click("Sapone");
    EXPECT_TRUE(on("taglia"));
    run("taglia");
    EXPECT_TRUE(entries().isEmpty());
    EXPECT_TRUE(listed().isEmpty());

    // Closing with a new entry pending stores it, and the editor then offers its category.
    frame->openEditor();
    run("nuovo");
    w->text1()->setText("Auto");
    w->text2()->setText("Olio");
    w->close();
    // processEvents lets the close and any work it queued finish before the ledger is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(catalogueEntriesOf(ledger(), "Auto").value(), QStringList{"Olio"});
    auto* categories = frame->editor()->findChild<QComboBox*>("Combo1");
    ASSERT_NE(categories, nullptr);
    EXPECT_GE(categories->findText("Auto"), 0);
}

// Clicking an article adds it to the built list only once, even when clicked twice. generale lists
// every catalogue entry under "Generale", while biconto chooses entries by category through
// combo1. Saving writes three rows to the archive. richiama asks before it replaces a non-empty
// list and leaves the list as it is when the answer is No.
TEST_F(DialScadellaTest, ClicksFillTheListAndTheArchiveKeepsIt) {
    ASSERT_TRUE(addCatalogueEntry(ledger(), "Alimentari", "Pane").ok());
    ASSERT_TRUE(addCatalogueEntry(ledger(), "Casa", "Sapone").ok());
    run("generale");
    EXPECT_EQ(entries(), QStringList({"Pane", "Sapone"}));
    // Once the catalogue holds entries, copying to another ledger becomes available.
    EXPECT_TRUE(on("mnuDataCopia"));

    w->List1Click("Sapone");
    w->List1Click("Sapone");
    EXPECT_EQ(listed(), QStringList{"Generale/Sapone"});
    EXPECT_TRUE(on("stampa") && on("copia") && on("salva") && on("cancella"));

    run("biconto");
    EXPECT_EQ(w->combo1()->currentText(), "Alimentari");
    EXPECT_EQ(w->statusBar1()->text(3), "Categoria\\Articolo");
    w->Combo1Click("Casa");
    EXPECT_EQ(entries(), QStringList{"Sapone"});
    w->List1Click("Sapone");
    w->Combo1Click("Alimentari");
    w->List1Click("Pane");
    // Casa/Sapone was clicked before Alimentari/Pane, yet the list shows the rows sorted by
    // category.
    EXPECT_EQ(listed(), QStringList({"Alimentari/Pane", "Casa/Sapone", "Generale/Sapone"}));

    run("salva");
    EXPECT_TRUE(on("richiama"));
    EXPECT_EQ(shoppingArchive(ledger()).value().size(), 3u);

    // Removing a row, then recalling: the question, and No keeps the list.
    w->listView1()->setCurrentItem(w->listView1()->topLevelItem(0));
    run("togli");
    EXPECT_EQ(listed().size(), 2);
    // No answer is queued, so the question stays unanswered and the list keeps its two rows. The
    // last check of the test relies on this unanswered question.
    run("richiama");
    EXPECT_EQ(listed().size(), 2);
    ws.queueAnswer(Answer::Yes);
    run("richiama");
    EXPECT_EQ(listed(), QStringList({"Alimentari/Pane", "Casa/Sapone", "Generale/Sapone"}));
    // Right after a recall the list equals the archive, so saving is off.
    EXPECT_FALSE(on("salva"));
    EXPECT_TRUE(on("stampa"));

    // Emptying asks; saving an empty list does nothing.
    ws.queueAnswer(Answer::Yes);
    run("cancella");
    EXPECT_TRUE(listed().isEmpty());
    // The slot is called directly because the salva action may be off. The archive keeps its three
    // rows.
    w->mnuListaSalva();
    EXPECT_EQ(shoppingArchive(ledger()).value().size(), 3u);

    // Recalling into an empty list asks nothing.
    ws.clearMessages();
    run("richiama");
    EXPECT_EQ(listed().size(), 3);
    EXPECT_TRUE(ws.unanswered().size() == 1) << "only the earlier No";
    EXPECT_TRUE(ws.messages().empty());
}

// Once the window really has the focus, arrow keys on combo1 change the category and refill list1
// just as a choice from the pop-up does, and Ctrl+A in a text box saves the new entry.
TEST_F(DialScadellaTest, TheKeyboardAloneChoosesACategoryAndSavesAnEntry) {
    // A second ledger with two records is opened in place of the fixture's one, and the window is
    // opened again for it.
    openThroughMenu(makeLedger("due.mdb", {{"15/08/2005", "Alimentari", "Pane", "x", "0", "2"},
                                           {"16/08/2005", "Casa", "Sapone", "x", "0", "3"}}));
    ASSERT_TRUE(addCatalogueEntry(ledger(), "Alimentari", "Pane").ok());
    ASSERT_TRUE(addCatalogueEntry(ledger(), "Casa", "Sapone").ok());
    openWindow();
    w->activateWindow();
    // keyClick reaches widgets only after the platform has given the window the focus; qWaitFor
    // polls until that happens or times out.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == w->windowHandle(); }));
    run("biconto");
    ASSERT_EQ(w->combo1()->currentText(), "Alimentari");
    w->combo1()->setFocus();
    ASSERT_EQ(w->combo1()->count(), 2);
    // Keys go where the keyboard sends them: to the widget that has the focus.
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(w->combo1()->currentText(), "Casa");
    EXPECT_EQ(entries(), QStringList{"Sapone"}) << "the arrow refills the list as the pop-up does";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(entries(), QStringList{"Pane"});

    // Ctrl+A in a box saves the entry typed, as the menu's shortcut says.
    run("modifica");
    run("nuovo");
    w->text1()->setText(QStringLiteral("Casa"));
    w->text2()->setText(QStringLiteral("Spugne"));
    w->text2()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    const auto stored = catalogueRows(ledger());
    ASSERT_TRUE(stored.ok());
    bool saved = false;
    // Every row is scanned and the order is not relied on.
    for (const CatalogueEntry& e : *stored)
        saved = saved || (e.categoria == "Casa" && e.acquisti == "Spugne");
    EXPECT_TRUE(saved);
}

// copia puts the listed entries on the clipboard as plain text: a category line, then its articles
// indented. stampa makes one print job whose single page is read back as positioned words and must
// show the articles laid out in columns.
TEST_F(DialScadellaTest, TheClipboardAndThePrintout) {
    for (const char* e : {"Detersivo", "Sapone", "Spugne"})
        ASSERT_TRUE(addCatalogueEntry(ledger(), "Casa", e).ok());
    run("biconto");
    w->Combo1Click("Casa");
    for (const char* e : {"Detersivo", "Sapone", "Spugne"})
        w->List1Click(e);

    run("copia");
    const QString text = ws.clipboardText();
    // Lines end as the platform ends them, so that whatever is pasted into keeps them.
    const QString nl(QChar(10));
    // The text starts with an empty line and indents articles by six spaces. Detersivo and Sapone
    // share one line and Spugne starts the next, as the check on the ending shows.
    EXPECT_TRUE(text.startsWith(nl + "Casa" + nl + "      Detersivo  ")) << text.toStdString();
    EXPECT_TRUE(text.endsWith("Sapone" + nl + "      Spugne" + nl));
    EXPECT_FALSE(text.contains(QChar(13)));

    const int jobs = ws.printJobCount();
    run("stampa");
    ASSERT_EQ(ws.printJobCount(), jobs + 1);
    const auto pages = kit::test::readPdfWords(ws.lastPdfPath());
    ASSERT_EQ(pages.size(), 1u);
    const auto* detersivo = pages[0].find("Detersivo");
    const auto* sapone = pages[0].find("Sapone");
    const auto* spugne = pages[0].find("Spugne");
    ASSERT_TRUE(detersivo && sapone && spugne && pages[0].find("Casa") && pages[0].find("agosto"));
    // On the page, Detersivo and Sapone sit on one row and Spugne sits under Detersivo in the
    // first column. Gaps are compared within a small tolerance.
    EXPECT_NEAR(detersivo->yMin, sapone->yMin, 1);
    EXPECT_NEAR(spugne->xMin, detersivo->xMin, 1);
    EXPECT_NEAR(sapone->xMin - detersivo->xMin, (6000 - 500) / 20.0, 2);
    EXPECT_NEAR(spugne->yMin - detersivo->yMin, 270 / 20.0, 1);
    EXPECT_NE(pages[0].find("1"), nullptr);
}

// Ninety rows, three articles in each of 30 categories, are saved to the archive directly and then
// recalled. The printout must span at least two pages, each with "di" and the page count, and must
// print every heading once. The first page must not end with a heading that is cut off from its
// entries.
TEST_F(DialScadellaTest, ALongListBreaksItsPagesWithHeadingsAndNumbers) {
    std::vector<CatalogueEntry> rows;
    for (int c = 0; c < 30; ++c)
        for (int e = 0; e < 3; ++e)
            rows.push_back({QStringLiteral("Cat%1").arg(c, 2, 10, QChar('0')),
                            QStringLiteral("Voce%1x%2").arg(c).arg(e)});
    ASSERT_TRUE(saveShoppingArchive(ledger(), rows).ok());
    w->mnuListaRichiama(); // saved behind the window's back: its button is still off
    ASSERT_EQ(w->shoppingList().size(), 90u);
    run("stampa");
    const auto pages = kit::test::readPdfWords(ws.lastPdfPath());
    ASSERT_GE(pages.size(), 2u);
    int headings = 0;
    for (const auto& page : pages) {
        EXPECT_NE(page.find("di"), nullptr);
        EXPECT_NE(page.find(QString::number(pages.size())), nullptr);
        for (const auto& word : page.words)
            headings += word.text.startsWith("Cat");
    }
    EXPECT_EQ(headings, 30);
    // The first page's last heading has its entries on the same page.
    const auto& first = pages[0];
    double lastHeading = 0, lastEntry = 0;
    for (const auto& word : first.words) {
        if (word.text.startsWith("Cat"))
            lastHeading = std::max(lastHeading, word.yMin);
        if (word.text.startsWith("Voce"))
            lastEntry = std::max(lastEntry, word.yMin);
    }
    // On the first page the last article has a larger yMin than the last heading.
    EXPECT_GT(lastEntry, lastHeading);
}

// mnuDataCopia copies the catalogue into another ledger chosen by file. When its password dialog
// is cancelled, the target is unchanged and nothing is reported. Once the check passes, the first
// copy reports 2 records and the second reports 0, so nothing is added twice, and the categories
// are copied too. Choosing the open ledger itself does nothing.
TEST_F(DialScadellaTest, CatalogueCopiesAskTheTargetsPasswordAndAddNothingTwice) {
    ASSERT_TRUE(addCatalogueEntry(ledger(), "Casa", "Sapone").ok());
    ASSERT_TRUE(addCatalogueEntry(ledger(), "Auto", "Olio").ok());
    run("generale");
    const QString target = path("altro.mdb");
    testing::makeLedgerFile(target);
    {
        // t is destroyed at the end of this block, before the window opens the target.
        auto t = openLedger(target, testing::testKey());
        ASSERT_TRUE(t.ok());
        // The login row gives the target a password, so the copy has to ask for it.
        ASSERT_TRUE(kit::db::addRow(*t.value()->login, {{"Login", "pw"}}).ok());
    }
    const QStringList before = testing::contents(target);
    // The handler cancels the login dialog when it appears during the next action.
    onModal<kit::widgets::frmLoginVerifica>([](kit::widgets::frmLoginVerifica& d) {
        d.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
    });
    ws.queueFile(target);
    run("mnuDataCopia");
    EXPECT_EQ(testing::contents(target), before);
    EXPECT_TRUE(ws.messages().empty());

    // This check always accepts, so both copies in the loop go through without the dialog.
    frame->setTargetPasswordCheck([](kit::db::Table&) { return true; });
    for (int i = 0; i < 2; ++i) {
        ws.queueFile(target);
        run("mnuDataCopia");
    }
    ASSERT_EQ(ws.messages().size(), 2u);
    EXPECT_TRUE(ws.messages()[0].text.endsWith("Record copiati: 2"));
    EXPECT_TRUE(ws.messages()[1].text.endsWith("Record copiati: 0"));
    auto t = openLedger(target, testing::testKey());
    ASSERT_TRUE(t.ok());
    EXPECT_EQ(catalogueRows(*t.value()).value(),
              (std::vector<CatalogueEntry>{{"Casa", "Sapone"}, {"Auto", "Olio"}}));
    EXPECT_EQ(categoryNames(*t.value()).value(), QStringList({"Casa", "Auto"}));
    // Releases the target before the next copy runs.
    t.value().reset();

    // The open ledger itself is no target.
    ws.clearMessages();
    ws.queueFile(frame->state().currentDatabasePath);
    run("mnuDataCopia");
    EXPECT_TRUE(ws.messages().empty());
}

} // namespace
} // namespace spesario::test
