#include "mdiform1.h"

#include "edita.h"
#include "frmmain.h"

#include "settings/settingsstore.h"
#include "ui/attesa.h"
#include "ui/windowservice.h"
#include "widgets/filecommands.h"
#include "widgets/fontmenus.h"
#include "widgets/namedactions.h"
#include "widgets/toolbaricons.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QVBoxLayout>

namespace quotella {

using kit::widgets::StateTable;
using kit::widgets::Switch;

namespace {

const QString kSettings = QStringLiteral("Settings");

// The three states of the frame, as columns of the state table.
enum State : std::size_t { NoDatabase, Empty, WithOperations };

// What each state does to the menu items; a toolbar button follows its item. A calculation
// switches the printing and copying items by the rows it lists.
StateTable stateTable(const QStringList& fontItems) {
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

} // namespace

MDIForm1::MDIForm1(kit::ui::WindowService& ws, kit::SettingsStore& settings, QWidget* parent)
    : QMainWindow(parent), m_ws(ws), m_settings(settings),
      m_actions(new kit::widgets::NamedActions(this)) {
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(QStringLiteral("Quotella"));
    setWindowIcon(kit::widgets::toolbarIcon(QStringLiteral("quotella")));
    m_ws.setParentWindow(this);

    kit::widgets::FileOptions files;
    files.programTitle = QStringLiteral("Quotella");
    files.newFilter = QStringLiteral("Database (*.mdb*)|*.mdb|Tutti i file(*.*)|*.*");
    files.openFilter = QStringLiteral("Database(*.mdb*)|*.mdb| Tutti i file (*.*)|*.*");
    files.defaultEngineKey = kDefaultPortfolioKey;
    files.emptyRecentCaption = QStringLiteral("Vuoto");
    m_files = new kit::widgets::FileCommands(m_state, *this, m_ws, m_settings, files, this);

    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("MDIArea"));
    m_mdi->setBackground(palette().brush(QPalette::Dark));
    buildStatusBars();
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_statusBar2);
    layout->addWidget(m_mdi, 1);
    setCentralWidget(central);

    buildFileMenu();
    buildCalcMenu();
    buildOtherMenus();
    buildToolbar();
    m_stateTable = stateTable(m_fontMenus->itemNames());
    setMinimumWidth(kit::ui::twipsToPixels(3000, this));
}

MDIForm1::~MDIForm1() {
    m_ws.setParentWindow(nullptr);
}

QAction* MDIForm1::action(const QString& name) const {
    return m_actions->item(name);
}

QAction* MDIForm1::toolbarAction(const QString& key) const {
    return m_actions->button(key);
}

frmMain* MDIForm1::recordTable() const {
    return m_frmMain;
}

Edita* MDIForm1::editor() const {
    return m_edita;
}

Attesa* MDIForm1::attesa() {
    if (!m_attesa)
        m_attesa = new Attesa(this);
    return m_attesa;
}

// Each showing starts from the window's own texts again, as a newly loaded window would.
void MDIForm1::closeAttesa() {
    if (Attesa* wait = m_attesa) {
        m_attesa = nullptr;
        wait->hide();
        wait->deleteLater();
    }
}

void MDIForm1::load() {
    m_files->LeggiFileRecenti();
    QAction* autoOpen = action("mnuFileApriautomaticamente");
    m_files->loadSettings(autoOpen);
    const QString finestra = m_settings.value(kSettings, "Finestra");
    m_state.infoWindowEnabled = finestra.isEmpty() || finestra == QLatin1String("True");
    setStatusLabels();
    kit::widgets::FontMenus::writeDefaults(m_settings);
    m_fontMenus->tick(m_settings);

    fileChiuso();
    const QDate today = m_ws.today();
    m_state.calc.periodOption = 1;
    m_state.calc.periodUsed = false;
    m_state.calc.shareChosen = false;
    m_state.calc.periodPickerFrom = today;
    m_state.calc.periodPickerTo = today;
    m_state.editorPickedDate = today;

    m_files->openLastFile(autoOpen);
}

