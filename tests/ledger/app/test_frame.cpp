/*
 * Checks the application frame: which menu and toolbar items each state of the open file enables,
 * status bar labels, creating and opening ledgers and refusing bad files, the recent file list,
 * settings read at start and written at exit, window arrangement, and the refusal of a second
 * running copy. FrameStates compares the frame against kStateTable, one row per menu item with its
 * expected enabled flag with no database and with an empty one, plus kCalcButtons for a file with
 * records. Tests drive the frame through menu actions while the scripted workspace ws supplies
 * file names, answers and printer choices and records every message shown.
 */
#include "framefixture.h"

#include "dialrisultati.h"
#include "form1.h"
#include "startup.h"

#include "records/ledgerfile.h"
#include "ui/singleinstance.h"

#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QTest>
#include <QToolBar>

namespace spesario::test {
namespace {

// The three states expectState checks; for WithRecords only what a listed file must allow is
// checked.
enum class FrameState { NoDatabase, Empty, WithRecords };

// Which items each state switches on; the calculation may switch on more afterwards.
struct StateRow {
    // Object name of the menu action to look up in the frame.
    const char* item;
    // Whether the item is enabled while no database is open.
    bool noDatabase;
    // Whether the item is enabled while an empty ledger is open.
    bool empty;
};
// With no file only new, open and the calculator are on; an empty ledger adds close, save, table,
// editor, tools and format items, while print, copy and every calculation stay off in both states.
const StateRow kStateTable[] = {
    {"mnuFileChiudi", false, true},
    {"mnuFileSalva", false, true},
    {"mnuVisualizzaGenerale", false, false},
    {"mnuVisualizzaSingola", false, false},
    {"mnuVisualizzaArticolo", false, false},
    {"mnuVisualizzaCombi", false, false},
    {"mnuVisualizzaTotali", false, false},
    {"mnuVisualizzaTotaliArticoli", false, false},
    {"mnuViselezionaData", false, false},
    {"mnuDividi", false, false},
    {"mnuCalcolaDividiTrimestre", false, false},
    {"mnuCalcolaDividiSemestre", false, false},
    {"mnuAnni", false, false},
    {"mnuFileStampa", false, false},
    {"mnuFileImpostaStampante", false, false},
    {"mnuMedia", false, false},
    {"mnuVisualizzaGrafico", false, false},
    {"mnuVisualizzaGraficoTorta", false, false},
    {"mnuCopia", false, false},
    {"mnuCopiaNuovo", false, false},
    {"mnuCalcolaClassificaEntrate", false, false},
    {"mnuCalcolacomfronta", false, false},
    {"mnuVisualizzaTabella", false, true},
    {"mnuEdita", false, true},
    {"mnuStrumScadella", false, true},
    {"mnuStrumAppunti", false, true},
    {"mnuFontName(0)", false, true},
    {"mnuTipo(1)", false, true},
    {"mnuZize(8)", false, true},
    {"mnuFileNuovo", true, true},
    {"mnuFileApri", true, true},
    {"mnuStrumCalcolatrice", true, true},
};

// The calculation items that a file with records must allow, with the button of each.
const std::pair<const char*, const char*> kCalcButtons[] = {
    {"mnuVisualizzaGenerale", "generale"},
    {"mnuVisualizzaSingola", "categoria"},
    {"mnuVisualizzaArticolo", "articolo"},
    {"mnuVisualizzaCombi", "biconto"},
    {"mnuVisualizzaTotali", "totali"},
    {"mnuVisualizzaTotaliArticoli", "totaliarticoli"},
    {"mnuViselezionaData", "data"},
    {"mnuDividi", "mesi"},
    {"mnuCalcolaDividiTrimestre", "trimestre"},
    {"mnuCalcolaDividiSemestre", "semestre"},
    {"mnuAnni", "anni"},
};

class FrameStates : public FrameTest {
protected:
    // Table rows are checked only for the first two states, because a file with records may have
    // items on that the table lists as off; for that state only the calculation items and their
    // buttons must be on.
    void expectState(FrameState s) {
        for (const StateRow& row : kStateTable) {
            if (s == FrameState::WithRecords)
                continue;
            const bool on = s == FrameState::NoDatabase ? row.noDatabase : row.empty;
            // The ASSERT stops the check on a missing item before its enabled flag is read through
            // a null pointer.
            QAction* a = frame->findChild<QAction*>(QString::fromLatin1(row.item));
            ASSERT_NE(a, nullptr) << row.item;
            EXPECT_EQ(a->isEnabled(), on) << row.item;
        }
        if (s == FrameState::WithRecords) {
            for (const auto& [item, key] : kCalcButtons) {
                EXPECT_TRUE(act(item)->isEnabled()) << item;
                EXPECT_TRUE(frame->toolbarAction(key)->isEnabled()) << key;
            }
        }
        // mnuSpazioVisibile is visible whenever a file is open, empty or not.
        EXPECT_EQ(act("mnuSpazioVisibile")->isVisible(), s != FrameState::NoDatabase);
        switch (s) {
        case FrameState::NoDatabase:
            // With no database the count panels are blank, while an empty ledger shows zeros.
            EXPECT_EQ(panel2(1), "Nessun database aperto");
            for (int p : {3, 5, 7})
                EXPECT_EQ(panel2(p), "") << p;
            EXPECT_FALSE(act("mnuFileAggiungiPassword")->isVisible());
            EXPECT_FALSE(act("mnuFileCambiaPassword")->isVisible());
            EXPECT_EQ(frame->recordTable(), nullptr);
            break;
        case FrameState::Empty:
            EXPECT_EQ(panel2(1), "Nessun record");
            for (int p : {3, 5, 7})
                EXPECT_EQ(panel2(p), "0") << p;
            EXPECT_NE(frame->recordTable(), nullptr);
            break;
        case FrameState::WithRecords:
            EXPECT_NE(frame->recordTable(), nullptr);
            break;
        }
        // The totals on panel1 stay blank until records are listed.
        if (s != FrameState::WithRecords) {
            for (int p : {2, 4, 5, 7, 8})
                EXPECT_EQ(panel1(p), "") << p;
        }
    }
};

TEST_F(FrameStates, StartsWithNoDatabaseAndFollowsEachFile) {
    // An empty ledger, then one with a record, then closing take the frame through each state in
    // turn.
    const QString empty = makeLedger("vuoto.mdb");
    const QString full = makeLedger("pieno.mdb", {{"15/08/2005", "Casa", "Luce", "x", "0", "50"}});
    start();
    expectState(FrameState::NoDatabase);
    EXPECT_TRUE(frame->toolbarAction("stampa") && !frame->toolbarAction("stampa")->isEnabled());

    openThroughMenu(empty);
    expectState(FrameState::Empty);
    EXPECT_TRUE(act("mnuFileAggiungiPassword")->isVisible());
    EXPECT_FALSE(act("mnuFileCambiaPassword")->isVisible());

    // The first calculation of a file with records shows its results.
    onModal<DialRisultati>([](DialRisultati& d) { d.accept(); });
    openThroughMenu(full);
    EXPECT_EQ(ws.modalCount(), 1);
    expectState(FrameState::WithRecords);
    EXPECT_EQ(panel2(7), "1");
    // The second status bar's panel 1 shows a picture while records are listed, and closing the
    // file clears it.
    EXPECT_TRUE(frame->statusBar2()->hasPicture(1));

    act("mnuFileChiudi")->trigger();
    expectState(FrameState::NoDatabase);
    EXPECT_FALSE(frame->statusBar2()->hasPicture(1));
    EXPECT_TRUE(ws.unanswered().isEmpty()) << ws.unanswered().join('\n').toStdString();
    EXPECT_TRUE(ws.messages().empty());
}

TEST_F(FrameTest, MenusToolbarsAndStatusBarsCarryTheirNames) {
    start();
    for (const char* key :
         {"nuovo", "apri", "stampa", "aggiungi", "media", "comfronta", "entrate", "tabella",
          "grafico", "graficotorta", "calcolatrice", "percentometro", "scadella", "appunti"})
        EXPECT_NE(frame->findChild<QToolBar*>("Toolbar1")->findChild<QWidget*>(key), nullptr)
            << key;
    auto* bar2 = frame->findChild<QToolBar*>("Toolbar2");
    ASSERT_NE(bar2, nullptr);
    // The tooltip texts are compared exactly as written, spelling and backslash included.
    EXPECT_EQ(frame->toolbarAction("periodomese")->toolTip(), "Periodo di calocolo mese corrente");
    EXPECT_EQ(frame->toolbarAction("entrate")->toolTip(), "Visualizza classifica Entrate\\Uscite");
    EXPECT_TRUE(frame->toolbarAction("periodoglobale")->isChecked());
    EXPECT_FALSE(frame->toolbarAction("periodomese")->isChecked());
    EXPECT_EQ(act("mnuVisualizzaCombi")->shortcut(), QKeySequence("Ctrl+F4"));
    EXPECT_EQ(act("mnuAnni")->shortcut(), QKeySequence("Ctrl+F12"));
    EXPECT_EQ(act("mnuFileEsci")->text(), "&Esci");
    // With no recent files the first entry reads V&uoto and is disabled.
    EXPECT_EQ(frame->findChild<QAction*>("mnuRecentFile(0)")->text(), "V&uoto");
    EXPECT_FALSE(frame->findChild<QAction*>("mnuRecentFile(0)")->isEnabled());
    EXPECT_EQ(panel2(4), "Record N°"); // the scripted screen is wider than 10000 twips
    EXPECT_EQ(panel1(1), "Totale entrate");
    EXPECT_EQ(frame->statusBar1()->panel(5)->toolTip(), "Percentuale uscite");
}

TEST_F(FrameTest, NarrowScreenGetsShortLabels) {
    // A screen of exactly 10000 twips counts as narrow, so the status bars use abbreviated labels.
    ws.setScreenWidthTwips(10000);
    start();
    EXPECT_EQ(panel2(4), "R.N°");
    EXPECT_EQ(panel1(1), "Tot. entrate");
    EXPECT_EQ(panel1(6), "Resto entr.");
}

TEST_F(FrameTest, NewCreatesAnEmptyLedgerAndListsItFirst) {
    start();
    const QString file = path("casa.mdb");
    // The save dialog is given a name that does not exist yet; New creates that file, opens it
    // empty and puts it first in the recent list and the settings.
    ws.queueFile(file);
    act("mnuFileNuovo")->trigger();

    ASSERT_TRUE(QFileInfo::exists(file));
    ASSERT_EQ(ws.fileDialogs().size(), 1u);
    EXPECT_TRUE(ws.fileDialogs()[0].save);
    EXPECT_EQ(ws.fileDialogs()[0].options.title, "Nuovo");
    EXPECT_EQ(ws.fileDialogs()[0].options.filter, "Database (*.mdb*)|*.mdb|Tutti i file(*.*)|*.*");
    EXPECT_EQ(frame->state().currentDatabasePath, file);
    EXPECT_EQ(panel2(1), "Nessun record");
    auto* sub = frame->mdiArea()->activeSubWindow();
    ASSERT_NE(sub, nullptr);
    // The record table window's title is the file path followed by " - (Tabella record)".
    EXPECT_EQ(sub->windowTitle(), file + " - (Tabella record)");
    EXPECT_EQ(frame->findChild<QAction*>("mnuRecentFile(0)")->data().toString(), file);
    EXPECT_EQ(settings->value("SettingKey", "RecentFile1"), file);
    EXPECT_TRUE(ws.messages().empty());

    // The file is a ledger that opens again after closing.
    act("mnuFileChiudi")->trigger();
    // Reopened with the default key after closing, the file needs no upgrade, so New writes the
    // current layout.
    auto reopened = openLedger(file, ledgerEngineKey(kDefaultLedgerKey));
    ASSERT_TRUE(reopened.ok()) << reopened.error().message.toStdString();
    EXPECT_FALSE(needsUpgrade(*reopened.value()));
}

TEST_F(FrameTest, NewRefusesAnExistingNameAndKeepsTheOpenFile) {
    // The chosen name already holds other data; New must refuse it, leave its bytes unchanged and
    // keep the open ledger.
    const QString open = makeLedger("aperto.mdb");
    const QString taken = path("occupato.mdb");
    {
        QFile f(taken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("dati dell'utente");
    }
    start();
    openThroughMenu(open);
    ws.queueFile(taken);
    act("mnuFileNuovo")->trigger();

    ASSERT_EQ(ws.messages().size(), 1u);
    EXPECT_EQ(ws.messages()[0].text,
              "Un database con il nome 'occupato.mdb' esiste gia. Utilizzare un'altro nome.");
    EXPECT_EQ(ws.messages()[0].icon, kit::ui::Icon::Exclamation);
    EXPECT_EQ(bytesOf(taken), QByteArray("dati dell'utente"));
    EXPECT_EQ(frame->state().currentDatabasePath, open);
    EXPECT_NE(frame->recordTable(), nullptr);
}

TEST_F(FrameTest, NewThatCannotCreateTheFileSaysSoAndKeepsTheState) {
    const QString open = makeLedger("aperto.mdb");
    start();
    openThroughMenu(open);
    // A folder that is really a file: nothing can be created below it.
    const QString blocker = path("cartella");
    {
        QFile f(blocker);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ws.queueFile(blocker + "/nuovo.mdb");
    act("mnuFileNuovo")->trigger();
    ASSERT_EQ(ws.messages().size(), 1u);
    EXPECT_TRUE(ws.messages()[0].text.startsWith("Impossibile creare il database"));
    // The failed creation leaves the open ledger as it was.
    EXPECT_EQ(frame->state().currentDatabasePath, open);
    EXPECT_TRUE(frame->state().databaseOpen);
    EXPECT_NE(frame->recordTable(), nullptr);
}

TEST_F(FrameTest, CancelledDialogsChangeNothing) {
    const QString open = makeLedger("aperto.mdb");
    start();
    openThroughMenu(open);
    // A nullopt answers the next file dialog as cancelled.
    ws.queueFile(std::nullopt);
    act("mnuFileApri")->trigger();
    ws.queueFile(std::nullopt);
    act("mnuFileNuovo")->trigger();
    EXPECT_EQ(frame->state().currentDatabasePath, open);
    EXPECT_TRUE(frame->state().databaseOpen);
    EXPECT_TRUE(ws.messages().empty());
}

TEST_F(FrameTest, FilesThatAreNotLedgersAreRefusedAndLeftAlone) {
    // Three kinds of file are offered: plain text, a database made with another engine key and a
    // name that does not exist.
    const QString text = path("note.mdb");
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("non sono un database\n");
    }
    const QString foreign = path("altro.mdb");
    {
        kit::db::EngineKey other{0x51554f54, "quotella", "altra chiave"};
        auto db = kit::db::Database::create(foreign, other);
        ASSERT_TRUE(db.ok());
    }
    const QString missing = path("mancante.mdb");
    start();
    for (const QString& file : {text, foreign, missing}) {
        // For each file the bytes before and after the attempt must match, so refusing writes
        // nothing.
        const QByteArray before = bytesOf(file);
        ws.clearMessages();
        openThroughMenu(file);
        ASSERT_EQ(ws.messages().size(), 1u) << file.toStdString();
        const QStringList lines = ws.messages()[0].text.split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 2) << "the refusal and its cause";
        EXPECT_EQ(lines[0], "Impossibile utilizzare " + file + " con Spesario.");
        EXPECT_TRUE(lines[1].contains(file)) << lines[1].toStdString();
        EXPECT_EQ(ws.messages()[0].icon, kit::ui::Icon::Exclamation);
        EXPECT_EQ(panel2(1), "Nessun database aperto");
        EXPECT_EQ(bytesOf(file), before);
    }
    // Trying the missing name does not create it, and no refused file joins the recent list.
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_TRUE(settings->value("SettingKey", "RecentFile1").isEmpty());
}

TEST_F(FrameTest, AFileWhoseRecordsCannotBeReadIsRefused) {
    // The general table is created without the field at index 2, so the file opens as a database
    // but its records cannot be read.
    const QString file = path("senza_campo.mdb");
    {
        auto db = kit::db::Database::create(file, ledgerEngineKey(kDefaultLedgerKey));
        ASSERT_TRUE(db.ok());
        for (const QString& name : coreTableNames()) {
            kit::db::TableDef def = *ledgerTable(name);
            if (name == tables::TabellaGenerale)
                def.fields.erase(def.fields.begin() + 2); // no Descrizione
            ASSERT_TRUE(db.value()->createTable(def).ok());
        }
    }
    start();
    openThroughMenu(file);
    ASSERT_EQ(ws.messages().size(), 1u);
    EXPECT_TRUE(
        ws.messages()[0].text.startsWith("Impossibile utilizzare " + file + " con Spesario."))
        << ws.messages()[0].text.toStdString();
    EXPECT_TRUE(ws.messages()[0].text.contains("Descrizione")) << "the reading of the records";
    EXPECT_EQ(panel2(1), "Nessun database aperto");
    EXPECT_FALSE(frame->state().databaseOpen);
    EXPECT_EQ(frame->recordTable(), nullptr);
}

TEST_F(FrameTest, OlderLedgerIsUpgradedOnceWithItsKeys) {
    // Dropping four tables turns the file into an older layout; opening must upgrade it without
    // any message and fill the quarter and half-year tables from the records.
    const QString file =
        makeLedger("vecchio.mdb", {{"15/02/2005", "Casa", "Luce", "x", "0", "10"},
                                   {"20/03/2005", "Casa", "Gas", "x", "0", "20"},
                                   {"01/08/2005", "Auto", "Bollo", "x", "0", "30"}});
    {
        auto db = kit::db::Database::open(file, ledgerEngineKey(kDefaultLedgerKey));
        ASSERT_TRUE(db.ok());
        for (const char* t :
             {"TabellaLista", "TabellaTrimestre", "TabellaSemestre", "TabellaLogin"})
            ASSERT_TRUE(db.value()->execute(QStringLiteral("DROP TABLE \"%1\"").arg(t)).ok());
    }
    start();
    openThroughMenu(file);
    EXPECT_TRUE(ws.messages().empty());
    Ledger* ledger = frame->state().ledger.get();
    ASSERT_NE(ledger, nullptr);
    ASSERT_FALSE(needsUpgrade(*ledger));
    EXPECT_EQ(ledger->trimestre->recordCount(), 2); // 1 tri 05 and 3 tri 05
    EXPECT_EQ(ledger->semestre->recordCount(), 2);  // 1 sem 05 and 2 sem 05
    act("mnuFileChiudi")->trigger();

    // Opening again outside the frame shows the upgrade was written to the file.
    auto again = openLedger(file, ledgerEngineKey(kDefaultLedgerKey));
    ASSERT_TRUE(again.ok());
    EXPECT_FALSE(needsUpgrade(*again.value()));
}

TEST_F(FrameTest, OpenRepairsMonthKeys) {
    // The March 2005 month key is replaced by one that is not a valid month; opening must rebuild
    // the keys from the records, leaving only 03/05.
    const QString file = makeLedger("chiavi.mdb", {{"10/03/2005", "Casa", "Luce", "x", "0", "10"}});
    {
        auto opened = openLedger(file, ledgerEngineKey(kDefaultLedgerKey));
        ASSERT_TRUE(opened.ok());
        kit::db::Table& date = *opened.value()->date;
        ASSERT_TRUE(date.moveFirst().ok());
        ASSERT_TRUE(date.deleteCurrent().ok()); // 03/05 lost
        date.addNew();
        ASSERT_TRUE(date.setField("LDate", QStringLiteral("xx/05")).ok());
        ASSERT_TRUE(date.update().ok());
    }
    start();
    openThroughMenu(file);
    QStringList keys;
    kit::db::Table& date = *frame->state().ledger->date;
    // Reads every LDate from the first row to the end of the table.
    for (auto s = date.moveFirst(); !date.eof(); s = date.moveNext())
        keys << date.field("LDate").textOr();
    EXPECT_EQ(keys, QStringList{"03/05"});
}

TEST_F(FrameTest, RecentFilesOpenFromTheMenu) {
    // The most recently opened file is listed first; opening the second entry moves it to the top
    // and pushes the other down.
    const QString a = makeLedger("a.mdb");
    const QString b = makeLedger("b.mdb");
    start();
    openThroughMenu(a);
    openThroughMenu(b);
    QAction* first = frame->findChild<QAction*>("mnuRecentFile(0)");
    QAction* second = frame->findChild<QAction*>("mnuRecentFile(1)");
    EXPECT_EQ(first->data().toString(), b);
    EXPECT_EQ(second->data().toString(), a);
    EXPECT_TRUE(second->isVisible());
    second->trigger();
    EXPECT_EQ(frame->state().currentDatabasePath, a);
    EXPECT_EQ(first->data().toString(), a);
    EXPECT_EQ(second->data().toString(), b);
}

TEST_F(FrameTest, AutomaticOpenAtStartAndSettingsAtExit) {
    const QString file = makeLedger("auto.mdb");
    // apriFile, nomeFile and filePercorso make the frame open the ledger at start, and after start
    // the font settings hold MS Sans Serif, 10 and Falso.
    settings->setValue("Settings", "apriFile", "True");
    settings->setValue("Settings", "nomeFile", file);
    settings->setValue("Settings", "filePercorso", dir.path());
    start();
    EXPECT_TRUE(act("mnuFileApriautomaticamente")->isChecked());
    EXPECT_EQ(frame->state().currentDatabasePath, file);
    EXPECT_TRUE(frame->state().databaseOpen);
    EXPECT_EQ(settings->value("Settings", "Carattere"), "MS Sans Serif");
    EXPECT_EQ(settings->value("Settings", "Dimensione"), "10");
    EXPECT_EQ(settings->value("Settings", "Grassetto"), "Falso");

    // Unticking automatic open and closing the frame stores apriFile as False while keeping the
    // file and folder names, with Finestra True.
    act("mnuFileApriautomaticamente")->trigger();
    frame->close();
    EXPECT_EQ(settings->value("Settings", "apriFile"), "False");
    EXPECT_EQ(settings->value("Settings", "nomeFile"), file);
    EXPECT_EQ(settings->value("Settings", "filePercorso"), dir.path());
    EXPECT_EQ(settings->value("Settings", "Finestra"), "True");
}

TEST_F(FrameTest, AutomaticOpenOfAMissingFileIsSilent) {
    // A stored name that no longer exists is skipped without a message and leaves no database
    // open.
    settings->setValue("Settings", "apriFile", "True");
    settings->setValue("Settings", "nomeFile", path("sparito.mdb"));
    start();
    EXPECT_TRUE(ws.messages().empty());
    EXPECT_FALSE(frame->state().databaseOpen);
    EXPECT_EQ(panel2(1), "Nessun database aperto");
}

TEST_F(FrameTest, FormatMenuTicksTheStoredFontSettings) {
    // Dimensione 11,6 with a decimal comma ticks the size item at index 4 (12), not index 3;
    // Grassetto Vero ticks the bold style.
    settings->setValue("Settings", "Dimensione", "11,6");
    settings->setValue("Settings", "Grassetto", "Vero");
    start();
    EXPECT_TRUE(frame->findChild<QAction*>("mnuZize(4)")->isChecked()); // 12
    EXPECT_FALSE(frame->findChild<QAction*>("mnuZize(3)")->isChecked());
    EXPECT_TRUE(frame->findChild<QAction*>("mnuTipo(1)")->isChecked());

    settings->setValue("Settings", "Dimensione", "13");
    settings->setValue("Settings", "Grassetto", "False");
    // The frame is destroyed and started again so it reads the new settings: size 13 matches none
    // of the nine size items and False selects the style at index 0.
    frame.reset();
    start();
    for (int i = 0; i < 9; ++i)
        EXPECT_FALSE(frame->findChild<QAction*>(QStringLiteral("mnuZize(%1)").arg(i))->isChecked());
    EXPECT_TRUE(frame->findChild<QAction*>("mnuTipo(0)")->isChecked());
}

TEST_F(FrameTest, WindowMenuTilesHorizontallyAndLinesUpIcons) {
    start();
    openThroughMenu(makeLedger("finestre.mdb"));
    QMdiArea* area = frame->mdiArea();
    auto* extra = area->addSubWindow(new QWidget);
    extra->show();
    // Tiling horizontally stacks the two subwindows at full viewport width, one under the other.
    act("mnuFinestraAffianca")->trigger();
    const auto windows = area->subWindowList();
    ASSERT_EQ(windows.size(), 2);
    const int width = area->viewport()->width();
    EXPECT_EQ(windows[0]->width(), width);
    EXPECT_EQ(windows[1]->width(), width);
    EXPECT_EQ(windows[0]->x(), 0);
    EXPECT_EQ(windows[1]->y(), windows[0]->y() + windows[0]->height()) << "one above the other";

    // Both windows are minimised and scattered; arranging icons lines them up along the bottom
    // edge from the left, in subwindow list order.
    windows[0]->showMinimized();
    windows[1]->showMinimized();
    windows[0]->move(300, 10);
    windows[1]->move(20, 40);
    act("mnuFinestraDisponiicne")->trigger();
    const int bottom = area->viewport()->height();
    EXPECT_EQ(windows[0]->pos(), QPoint(0, bottom - windows[0]->height()));
    EXPECT_EQ(windows[1]->pos(), QPoint(windows[0]->width(), bottom - windows[1]->height()));
}

TEST_F(FrameTest, SettingsThatCannotBeWrittenAreReportedOnceAtExit) {
    QFile blocker(path("bloccato"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A folder that is really a file: the settings cannot be written there.
    settings = std::make_unique<kit::SettingsStore>(QStringLiteral("Spesario"),
                                                    path("bloccato/spesario.ini"));
    start();
    // Closing the frame writes the settings, and the failure produces exactly one exclamation.
    frame->close();
    ASSERT_EQ(ws.messages().size(), 1u);
    EXPECT_TRUE(ws.messages()[0].text.startsWith("Impossibile salvare le impostazioni"));
    EXPECT_EQ(ws.messages()[0].icon, kit::ui::Icon::Exclamation);
}

TEST_F(FrameTest, ARecentFileListThatCannotBeSavedIsReportedAndTheFileStillOpens) {
    // The same blocked settings path makes saving the recent list fail when the file opens; the
    // message quotes the settings path, yet the ledger opens.
    const QString ledger = makeLedger("casa.mdb");
    QFile blocker(path("bloccato"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    settings = std::make_unique<kit::SettingsStore>(QStringLiteral("Spesario"),
                                                    path("bloccato/spesario.ini"));
    start();
    openThroughMenu(ledger);
    EXPECT_TRUE(frame->state().databaseOpen);
    ASSERT_EQ(ws.messages().size(), 1u);
    EXPECT_EQ(ws.messages()[0].text,
              "Impossibile salvare le impostazioni in \"" + path("bloccato/spesario.ini") + "\".");
}

TEST_F(FrameTest, SecondCopyIsRefusedWhileTheFirstRuns) {
    // A real first copy of the program runs with the offscreen platform and its own runtime and
    // config folders, so its lock file lands where the test's guard looks.
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    QProcess first;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
    first.setProcessEnvironment(env);
    first.start(QStringLiteral(SPESARIO_PROGRAM), {});
    ASSERT_TRUE(first.waitForStarted());

    kit::ui::SingleInstanceGuard guard(QStringLiteral("spesario"), runtime.path());
    // Waits up to 60 seconds for the first copy to create its lock file.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(guard.lockFilePath()), 60000);
    // Started again for a file (a double click on a ledger), it still only says so.
    const QString file = makeLedger("secondo.mdb");
    const QByteArray before = bytesOf(file);
    // startProgram is given the guard that sees that lock; it returns no frame, leaves the file's
    // bytes alone and shows only the information message.
    auto second = kit::widgets::startProgram(programInfo(), ws, *settings, guard, makeFrame, file);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(bytesOf(file), before);
    ASSERT_EQ(ws.messages().size(), 1u);
    EXPECT_EQ(ws.messages()[0].text, "Spesario è gia in funzione.");
    EXPECT_EQ(ws.messages()[0].icon, kit::ui::Icon::Information);
    EXPECT_EQ(first.state(), QProcess::Running);

    // Killing the first copy leaves its lock without a running owner.
    first.kill();
    first.waitForFinished();
    EXPECT_TRUE(guard.tryAcquire()); // the lock of a process that died is taken over
}

} // namespace
} // namespace spesario::test
