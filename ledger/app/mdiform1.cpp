/*
 * Sets up the ledger's MDI frame. The constructor builds the status bar, menus, toolbars and
 * report connections, then the Accessori helper and the state table that applyState uses to switch
 * menu items for the three frame states. loadProgram reads the "Finestra" setting and resets the
 * dates and period kind before putting the frame in the no-database state. fileChiuso,
 * FileZeroDati and fileConDati move between those states and reset the status-bar panels.
 * closeEditor closes the notes and shopping-list windows before letting the base class close the
 * editor.
 */
#include "mdiform1.h"

#include "accessori.h"
#include "dialscadella.h"
#include "edita.h"
#include "form1.h"

#include "settings/settingsstore.h"
#include "ui/attesa.h"
#include "ui/windowservice.h"
#include "widgets/namedactions.h"

#include <QAction>
#include <QCoreApplication>

namespace spesario {

using kit::widgets::StateTable;
using kit::widgets::Switch;

namespace {

const QString kSettings = QStringLiteral("Settings");

// The three states of the frame, as columns of the state table.
enum State : std::size_t { NoDatabase, Empty, WithRecords };

// What each state does to the menu items; a toolbar button follows its item. The calculations
// switch on more once rows are listed.
StateTable stateTable(const QStringList& fontItems) {
    // Each row names items and gives one switch per state: NoDatabase, Empty, WithRecords.
    // Unchanged leaves an item as it was last set, for example by a calculation; this is how the
    // copy and comparison items keep their calculated state once records exist.
    return StateTable{
        {{"mnuFileChiudi", "mnuFileSalva"}, {Switch::Off, Switch::On, Switch::On}},
        {{"mnuVisualizzaGenerale", "mnuVisualizzaSingola", "mnuVisualizzaArticolo",
          "mnuVisualizzaCombi", "mnuVisualizzaTotali", "mnuVisualizzaTotaliArticoli",
          "mnuViselezionaData", "mnuDividi", "mnuCalcolaDividiTrimestre",
          "mnuCalcolaDividiSemestre", "mnuAnni"},
         {Switch::Off, Switch::Off, Switch::On}},
        {{"mnuFileStampa", "mnuFileImpostaStampante", "mnuMedia", "mnuVisualizzaGrafico",
          "mnuVisualizzaGraficoTorta"},
         {Switch::Off, Switch::Off, Switch::Off}},
        {{"mnuCopia", "mnuCopiaNuovo", "mnuCalcolaClassificaEntrate", "mnuCalcolacomfronta"},
         {Switch::Off, Switch::Off, Switch::Unchanged}},
        {{"mnuVisualizzaTabella", "mnuEdita", "mnuStrumScadella", "mnuStrumAppunti"},
         {Switch::Off, Switch::On, Switch::On}},
        {{"mnuSpazioVisibile"}, {Switch::Hidden, Switch::Shown, Switch::Shown}},
        {{"mnuFileAggiungiPassword", "mnuFileCambiaPassword"},
         {Switch::Hidden, Switch::Unchanged, Switch::Unchanged}},
        {fontItems, {Switch::Off, Switch::On, Switch::On}},
    };
}

kit::widgets::FrameOptions frameOptions() {
    kit::widgets::FrameOptions options;
    options.title = QStringLiteral("Spesario");
    options.iconKey = QStringLiteral("spesario");
    options.files.programTitle = options.title;
    options.files.newFilter = QStringLiteral("Database (*.mdb*)|*.mdb|Tutti i file(*.*)|*.*");
    options.files.openFilter = QStringLiteral("Database(*.mdb*)|*.mdb| Tutti i file (*.*)|*.*");
    options.files.defaultEngineKey = kDefaultLedgerKey;
    return options;
}

} // namespace

MDIForm1::MDIForm1(kit::ui::WindowService& ws, kit::SettingsStore& settings, QWidget* parent)
    : MdiFrame(ws, settings, frameOptions(), parent) {
    // LedgerState derives from the kit's FileState, so the frame's own state is registered with
    // the base here, before the menus are built.
    useFileState(m_state);
    buildStatusBar();
    buildFileMenu({.newItem = QStringLiteral("mnuFileNuovo"),
                   .openItem = QStringLiteral("mnuFileApri"),
                   .saveAsItem = QStringLiteral("mnuFileSalva"),
                   .exitItem = QStringLiteral("mnuFileEsci"),
                   .passwordsInOptions = false,
                   .recordMenu = QStringLiteral("mnu_dati"),
                   .editItem = QStringLiteral("mnuEdita"),
                   .copyOldItem = QStringLiteral("mnuCopia"),
                   .copyOldCaption = QStringLiteral("Copia in un &altro database"),
                   .copyNewCaption = QStringLiteral("Copia in un &nuovo database")});
    connect(action(QStringLiteral("mnuFileStampa")), &QAction::triggered, this,
            &MDIForm1::mnuFileStampa);
    connect(action(QStringLiteral("mnuFileImpostaStampante")), &QAction::triggered, this,
            &MDIForm1::mnuFileImpostaStampante);
    connect(action(QStringLiteral("mnuCopia")), &QAction::triggered, this, &MDIForm1::mnuCopia);
    connect(action(QStringLiteral("mnuCopiaNuovo")), &QAction::triggered, this,
            &MDIForm1::mnuCopiaNuovo);
    buildCalcMenus();
    buildOtherMenus();
    buildFormatMenu();
    buildToolbars();
    connectReports();
    connect(action(QStringLiteral("mnuStrumScadella")), &QAction::triggered, this,
            &MDIForm1::mnuStrumScadella);
    m_accessori = new Accessori(*this, QCoreApplication::applicationDirPath());
    // Built last, with the item names returned by fontItemNames() as its final row.
    m_stateTable = stateTable(fontItemNames());
}

MDIForm1::~MDIForm1() = default;

Form1* MDIForm1::recordTable() const {
    // The cast assumes the record list is always a Form1.
    return static_cast<Form1*>(recordList());
}

Edita* MDIForm1::editor() const {
    // The cast holds because makeEditor creates every editor as an Edita.
    return static_cast<Edita*>(recordEditor());
}

kit::widgets::RecordEditor* MDIForm1::makeEditor() {
    return new Edita(*this, this);
}

void MDIForm1::loadProgram() {
    // "Finestra" defaults to true when it was never saved.
    m_state.showResultsAfterCalc = settings().boolValue(kSettings, "Finestra", true);

    const QDate today = windows().today();
    m_state.editorDate = today;
    m_state.periodPickerFrom = today;
    m_state.periodPickerTo = today;
    m_state.calc.periodKind = periodkind::Interval;
    m_state.lastCalcChoice = 1;

    // The frame always starts with no database; the toolbar and status labels are then brought in
    // line with that state.
    fileChiuso();
    PressedToolbar();
    setStatusLabels();
}

void MDIForm1::saveProgramSettings() {
    settings().setBool(kSettings, "Finestra", m_state.showResultsAfterCalc);
}

void MDIForm1::emptyTotals() {
    // These are the panels RisultatiStatusbar fills: income, expense, expense percent, balance and
    // rest percent. Panel 1's picture on the second bar is the one showListed sets.
    for (int p : {2, 4, 5, 7, 8})
        m_statusBar1->setText(p, {});
    statusBar2()->clearPicture(1);
}

void MDIForm1::fileChiuso() {
    // The wait window is closed before the database goes.
    closeAttesa();
    closeDatabase();
    applyState(NoDatabase);
    emptyTotals();
    // Panels 3, 5 and 7 of the second bar hold the listed count, the current record number and the
    // record count.
    for (int p : {3, 5, 7})
        statusBar2()->setText(p, {});
    statusBar2()->setText(1, QStringLiteral("Nessun database aperto"));
}

void MDIForm1::FileZeroDati() {
    applyState(Empty);
    // An empty file falls back to calculation type 1, the first of the ordinary calculations.
    m_state.calc.calcType = 1;
    m_state.currentRecordNumber = 0;
    emptyTotals();
    for (int p : {3, 5, 7})
        statusBar2()->setText(p, QStringLiteral("0"));
    statusBar2()->setText(1, QStringLiteral("Nessun record"));
}

void MDIForm1::fileConDati() {
    applyState(WithRecords);
}

// Index i of m_periodItems maps to keys[i]. The first checked item decides which button is
// pressed; when none is checked, pressed stays -1 and all six buttons are unchecked.
void MDIForm1::PressedToolbar() {
    static const char* keys[] = {"periodoglobale",  "periodomese", "periodotrimestre",
                                 "periodosemestre", "periodoanno", "periodoopzione"};
    int pressed = -1;
    for (int i = 0; i < m_periodItems.size(); ++i) {
        if (m_periodItems[i]->isChecked()) {
            pressed = i;
            break;
        }
    }
    for (int i = 0; i < 6; ++i)
        toolbarAction(QString::fromLatin1(keys[i]))->setChecked(i == pressed);
}

void MDIForm1::showRecordNumber() {
    statusBar2()->setText(5, QString::number(m_state.currentRecordNumber));
    if (Edita* e = editor())
        e->showRecordNumber();
}

void MDIForm1::showRecordCount() {
    // The 64-bit count is narrowed to int for the panel and the editor.
    const int count = int(m_state.recordCount());
    statusBar2()->setText(7, QString::number(count));
    if (Edita* e = editor())
        e->showRecordCount(count);
}

void MDIForm1::editorClosed() {
    // Aggiorna runs only when the flag was set, and Aggiorna itself clears it.
    if (m_state.suppressInfoWindow)
        Aggiorna();
}

// The notes window goes first, with its question about a typed note; the shopping list window
// stores a pending entry as it closes.
bool MDIForm1::closeEditor() {
    // If the notes window refuses to close, the editor stays open and false is returned.
    if (m_accessori && !m_accessori->closeNotes())
        return false;
    if (m_dialScadella)
        m_dialScadella->close();
    return MdiFrame::closeEditor();
}

} // namespace spesario
