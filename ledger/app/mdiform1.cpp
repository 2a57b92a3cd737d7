#include "mdiform1.h"

#include "accessori.h"
#include "edita.h"
#include "form1.h"

#include "settings/settingsstore.h"
#include "ui/attesa.h"
#include "ui/windowservice.h"
#include "widgets/filecommands.h"
#include "widgets/namedactions.h"
#include "widgets/toolbaricons.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>

namespace spesario {

using kit::widgets::StateRow;
using kit::widgets::StateTable;
using kit::widgets::Switch;

namespace {

const QString kSettings = QStringLiteral("Settings");

// The three states of the frame, as columns of the state table.
enum State : std::size_t { NoDatabase, Empty, WithRecords };

QStringList numbered(const char* name, int count) {
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
    return names;
}

// What each state does to the menu items; a toolbar button follows its item. The calculations
// switch on more once rows are listed.
StateTable stateTable(int fontCount) {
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
        {numbered("mnuFontName", fontCount) + numbered("mnuTipo", 2) + numbered("mnuZize", 9),
         {Switch::Off, Switch::On, Switch::On}},
    };
}

} // namespace

MDIForm1::MDIForm1(kit::ui::WindowService& ws, kit::SettingsStore& settings, QWidget* parent)
    : QMainWindow(parent), m_ws(ws), m_settings(settings),
      m_actions(new kit::widgets::NamedActions(this)) {
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(QStringLiteral("Spesario"));
    setWindowIcon(kit::widgets::toolbarIcon(QStringLiteral("spesario")));
    m_ws.setParentWindow(this);

    kit::widgets::FileOptions files;
    files.programTitle = QStringLiteral("Spesario");
    files.newFilter = QStringLiteral("Database (*.mdb*)|*.mdb|Tutti i file(*.*)|*.*");
    files.openFilter = QStringLiteral("Database(*.mdb*)|*.mdb| Tutti i file (*.*)|*.*");
    files.defaultEngineKey = kDefaultLedgerKey;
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

    buildMenus();
    buildToolbars();
    m_accessori = new Accessori(*this, QCoreApplication::applicationDirPath());
    m_stateTable = stateTable(int(m_fontItems.size()));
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

Form1* MDIForm1::recordTable() const {
    return m_form1;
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
    m_state.showResultsAfterCalc = finestra.isEmpty() || finestra == QLatin1String("True");

    const QDate today = m_ws.today();
    m_state.editorDate = today;
    m_state.periodPickerFrom = today;
    m_state.periodPickerTo = today;
    m_state.calc.periodKind = periodkind::Interval;
    m_state.lastCalcChoice = 1;

    fileChiuso();
    PressedToolbar();
    setStatusLabels();

    if (m_settings.value(kSettings, "Carattere").isEmpty())
        m_settings.setValue(kSettings, "Carattere", QStringLiteral("MS Sans Serif"));
    if (m_settings.value(kSettings, "Dimensione").isEmpty())
        m_settings.setValue(kSettings, "Dimensione", QStringLiteral("10"));
    if (m_settings.value(kSettings, "Grassetto").isEmpty())
        m_settings.setValue(kSettings, "Grassetto", QStringLiteral("Falso"));
    tickFormatMenus();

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
        event->ignore(); // the editor kept a record whose write failed
        return;
    }
    m_closing = true;
    m_settings.setBool(kSettings, "Finestra", m_state.showResultsAfterCalc);

    auto windows = m_mdi->subWindowList(QMdiArea::CreationOrder);
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        (*it)->close();
    if (m_state.ledger)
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
    for (int p : {2, 4, 5, 7, 8})
        m_statusBar1->setText(p, {});
    m_statusBar2->clearPicture(1);
}

void MDIForm1::fileChiuso() {
    closeAttesa();
    closeDatabase();
    applyState(NoDatabase);
    emptyTotals();
    for (int p : {3, 5, 7})
        m_statusBar2->setText(p, {});
    m_statusBar2->setText(1, QStringLiteral("Nessun database aperto"));
}

void MDIForm1::FileZeroDati() {
    applyState(Empty);
    m_state.calc.calcType = 1;
    m_state.currentRecordNumber = 0;
    emptyTotals();
    for (int p : {3, 5, 7})
        m_statusBar2->setText(p, QStringLiteral("0"));
    m_statusBar2->setText(1, QStringLiteral("Nessun record"));
}

void MDIForm1::fileConDati() {
    applyState(WithRecords);
}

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

void MDIForm1::showLoginItems() {
    const bool hasPassword =
        m_state.ledger && m_state.ledger->login && m_state.ledger->login->recordCount() > 0;
    action("mnuFileAggiungiPassword")->setVisible(!hasPassword);
    action("mnuFileCambiaPassword")->setVisible(hasPassword);
}

void MDIForm1::showRecordNumber() {
    m_statusBar2->setText(5, QString::number(m_state.currentRecordNumber));
    if (m_edita)
        m_edita->showRecordNumber();
}

void MDIForm1::showRecordCount() {
    const int count = int(m_state.recordCount());
    m_statusBar2->setText(7, QString::number(count));
    if (m_edita)
        m_edita->showRecordCount(count);
}

void MDIForm1::mnuEdita() {
    if (!m_state.ledger)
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
    if (m_state.suppressInfoWindow)
        Aggiorna();
}

bool MDIForm1::closeEditor() {
    if (m_accessori && !m_accessori->closeNotes())
        return false;
    if (!m_edita || !m_state.editorOpen)
        return true;
    m_edita->close();
    return !m_state.editorOpen;
}

void MDIForm1::applyListFont(const QString& family, std::optional<bool> bold,
                             std::optional<int> size) {
    if (!family.isEmpty()) {
        for (QAction* a : std::as_const(m_fontItems))
            a->setChecked(a->text() == family);
    }
    if (bold) {
        for (int i = 0; i < m_weightItems.size(); ++i)
            m_weightItems[i]->setChecked((i == 1) == *bold);
    }
    if (size) {
        for (QAction* a : std::as_const(m_sizeItems))
            a->setChecked(a->text().toInt() == *size);
    }
    if (m_form1)
        m_form1->changeListFont(family, bold, size);
}

} // namespace spesario
