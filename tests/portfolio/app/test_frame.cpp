/*
 * Drives the portfolio program's main frame the way a user would, through its menu actions,
 * toolbar and two status bars, and checks the frame state, status texts, settings and files on
 * disk that result. A scripted window system `ws` answers each file dialog from a queue, records
 * every message box and tracks modal dialogs, so the tests run without a person. Each test creates
 * its portfolio files in the fixture's temporary directory before calling `start()`, then triggers
 * actions and inspects the outcome. `FrameStates` adds a table-driven check of which actions are
 * enabled in each of three frame states.
 */
#include "framefixture.h"

#include "dialogodier.h"
#include "edita.h"
#include "frmmain.h"
#include "startup.h"

#include "portfolio/calc/operationtablemodel.h"
#include "support/ledgerbuilder.h"
#include "support/tablecontents.h"
#include "ui/singleinstance.h"
#include "widgets/calcola.h"
#include "widgets/identity.h"
#include "widgets/percentometro.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QTest>
#include <QToolBar>
#include <QTreeView>

namespace quotella::test {
namespace {

// The enumerators are cast to `size_t` to index `StateRow::states`, so their order must stay
// NoDatabase 0, Empty 1, WithOperations 2; reordering them would check each state against another
// state's column.
enum class FrameState { NoDatabase, Empty, WithOperations };

// Which items each state switches on (no database, empty, with operations).
struct StateRow {
    // The QAction's objectName as `findChild` looks it up, so it must match exactly, including the
    // parenthesised index of array-style items such as "mnuFontName(0)".
    const char* item;
    bool states[3];
};
// The rows fall into three groups: items that need an open database, items that also need at least
// one operation (calculations, printing, copies), and items that are on in every state (new, open,
// calculator).
const StateRow kStateTable[] = {
    {"mnuFileChiudi", {false, true, true}},
    {"mnuEditModifica", {false, true, true}},
    {"mnuFileSalvaNome", {false, true, true}},
    {"mnuViewGenerale", {false, false, true}},
    {"mnuViewAzione", {false, false, true}},
    {"mnuViewAcquisto", {false, false, true}},
    {"mnuViewVendita", {false, false, true}},
    {"mnuViewAcquistoAzione", {false, false, true}},
    {"mnuViewVenditaAzione", {false, false, true}},
    {"mnuViewTotale", {false, false, true}},
    {"mnuViewIntervallo", {false, false, true}},
    {"mnuViewRisultati", {false, false, true}},
    {"mnuViewAndamento", {false, false, true}},
    {"mnuFileStampa", {false, false, true}},
    {"mnuFileImpostaStampante", {false, false, true}},
    {"mnuCopiaVecchio", {false, false, true}},
    {"mnuCopiaNuovo", {false, false, true}},
    {"mnuFontName(0)", {false, true, true}},
    {"mnuWindowTipo(1)", {false, true, true}},
    {"mnuWindowDim(8)", {false, true, true}},
    {"mnuFileNew", {true, true, true}},
    {"mnuFileOpen", {true, true, true}},
    {"mnuToolsCalcolatrice", {true, true, true}},
};

// The button of each item that has one.
const std::pair<const char*, const char*> kButtons[] = {
    {"mnuFileStampa", "stampa"},
    {"mnuEditModifica", "modifica"},
    {"mnuViewGenerale", "generale"},
    {"mnuViewAzione", "azione"},
    {"mnuViewAcquisto", "acquisto"},
    {"mnuViewVendita", "vendita"},
    {"mnuViewAcquistoAzione", "acquistoazione"},
    {"mnuViewVenditaAzione", "venditaazione"},
    {"mnuViewTotale", "totale"},
    {"mnuViewIntervallo", "intervallo"},
    {"mnuViewRisultati", "risultati"},
    {"mnuViewAndamento", "andamento"},
};

// The fourth field is the amount summed into the purchase and sale totals, and the last two are
// the quantity and the per-share value behind the capital check: here 10 shares at 5.
const TypedOperation kPurchase{"Fondo alfa", "Acquisto", "10/01/2005", "50",
                               "1,5",        "48,5",     "10",         "5"};
// Sells 4 of the 10 fund shares bought in `kPurchase`, so 6 remain in the capital computed after
// opening.
const TypedOperation kSale{"Fondo alfa", "Vendita", "20/02/2005", "24", "0,5", "23,5", "4", "6"};
// Dated 2004, earlier than the other two, so it is listed first once rows are ordered by date;
// "1.000" uses the dot as thousands separator.
const TypedOperation kOlder{"Btp", "Acquisto", "05/05/2004", "1.000", "0", "1.000", "10", "100"};

class FrameStates : public FrameTest {
protected:
    // Checks every table row against the state's column, then that each toolbar button mirrors its
    // menu item's enabled flag, then the status-bar texts, password items and record table that
    // belong to the state.
    void expectState(FrameState s) {
        const auto column = std::size_t(s);
        for (const StateRow& row : kStateTable) {
            QAction* a = frame->findChild<QAction*>(QString::fromLatin1(row.item));
            // ASSERT_NE inside a void helper only returns from `expectState`; the calling test
            // keeps running after a missing action.
            ASSERT_NE(a, nullptr) << row.item;
            EXPECT_EQ(a->isEnabled(), row.states[column]) << row.item << " in state " << column;
        }
        // Comparing against the item rather than a fixed value lets the button check follow the
        // state table without its own columns.
        for (const auto& [item, key] : kButtons)
            EXPECT_EQ(frame->toolbarAction(key)->isEnabled(), act(item)->isEnabled()) << key;
        EXPECT_EQ(act("mnuSpazioVisibile")->isVisible(), s != FrameState::NoDatabase);
        if (s == FrameState::NoDatabase) {
            // Panel 1 of the second bar carries the database status text; panels 3, 5 and 7 hold
            // the counts and are blank with nothing open.
            EXPECT_EQ(panel2(1), "Nessun database aperto");
            for (int p : {3, 5, 7})
                EXPECT_EQ(panel2(p), "") << p;
            EXPECT_FALSE(act("mnuFileAggiungiPassword")->isVisible());
            EXPECT_FALSE(act("mnuFileCambiaPassword")->isVisible());
            EXPECT_EQ(frame->recordTable(), nullptr);
        } else {
            EXPECT_NE(frame->recordTable(), nullptr);
            EXPECT_TRUE(act("mnuFileAggiungiPassword")->isVisible());
            // Both open states expect the add-password item visible and the change-password item
            // hidden for the files these tests create.
            EXPECT_FALSE(act("mnuFileCambiaPassword")->isVisible());
        }
        if (s == FrameState::Empty) {
            EXPECT_EQ(panel2(1), "Nessun record");
            EXPECT_EQ(panel2(5), "0");
            EXPECT_EQ(panel2(7), "0");
            // An empty portfolio shows record 0 of 0 and sets calculation type 1.
            EXPECT_EQ(frame->state().calc.calcType, 1);
        }
        // The totals panels 2, 4 and 6 of the first bar are blank until there are operations to
        // sum.
        if (s != FrameState::WithOperations) {
            for (int p : {2, 4, 6})
                EXPECT_EQ(panel1(p), "") << p;
        }
    }
};

TEST_F(FrameStates, StartsWithNoDatabaseAndFollowsEachFile) {
    // With no operations given, `makePortfolio` yields an empty portfolio file.
    const QString empty = makePortfolio("vuoto.mdb");
    const QString full = makePortfolio("pieno.mdb", {kPurchase, kOlder, kSale});
    start();
    expectState(FrameState::NoDatabase);

    openThroughMenu(empty);
    expectState(FrameState::Empty);

    // Today's values come first, with the shares the operations registered.
    onModal<Dialogodier>([](Dialogodier& values) { values.close(); });
    // The modal handler is registered before opening, because only a portfolio with operations
    // raises the values dialog; unanswered, it would make the `ws.unanswered()` check at the end
    // fail.
    openThroughMenu(full);
    expectState(FrameState::WithOperations);
    EXPECT_EQ(panel2(1), " Generale");
    // Panel 3 counts the records shown and panels 5 and 7 read "record 1 of 3".
    EXPECT_EQ(panel2(3), "3");
    EXPECT_EQ(panel2(5), "1");
    EXPECT_EQ(panel2(7), "3");
    // Purchases 50 + 1.000 = 1.050,00 from the two purchases' fourth fields; sales are kSale's 24.
    EXPECT_EQ(panel1(2), "1.050,00") << "purchases";
    EXPECT_EQ(panel1(4), "24,00") << "sales";
    // Today's values are those the purchases registered: 5 for the fund, 100 for the bond.
    EXPECT_EQ(panel1(6), "1.030,00") << "10 × 100 + (10 − 4) × 5";

    frmMain* table = frame->recordTable();
    ASSERT_NE(table, nullptr);
    const OperationTableModel* model = table->model();
    ASSERT_EQ(model->rowCount(), 3);
    // Rows come ordered by date although the file order is purchase, older, sale: the 2004 bond
    // first with a two-digit year, then the fund purchase, then the sale.
    EXPECT_EQ(model->cellText(0, 0), "05/05/04") << "oldest first";
    EXPECT_EQ(model->cellText(1, 1), "Fondo alfa");
    EXPECT_EQ(model->cellText(2, 2), "Vendita");
    // The record window's title is the full path of the open file.
    EXPECT_EQ(frame->mdiArea()->activeSubWindow()->windowTitle(), full);

    act("mnuFileChiudi")->trigger();
    expectState(FrameState::NoDatabase);
    // Closing must leave no modal pending and no message shown across the whole open/close
    // sequence.
    EXPECT_TRUE(ws.unanswered().isEmpty()) << ws.unanswered().join('\n').toStdString();
    EXPECT_TRUE(ws.messages().empty()) << messageTexts().join('\n').toStdString();
}

TEST_F(FrameTest, MenusToolbarAndStatusBarsCarryTheirNames) {
    start();
    EXPECT_EQ(frame->windowTitle(), "Quotella");
    auto* bar = frame->findChild<QToolBar*>("tbToolBar");
    ASSERT_NE(bar, nullptr);
    const std::pair<const char*, const char*> tips[] = {
        {"nuovo", "Nuovo"},
        {"apri", "Apri"},
        {"stampa", "Stampa"},
        {"modifica", "Aggiungi/Modifica"},
        {"generale", "Calcola generale"},
        {"azione", "Calcola azione"},
        {"acquisto", "Calcola acquisto"},
        {"vendita", "Calcola vendita"},
        {"acquistoazione", "Calcola acquisto azione"},
        {"venditaazione", "Calcola vendita azione"},
        {"totale", "Calcola totale azioni"},
        {"intervallo", "Calcola periodo"},
        {"risultati", "Risultati"},
        {"andamento", "Rendimento azione"},
        {"calcolatrice", "Calcolatrice"},
        {"percentometro", "Percentometro"},
    };
    for (const auto& [key, tip] : tips) {
        // The button is found on the toolbar by objectName, and `toolbarAction` resolves the same
        // key to its action.
        EXPECT_NE(bar->findChild<QWidget*>(key), nullptr) << key;
        EXPECT_EQ(frame->toolbarAction(key)->toolTip(), tip) << key;
    }
    // `mnuFileClose` (Ctrl+Q) is a separate item from `mnuFileChiudi`, which closes the database.
    const std::pair<const char*, const char*> shortcuts[] = {
        {"mnuFileNew", "Ctrl+N"},       {"mnuFileOpen", "Ctrl+O"},
        {"mnuFileStampa", "Ctrl+P"},    {"mnuFileClose", "Ctrl+Q"},
        {"mnuEditModifica", "Ctrl+M"},  {"mnuViewGenerale", "Ctrl+F1"},
        {"mnuViewAzione", "Ctrl+F2"},   {"mnuViewVenditaAzione", "Ctrl+F6"},
        {"mnuViewTotale", "Ctrl+F7"},   {"mnuViewIntervallo", "Ctrl+F8"},
        {"mnuViewRisultati", "Ctrl+R"}, {"mnuViewAndamento", "Ctrl+A"},
        {"mnuHelpSommario", "F1"},
    };
    for (const auto& [item, keys] : shortcuts)
        EXPECT_EQ(act(item)->shortcut(), QKeySequence(keys)) << item;
    EXPECT_EQ(act("mnuFileSalvaNome")->text(), "&Copia con nome");
    EXPECT_EQ(act("mnuHelpAbout")->text(), "Inf&ormazioni su...");
    EXPECT_EQ(act("mnuWindowTipo(1)")->text(), "Grassetto");
    EXPECT_EQ(act("mnuWindowDim(0)")->text(), "8");
    // With no recent files, the first entry reads "Vuoto" and is disabled while the second stays
    // hidden.
    EXPECT_EQ(act("mnuRecentFile(0)")->text(), "Vuoto");
    EXPECT_FALSE(act("mnuRecentFile(0)")->isEnabled());
    EXPECT_FALSE(act("mnuRecentFile(1)")->isVisible());

    // Even panels of the second bar hold labels and odd panels the values they name.
    EXPECT_EQ(panel2(2), "Q.ta");
    EXPECT_EQ(panel2(4), "Record N°"); // the scripted screen is wider than 10000 twips
    EXPECT_EQ(panel2(6), "di");
    EXPECT_EQ(frame->statusBar2()->panel(3)->toolTip(), "Quantita di record visualizzati");
    EXPECT_EQ(panel1(1), "Totale Acquisto");
    EXPECT_EQ(panel1(3), "Totale Vendita");
    EXPECT_EQ(panel1(5), "Capitale maturato");
    EXPECT_EQ(frame->sbStatusBar()->panel(6)->toolTip(), "Capitale maturato");
}

TEST_F(FrameTest, NarrowScreenGetsShortLabels) {
    // A width of exactly 10000 twips already counts as narrow; the default scripted screen is
    // wider and gets the long labels.
    ws.setScreenWidthTwips(10000);
    start();
    EXPECT_EQ(panel2(4), "R.N°");
    EXPECT_EQ(panel1(1), "Tot. Acquisto");
    EXPECT_EQ(panel1(3), "Tot. Vendita");
    EXPECT_EQ(panel1(5), "Cap. maturato");
}

TEST_F(FrameTest, NewCreatesAnEmptyPortfolioAndListsItFirst) {
    start();
    const QString file = path("titoli.mdb");
    // The queued path is the answer the next file dialog returns.
    ws.queueFile(file);
    act("mnuFileNew")->trigger();

    ASSERT_TRUE(QFileInfo::exists(file));
    ASSERT_EQ(ws.fileDialogs().size(), 1u);
    EXPECT_TRUE(ws.fileDialogs()[0].save);
    EXPECT_EQ(ws.fileDialogs()[0].options.title, "Nuovo");
    // The filter is in description|pattern pairs separated by '|'.
    EXPECT_EQ(ws.fileDialogs()[0].options.filter, "Database (*.mdb*)|*.mdb|Tutti i file(*.*)|*.*");
    EXPECT_EQ(frame->state().currentDatabasePath, file);
    EXPECT_EQ(panel2(1), "Nessun record");
    EXPECT_EQ(frame->mdiArea()->activeSubWindow()->windowTitle(), file);
    EXPECT_EQ(act("mnuRecentFile(0)")->data().toString(), file);
    // The new file is stored as the first recent file under key "RecentFile1" of section
    // "SettingKey".
    EXPECT_EQ(settings->value("SettingKey", "RecentFile1"), file);
    EXPECT_TRUE(act("mnuFileAggiungiPassword")->isVisible());
    EXPECT_TRUE(ws.messages().empty());

    act("mnuFileChiudi")->trigger();
    // Reopening outside the frame after closing proves that New wrote a complete portfolio with
    // the current schema, since `needsUpgrade` is false.
    auto reopened = openPortfolio(file, testing::testKey());
    ASSERT_TRUE(reopened.ok()) << reopened.error().message.toStdString();
    EXPECT_FALSE(needsUpgrade(*reopened.value()));
}

TEST_F(FrameTest, NewRefusesAnExistingNameAndKeepsTheOpenFile) {
    const QString open = makePortfolio("aperto.mdb", {kPurchase});
    const QString taken = path("occupato.mdb");
    // Arbitrary bytes, so the test can prove New neither overwrites nor truncates an existing
    // file.
    kit::test::writeBytes(taken, "dati dell'utente");
    start();
    openThroughMenu(open);
    ws.queueFile(taken);
    act("mnuFileNew")->trigger();

    // Exactly one exclamation message; afterwards the file keeps its bytes and the previous
    // portfolio stays open with its one row.
    ASSERT_EQ(ws.messages().size(), 1u);
    EXPECT_EQ(ws.messages()[0].text,
              "Un database con il nome 'occupato.mdb' esiste gia. Utilizzare un'altro nome.");
    EXPECT_EQ(ws.messages()[0].icon, kit::ui::Icon::Exclamation);
    EXPECT_EQ(kit::test::readBytes(taken), QByteArray("dati dell'utente"));
    EXPECT_EQ(frame->state().currentDatabasePath, open);
    EXPECT_TRUE(frame->state().databaseOpen);
    EXPECT_EQ(frame->recordTable()->model()->rowCount(), 1);
}

// "&Copia con nome": a whole copy beside the open portfolio, which stays open; never over a file,
// and the open file itself is no name for it.
TEST_F(FrameTest, CopiaConNomeCopiesTheOpenPortfolioAndKeepsItOpen) {
    const QString open = makePortfolio("aperto.mdb", {kPurchase, kSale});
    const QStringList held = testing::contents(open);
    // Guards against a vacuous comparison: the copy is compared with contents that must include
    // the fund's operations.
    ASSERT_TRUE(held.join('\n').contains("Fondo alfa")) << held.join('\n').toStdString();
    start();
    openThroughMenu(open);
    // The answer has no extension and the copy appears as copia.mdb, so ".mdb" is appended to the
    // chosen name.
    ws.queueFile(path("copia"));
    act("mnuFileSalvaNome")->trigger();

    const QString copy = path("copia.mdb");
    EXPECT_TRUE(ws.messages().empty());
    // Two dialogs: the first answered the open, the second the copy.
    ASSERT_EQ(ws.fileDialogs().size(), 2u);
    EXPECT_TRUE(ws.fileDialogs()[1].save);
    EXPECT_EQ(ws.fileDialogs()[1].options.title, "Copia con nome");
    EXPECT_EQ(ws.fileDialogs()[1].options.filter, "Database (*.mdb*)|*.mdb|Tutti i file(*.*)|*.*");
    EXPECT_EQ(testing::contents(copy), held);
    EXPECT_EQ(frame->state().currentDatabasePath, open);
    EXPECT_TRUE(frame->state().databaseOpen);
    EXPECT_EQ(frame->recordTable()->model()->rowCount(), 2);

    // Snapshot of the copy, to prove the later refused attempts leave it byte for byte.
    const QByteArray copied = kit::test::readBytes(copy);
    ws.queueFile(copy);
    act("mnuFileSalvaNome")->trigger();
    // Naming the open file itself adds no message, so the message list holds only the refusal for
    // copia.mdb.
    ws.queueFile(open);
    act("mnuFileSalvaNome")->trigger();
    EXPECT_EQ(
        messageTexts(),
        QStringList{"Un database con il nome 'copia.mdb' esiste gia. Utilizzare un'altro nome."});
    EXPECT_EQ(kit::test::readBytes(copy), copied);
}

TEST_F(FrameTest, CancelledDialogsChangeNothing) {
    const QString open = makePortfolio("aperto.mdb");
    start();
    openThroughMenu(open);
    // `std::nullopt` queues a cancelled dialog; both the cancelled Open and the cancelled New must
    // leave the open portfolio as it was.
    ws.queueFile(std::nullopt);
    act("mnuFileOpen")->trigger();
    ws.queueFile(std::nullopt);
    act("mnuFileNew")->trigger();
    EXPECT_EQ(frame->state().currentDatabasePath, open);
    EXPECT_TRUE(frame->state().databaseOpen);
    EXPECT_NE(frame->recordTable(), nullptr);
    EXPECT_TRUE(ws.messages().empty());
}

TEST_F(FrameTest, FilesThatAreNotPortfoliosAreRefusedAndLeftAlone) {
    const QString text = path("note.mdb");
    kit::test::writeBytes(text, "non sono un database\n");
    const QString ledger = path("conti.mdb");
    // A valid file of the spesario ledger program, so the refusal covers a real database of the
    // wrong kind, beside plain text and a missing file.
    spesario::testing::makeLedgerFile(ledger, {{"15/08/2005", "Casa", "Luce", "x", "0", "50"}});
    const QString missing = path("mancante.mdb");
    const QString open = makePortfolio("aperto.mdb", {kPurchase});
    start();
    // Each case first reopens the good portfolio, so every refusal is also seen closing the
    // database that was open.
    for (const QString& file : {text, ledger, missing}) {
        openThroughMenu(open);
        ASSERT_TRUE(frame->state().databaseOpen);
        const QByteArray before = kit::test::readBytes(file);
        // Messages are cleared so only this file's refusal is counted.
        ws.clearMessages();
        openThroughMenu(file);
        ASSERT_EQ(ws.messages().size(), 1u) << file.toStdString();
        const QStringList lines = ws.messages()[0].text.split(QLatin1Char('\n'));
        // The message is two lines, the refusal and its cause; only the first line is checked word
        // for word.
        ASSERT_EQ(lines.size(), 2) << "the refusal and its cause";
        EXPECT_EQ(lines[0], "Impossibile utilizzare " + file + " con Quotella.");
        EXPECT_EQ(ws.messages()[0].icon, kit::ui::Icon::Exclamation);
        EXPECT_EQ(panel2(1), "Nessun database aperto");
        EXPECT_FALSE(frame->state().databaseOpen);
        EXPECT_EQ(frame->recordTable(), nullptr);
        EXPECT_EQ(kit::test::readBytes(file), before);
    }
    // Refusing the missing name must not create it.
    EXPECT_FALSE(QFileInfo::exists(missing));
    // Refused files never enter the recent list; the good portfolio stays first.
    EXPECT_EQ(settings->value("SettingKey", "RecentFile1"), open);
    // The refused ledger is still the ledger's: it opens there as it was.
    auto again = spesario::openLedger(ledger, spesario::testing::testKey());
    ASSERT_TRUE(again.ok()) << again.error().message.toStdString();
    EXPECT_EQ(again.value()->generale->recordCount(), 1);
}

TEST_F(FrameTest, AnOlderPortfolioOpensWithItsNewTables) {
    const QString file = path("vecchio.mdb");
    // Written in the older layout with two operation dates, one in 2005 and one in 2004.
    testing::writeOlderPortfolio(file, {"10/01/2005", "05/05/2004"});
    start();
    openThroughMenu(file);
    EXPECT_TRUE(ws.messages().empty()) << messageTexts().join('\n').toStdString();
    Portfolio* p = frame->state().portfolio.get();
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(needsUpgrade(*p));
    // Opening adds the new tables and fills the years list with two-digit years, newest first:
    // 2005 gives "05", 2004 gives "04".
    EXPECT_EQ(testing::column(*p, tables::TabellaAnni, "LAnni"), (QStringList{"05", "04"}));
    EXPECT_EQ(frame->recordTable()->model()->rowCount(), 2);
}

TEST_F(FrameTest, RecentFilesOpenFromTheMenuEvenAfterAClose) {
    const QString a = makePortfolio("a.mdb");
    const QString b = makePortfolio("b.mdb");
    start();
    openThroughMenu(a);
    openThroughMenu(b);
    act("mnuFileChiudi")->trigger();
    QAction* first = act("mnuRecentFile(0)");
    QAction* second = act("mnuRecentFile(1)");
    // Most recent first: b, opened last, heads the list.
    EXPECT_EQ(first->data().toString(), b);
    EXPECT_EQ(second->data().toString(), a);
    // Opening a recent entry moves it to the front, so the two entries swap.
    second->trigger();
    EXPECT_EQ(frame->state().currentDatabasePath, a);
    EXPECT_TRUE(frame->state().databaseOpen);
    EXPECT_EQ(first->data().toString(), a);
    EXPECT_EQ(second->data().toString(), b);
}

TEST_F(FrameTest, AutomaticOpenAtStartAndSettingsAtExit) {
    const QString file = makePortfolio("auto.mdb", {kPurchase});
    // Flags are stored as the text "True" or "False".
    settings->setValue("Settings", "apriFile", "True");
    settings->setValue("Settings", "nomeFile", file);
    settings->setValue("Settings", "filePercorso", dir.path());
    settings->setValue("Settings", "Finestra", "False");
    start();
    EXPECT_TRUE(act("mnuFileApriautomaticamente")->isChecked());
    EXPECT_TRUE(frame->state().databaseOpen);
    EXPECT_EQ(frame->state().currentDatabasePath, file);
    EXPECT_FALSE(frame->state().infoWindowEnabled);
    EXPECT_EQ(frame->recordTable()->model()->rowCount(), 1);
    // Font settings are written at start, here with their defaults.
    EXPECT_EQ(settings->value("Settings", "Carattere"), "MS Sans Serif");
    EXPECT_EQ(settings->value("Settings", "Dimensione"), "10");
    EXPECT_EQ(settings->value("Settings", "Grassetto"), "Falso");

    // Triggering the checked item clears it, and closing saves "False" while the other three keys
    // keep their values.
    act("mnuFileApriautomaticamente")->trigger();
    frame->close();
    EXPECT_EQ(settings->value("Settings", "apriFile"), "False");
    EXPECT_EQ(settings->value("Settings", "nomeFile"), file);
    EXPECT_EQ(settings->value("Settings", "filePercorso"), dir.path());
    EXPECT_EQ(settings->value("Settings", "Finestra"), "False");
}

TEST_F(FrameTest, AutomaticOpenOfAMissingFileIsSilent) {
    settings->setValue("Settings", "apriFile", "True");
    settings->setValue("Settings", "nomeFile", path("sparito.mdb"));
    start();
    EXPECT_TRUE(ws.messages().empty());
    EXPECT_FALSE(frame->state().databaseOpen);
    EXPECT_EQ(panel2(1), "Nessun database aperto");
}

TEST_F(FrameTest, ColumnWidthsAndFontComeBackInTheNextRun) {
    const QString file = makePortfolio("colonne.mdb", {kPurchase});
    start();
    openThroughMenu(file);
    QTreeView* list = frame->recordTable()->listView();
    EXPECT_EQ(list->objectName(), "lvListView");
    EXPECT_EQ(list->model()->columnCount(), 11);
    // Column 1 starts at its design width of 5292 twips converted to pixels for this view.
    EXPECT_EQ(list->columnWidth(1), kit::ui::twipsToPixels(5292, list)) << "design width";
    list->setColumnWidth(1, 300);
    // Widths are saved in twips; converting back and forth rounds, hence the tolerances of 20
    // twips here and 2 pixels after the next run.
    const int twips = kit::ui::pixelsToTwips(300, list);
    // `mnuWindowTipo(1)` is the bold item and `mnuWindowDim(4)` gives 12 points; checking one size
    // unchecks the others.
    act("mnuWindowTipo(1)")->trigger();
    act("mnuWindowDim(4)")->trigger();
    EXPECT_TRUE(list->font().bold());
    EXPECT_EQ(list->font().pointSize(), 12);
    EXPECT_TRUE(act("mnuWindowDim(4)")->isChecked());
    EXPECT_FALSE(act("mnuWindowDim(2)")->isChecked());
    frame->close();
    // Destroying the frame before reading settings lets the next `start()` build a fresh frame
    // from what was saved.
    frame.reset();
    // The "Azione" key holds the width of column 1.
    EXPECT_NEAR(*settings->number("Settings", "Azione"), twips, 20);
    EXPECT_EQ(settings->value("Settings", "Grassetto"), "True");
    EXPECT_EQ(settings->value("Settings", "Dimensione"), "12");

    start();
    EXPECT_TRUE(act("mnuWindowTipo(1)")->isChecked());
    EXPECT_TRUE(act("mnuWindowDim(4)")->isChecked());
    openThroughMenu(file);
    list = frame->recordTable()->listView();
    EXPECT_NEAR(list->columnWidth(1), 300, 2);
    EXPECT_TRUE(list->font().bold());
    EXPECT_EQ(list->font().pointSize(), 12);
}

TEST_F(FrameTest, ARowClickedShowsItsOperationUnlessItChangedMeanwhile) {
    const QString file = makePortfolio("righe.mdb", {kSale, kOlder, kPurchase});
    start();
    openThroughMenu(file);
    act("mnuEditModifica")->trigger();
    Edita* editor = frame->editor();
    ASSERT_NE(editor, nullptr);
    frmMain* table = frame->recordTable();
    // List row 0 is the bond, while its record number is 2 because the file stores sale, bond,
    // purchase; list row and record number differ.
    table->SelezionaRecord(0); // the bond, listed first and second in the file
    EXPECT_EQ(frame->state().currentRecordNumber, 2);
    EXPECT_EQ(panel2(5), "2");
    EXPECT_EQ(editor->findChild<QLineEdit*>("Text1")->text(), "Btp");
    EXPECT_EQ(editor->statusBar()->text(2), "2");

    // The sale is changed behind the list's back.
    Portfolio& p = *frame->state().portfolio;
    // Raises the sale's amount from 24 to 25 directly in the portfolio, so the list still shows
    // the old row.
    auto changed =
        normaliseOperation({"Fondo alfa", "Vendita", "20/02/2005", "25", "0,5", "24,5", "4", "6"},
                           p, testing::kToday, EditKind::Changing);
    ASSERT_TRUE(changed.ok());
    // Row 0 of the stored operations is the sale, the first written to the file.
    ASSERT_TRUE(Modifica(p, testing::rowIdAt(p.operations, 0), *changed).ok());
    // List row 2 is the sale, the newest; clicking it finds the record changed, shows an
    // information message and keeps record 2 on show.
    table->SelezionaRecord(2);
    ASSERT_EQ(ws.messages().size(), 1u);
    EXPECT_EQ(ws.messages()[0].text, "Il record selezionato è stato modificato o eliminato.");
    EXPECT_EQ(ws.messages()[0].icon, kit::ui::Icon::Information);
    EXPECT_EQ(frame->state().currentRecordNumber, 2) << "the shown operation stays";
}

TEST_F(FrameTest, FileCommandsWaitWhileTheEditorIsOpen) {
    start();
    openThroughMenu(makePortfolio("aperto.mdb"));
    act("mnuEditModifica")->trigger();
    ASSERT_TRUE(frame->state().editorOpen);
    act("mnuFileNew")->trigger();
    act("mnuFileOpen")->trigger();
    act("mnuRecentFile(0)")->trigger();
    // New, Open and the recent entry do nothing while the editor is open, so the one dialog is the
    // one that opened the file.
    EXPECT_EQ(ws.fileDialogs().size(), 1u) << "only the Open that opened the file";
    EXPECT_TRUE(ws.unanswered().isEmpty());
    EXPECT_NE(frame->recordTable(), nullptr);
}

TEST_F(FrameTest, SecondCopyIsRefusedWhileTheFirstRuns) {
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    QProcess first;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child runs offscreen without a display; its runtime directory is the one the guard below
    // uses, so both see the same lock, and its settings live in the test directory.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
    first.setProcessEnvironment(env);
    first.start(QStringLiteral(QUOTELLA_PROGRAM), {});
    ASSERT_TRUE(first.waitForStarted());

    kit::ui::SingleInstanceGuard guard(QStringLiteral("quotella"), runtime.path());
    // Waits up to 60 seconds for the first process to create its lock file before starting the
    // second copy.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(guard.lockFilePath()), 60000);
    // With the lock held, `startProgram` returns no frame and shows one information message
    // instead.
    auto second = kit::widgets::startProgram(programInfo(), ws, *settings, guard, makeFrame);
    EXPECT_EQ(second, nullptr);
    ASSERT_EQ(ws.messages().size(), 1u);
    EXPECT_EQ(ws.messages()[0].text, "Quotella è gia in funzione.");
    EXPECT_EQ(ws.messages()[0].icon, kit::ui::Icon::Information);
    // The first copy is killed and reaped so the test leaves no process behind.
    first.kill();
    first.waitForFinished();
}

// The kit's accessories: the calculators once each from item and button, the about box modeless.
TEST_F(FrameTest, AccessoriesAndTheAboutBoxOpenModeless) {
    start();
    // The typed null pointer only selects `W`; the lambda returns the frame's visible children of
    // that type.
    const auto shown = [this]<typename W>(W*) {
        QList<W*> out;
        for (W* w : frame->findChildren<W*>()) {
            if (w->isVisible())
                out << w;
        }
        return out;
    };
    // Item and button are both triggered, yet one calculator shows, so the second request reuses
    // the first window.
    act("mnuToolsCalcolatrice")->trigger();
    frame->toolbarAction(QStringLiteral("calcolatrice"))->trigger();
    EXPECT_EQ(shown(static_cast<kit::widgets::Calcola*>(nullptr)).size(), 1);
    frame->toolbarAction(QStringLiteral("percentometro"))->trigger();
    act("mnuToolsPercentometro")->trigger();
    EXPECT_EQ(shown(static_cast<kit::widgets::DialPercentometro*>(nullptr)).size(), 1);

    act("mnuHelpAbout")->trigger();
    const auto about = shown(static_cast<kit::widgets::Dialog3*>(nullptr));
    ASSERT_EQ(about.size(), 1);
    EXPECT_EQ(about.first()->objectName(), QStringLiteral("DialInfo"));
    EXPECT_EQ(about.first()->windowTitle(), QStringLiteral("Informazioni su Quotella"));
    EXPECT_FALSE(about.first()->isModal());
    // The about box counts as no modal dialog in the scripted window system.
    EXPECT_EQ(ws.modalCount(), 0);
    // Asked for again, the open box comes forward instead of a second one.
    act("mnuHelpAbout")->trigger();
    // Comparing pointer lists proves the same box came forward and no second one was made.
    EXPECT_EQ(shown(static_cast<kit::widgets::Dialog3*>(nullptr)), about);
}

} // namespace
} // namespace quotella::test