// Leaving the program: the editor's question first, then the settings, the other windows
// (the record table closes the file on its way out) and the settings that need them closed.
void MDIForm1::closeEvent(QCloseEvent* event) {
    if (m_closing) {
        event->accept();
        return;
    }
    if (!closeEditor()) {
        event->ignore(); // the editor kept an operation whose write failed
        return;
    }
    m_closing = true;
    m_settings.setBool(kSettings, "Finestra", m_state.infoWindowEnabled);
    auto windows = m_mdi->subWindowList(QMdiArea::CreationOrder);
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        (*it)->close();
    if (m_state.portfolio)
        closeDatabase();
    m_files->saveSettings(action("mnuFileApriautomaticamente"));
    if (!m_settings.sync())
        m_ws.message(QStringLiteral("Impossibile salvare le impostazioni in \"") +
                         m_settings.fileName() + QStringLiteral("\"."),
                     kit::ui::Icon::Exclamation);
    event->accept();
}

void MDIForm1::applyState(std::size_t state) {
    m_actions->apply(m_stateTable, state);
}

void MDIForm1::emptyTotals() {
    for (int p : {2, 4, 6})
        m_sbStatusBar->setText(p, {});
}

void MDIForm1::fileChiuso() {
    closeAttesa();
    closeDatabase();
    applyState(NoDatabase);
    emptyTotals();
    m_statusBar2->setText(1, QStringLiteral("Nessun database aperto"));
    for (int p : {3, 5, 7})
        m_statusBar2->setText(p, {});
}

void MDIForm1::fileZeroDati() {
    applyState(Empty);
    m_state.calc.calcType = 1;
    m_state.currentRecordNumber = 0;
    emptyTotals();
    m_statusBar2->setText(1, QStringLiteral("Nessun record"));
    m_statusBar2->setText(3, {});
}

void MDIForm1::fileConDati() {
    applyState(WithOperations);
}

void MDIForm1::showLoginItems() {
    const bool hasPassword = m_state.portfolio && m_state.portfolio->login &&
                             m_state.portfolio->login->recordCount() > 0;
    action("mnuFileAggiungiPassword")->setVisible(!hasPassword);
    action("mnuFileCambiaPassword")->setVisible(hasPassword);
}

void MDIForm1::showRecordNumber() {
    m_statusBar2->setText(5, QString::number(m_state.currentRecordNumber));
    if (m_edita)
        m_edita->showRecordNumber();
}

void MDIForm1::showRecordCount() {
    const int count = int(m_state.operationCount());
    m_statusBar2->setText(7, QString::number(count));
    if (m_edita)
        m_edita->showRecordCount(count);
}

void MDIForm1::mnuEditModifica() {
    if (!m_state.portfolio)
        return;
    m_state.editorOpen = true;
    if (!m_edita) {
        m_edita = new Edita(*this, this);
        m_edita->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_edita, &Edita::left, this, &MDIForm1::editorLeft);
    }
    m_edita->show();
    m_edita->raise();
    m_edita->activateWindow();
}

// The editor has gone, by whichever way; it deletes itself and the next opening loads a new one.
void MDIForm1::editorLeft() {
    m_state.editorOpen = false;
    m_edita = nullptr;
    if (m_state.todayValueChanged)
        m_state.suppressInfoWindow = true;
    if (m_state.suppressInfoWindow)
        Aggiorna();
    activateWindow();
}

bool MDIForm1::closeEditor() {
    if (!m_edita || !m_state.editorOpen)
        return true;
    m_edita->close();
    return !m_state.editorOpen;
}

// The values of today come with their own window; until it is there an open goes straight on
// to the listing, with the values the file holds.
void MDIForm1::openTodayValues() {}

void MDIForm1::applyListFont(const QString& family, std::optional<bool> bold,
                             std::optional<int> size) {
    if (m_frmMain)
        m_frmMain->changeListFont(family, bold, size);
}

} // namespace quotella
