/*
 * Builds the portfolio's main frame and moves it between its three states. The constructor builds
 * the menus, toolbar and status bars, then connects commands that look items up by name. The state
 * table comes last, because it is built from the font items. fileChiuso, fileZeroDati and
 * fileConDati each apply one column of that table and set the status panels that belong to it.
 * loadProgram reads the saved window choice and starts the calculation state from today's date.
 * editorClosed decides whether an edit has to be recalculated through Aggiorna.
 */
#include "mdiform1.h"

#include "edita.h"
#include "frmmain.h"
#include "startup.h"

#include "settings/settingsstore.h"
#include "ui/attesa.h"
#include "ui/windowservice.h"
#include "widgets/filecommands.h"
#include "widgets/fontmenus.h"
#include "widgets/help.h"
#include "widgets/identity.h"
#include "widgets/namedactions.h"
#include "widgets/toolbaricons.h"
#include "widgets/toolwindows.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QVBoxLayout>

namespace quotella {

using kit::widgets::StateTable;
using kit::widgets::Switch;

namespace {

// Settings section that holds the "Finestra" flag, which saveProgramSettings writes and
// loadProgram reads back with a default of true.
const QString kSettings = QStringLiteral("Settings");

// Until the team has its own addresses; the settings SitoWeb and PostaElettronica override them.
const kit::widgets::MakerAddresses kMaker = {
    QUrl(QStringLiteral("https://contabilita.example.org/quotella/")),
    QUrl(QStringLiteral("mailto:quotella@contabilita.example.org")),
};

// The three states of the frame, as columns of the state table.
enum State : std::size_t { NoDatabase, Empty, WithOperations };

// What each state does to the menu items; a toolbar button follows its item. A calculation
// switches the printing and copying items by the rows it lists.
StateTable stateTable(const QStringList& fontItems) {
    // Each row pairs item names with one switch per column, in the order NoDatabase, Empty,
    // WithOperations. For example, mnuFileChiudi is off with no database and on in the other two
    // states.
    return StateTable{
        {{"mnuFileChiudi", "mnuEditModifica", "mnuFileSalvaNome"},
         {Switch::Off, Switch::On, Switch::On}},
        {{"mnuViewGenerale", "mnuViewAzione", "mnuViewAcquisto", "mnuViewVendita",
          "mnuViewAcquistoAzione", "mnuViewVenditaAzione", "mnuViewTotale", "mnuViewIntervallo",
          "mnuViewRisultati", "mnuViewAndamento", "mnuFileStampa", "mnuFileImpostaStampante",
          "mnuCopiaVecchio", "mnuCopiaNuovo"},
         {Switch::Off, Switch::Off, Switch::On}},
        {{"mnuSpazioVisibile"}, {Switch::Hidden, Switch::Shown, Switch::Shown}},
        {{"mnuFileAggiungiPassword", "mnuFileCambiaPassword"},
         {Switch::Hidden, Switch::Unchanged, Switch::Unchanged}},
        {fontItems, {Switch::Off, Switch::On, Switch::On}},
    };
}

// Each filter string alternates a description and a pattern, separated by '|'. The frame title
// doubles as the program title used by the file commands.
kit::widgets::FrameOptions frameOptions() {
    kit::widgets::FrameOptions options;
    options.title = QStringLiteral("Quotella");
    options.iconKey = QStringLiteral("quotella");
    options.files.programTitle = options.title;
    options.files.newFilter = QStringLiteral("Database (*.mdb*)|*.mdb|Tutti i file(*.*)|*.*");
    options.files.openFilter = QStringLiteral("Database(*.mdb*)|*.mdb| Tutti i file (*.*)|*.*");
    options.files.defaultEngineKey = kDefaultPortfolioKey;
    options.files.emptyRecentCaption = QStringLiteral("Vuoto");
    options.files.copyWithNameSkipsOpenFile = true;
    return options;
}

} // namespace

// Order matters here: the file state is handed over first, and the menus exist before the toolbar
// and the connections that find their items by name. The table is built last, once addFontMenus
// has run inside buildOtherMenus.
MDIForm1::MDIForm1(kit::ui::WindowService& ws, kit::SettingsStore& settings, QWidget* parent)
    : MdiFrame(ws, settings, frameOptions(), parent) {
    // Lets the kit's file commands read and write this frame's PortfolioState instead of a state
    // of their own.
    useFileState(m_state);
    buildStatusBar();
    // mnuFileSalvaNome and mnuEditModifica named here are the same items that the state table
    // switches on once a database is open.
    buildFileMenu({.newItem = QStringLiteral("mnuFileNew"),
                   .openItem = QStringLiteral("mnuFileOpen"),
                   .saveAsItem = QStringLiteral("mnuFileSalvaNome"),
                   .exitItem = QStringLiteral("mnuFileClose"),
                   .passwordsInOptions = true,
                   .recordMenu = QStringLiteral("mnuEdit"),
                   .editItem = QStringLiteral("mnuEditModifica"),
                   .copyOldItem = QStringLiteral("mnuCopiaVecchio"),
                   .copyOldCaption = QStringLiteral("&Copia in un altro database"),
                   .copyNewCaption = QStringLiteral("&Copia in un nuovo database")});
    buildCalcMenu();
    buildOtherMenus();
    buildToolbar();
    connectCalculations();
    connectAccessories();
    m_stateTable = stateTable(fontItemNames());
}

// The calculator and the percent calculator, and the "?" menu with an about box that stays
// open beside the program, one at a time.
void MDIForm1::connectAccessories() {
    // Both tools are opened only through their menu items, which buildOtherMenus has already added
    // under these names.
    auto* tools = new kit::widgets::ToolWindows(*this, windows());
    connect(action(QStringLiteral("mnuToolsCalcolatrice")), &QAction::triggered, tools,
            &kit::widgets::ToolWindows::showCalculator);
    connect(action(QStringLiteral("mnuToolsPercentometro")), &QAction::triggered, tools,
            &kit::widgets::ToolWindows::showPercentCalculator);
    // The about item's name matches the one passed to addHelpMenu, and the lambda lets the help
    // commands find any item by its name.
    kit::widgets::HelpMenu help;
    help.program = QStringLiteral("quotella");
    help.programFolder = QCoreApplication::applicationDirPath();
    help.maker = kMaker;
    help.identity = programIdentity();
    help.modalAbout = false;
    help.aboutItem = QStringLiteral("mnuHelpAbout");
    new kit::widgets::HelpCommands(
        *this, windows(), settings(), [this](const QString& name) { return action(name); },
        std::move(help));
}

MDIForm1::~MDIForm1() = default;

// The cast holds because showRecordTable always hands the kit a frmMain as its record list.
frmMain* MDIForm1::recordTable() const {
    return static_cast<frmMain*>(recordList());
}

// The cast holds because makeEditor creates every editor as an Edita.
Edita* MDIForm1::editor() const {
    return static_cast<Edita*>(recordEditor());
}

kit::widgets::RecordEditor* MDIForm1::makeEditor() {
    return new Edita(*this, this);
}

// fileChiuso runs here so the program starts in the NoDatabase state. periodOption 1 makes the
// period dialog default to kind 5, and both picker ends and the editor's date begin at today's
// date.
void MDIForm1::loadProgram() {
    m_state.infoWindowEnabled = settings().boolValue(kSettings, "Finestra", true);
    setStatusLabels();
    fileChiuso();
    const QDate today = windows().today();
    m_state.calc.periodOption = 1;
    m_state.calc.periodUsed = false;
    m_state.calc.shareChosen = false;
    m_state.calc.periodPickerFrom = today;
    m_state.calc.periodPickerTo = today;
    m_state.editorPickedDate = today;
}

// An information window still open keeps its check box's choice first.
void MDIForm1::saveProgramSettings() {
    closeInfoWindow();
    settings().setBool(kSettings, "Finestra", m_state.infoWindowEnabled);
}

// Panels 2, 4 and 6 hold the purchase, sale and capital amounts. Their labels in panels 1, 3 and 5
// stay in place.
void MDIForm1::emptyTotals() {
    for (int p : {2, 4, 6})
        m_sbStatusBar->setText(p, {});
}

// The wait window and the database are closed before the NoDatabase column is applied. Panels 3, 5
// and 7 of the second bar hold the listed count, the record number and the record count.
void MDIForm1::fileChiuso() {
    closeAttesa();
    closeDatabase();
    applyState(NoDatabase);
    emptyTotals();
    statusBar2()->setText(1, QStringLiteral("Nessun database aperto"));
    for (int p : {3, 5, 7})
        statusBar2()->setText(p, {});
}

// Resets to kind 1, so the next Aggiorna runs the general calculation. Panels 5 and 7 are left for
// showRecordNumber and showRecordCount.
void MDIForm1::fileZeroDati() {
    applyState(Empty);
    m_state.calc.calcType = 1;
    m_state.currentRecordNumber = 0;
    emptyTotals();
    statusBar2()->setText(1, QStringLiteral("Nessun record"));
    statusBar2()->setText(3, {});
}

// Only switches the menus; the status panels are filled by the calculation and the record calls
// that follow.
void MDIForm1::fileConDati() {
    applyState(WithOperations);
}

// The second bar's panel 5 and an open editor always show the same number.
void MDIForm1::showRecordNumber() {
    statusBar2()->setText(5, QString::number(m_state.currentRecordNumber));
    if (Edita* e = editor())
        e->showRecordNumber();
}

// The 64-bit count from the operations cursor is narrowed to int for display.
void MDIForm1::showRecordCount() {
    const int count = int(m_state.operationCount());
    statusBar2()->setText(7, QString::number(count));
    if (Edita* e = editor())
        e->showRecordCount(count);
}

// A value of today saved while the editor was open counts once: the recalculation takes it in.
void MDIForm1::editorClosed() {
    // Traced: if a value of today was saved, suppressInfoWindow is set and Aggiorna recalculates
    // without opening an information window. If neither flag is set, nothing is recalculated and
    // only focus returns to the frame.
    if (m_state.todayValueChanged)
        m_state.suppressInfoWindow = true;
    m_state.todayValueChanged = false;
    if (m_state.suppressInfoWindow)
        Aggiorna();
    activateWindow();
}

} // namespace quotella
