#include "mdiform1.h"

#include "edita.h"
#include "form1.h"
#include "toolbaricons.h"
#include "ui/attesa.h"
#include "ui/statuspanels.h"

#include "calc/calcolo.h"
#include "records/ledgerfile.h"
#include "settings/recentfiles.h"
#include "settings/settingsstore.h"
#include "ui/windowservice.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>
#include <QVBoxLayout>

namespace spesario {

namespace {
const QString kSettings = QStringLiteral("Settings");

// Items that only a file with records allows.
const QStringList kCalcItems = {"mnuVisualizzaGenerale",
                                "mnuVisualizzaSingola",
                                "mnuVisualizzaArticolo",
                                "mnuVisualizzaCombi",
                                "mnuVisualizzaTotali",
                                "mnuVisualizzaTotaliArticoli",
                                "mnuViselezionaData",
                                "mnuDividi",
                                "mnuCalcolaDividiTrimestre",
                                "mnuCalcolaDividiSemestre",
                                "mnuAnni"};
const QStringList kAlwaysOffItems = {"mnuFileStampa", "mnuFileImpostaStampante", "mnuMedia",
                                     "mnuVisualizzaGrafico", "mnuVisualizzaGraficoTorta"};
const QStringList kCopyAndReportItems = {"mnuCopia", "mnuCopiaNuovo", "mnuCalcolaClassificaEntrate",
                                         "mnuCalcolacomfronta"};
const QStringList kFileItems = {"mnuVisualizzaTabella", "mnuEdita", "mnuStrumScadella",
                                "mnuStrumAppunti"};
} // namespace

MDIForm1::MDIForm1(kit::ui::WindowService& ws, kit::SettingsStore& settings, QWidget* parent)
    : QMainWindow(parent), m_ws(ws), m_settings(settings) {
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(QStringLiteral("Spesario"));
    setWindowIcon(toolbarIcon(QStringLiteral("spesario")));
    m_ws.setParentWindow(this);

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
    setMinimumWidth(twipsToPixels(3000, this));
}

MDIForm1::~MDIForm1() {
    m_ws.setParentWindow(nullptr);
}

QAction* MDIForm1::action(const QString& name) const {
    return m_actions.value(name);
}

QAction* MDIForm1::toolbarAction(const QString& key) const {
    return m_toolbarActions.value(key);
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
    LeggiFileRecenti();
    m_state.lastDialogPath = m_settings.value(kSettings, "filePercorso");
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

    const bool autoOpen = m_settings.value(kSettings, "apriFile") == QLatin1String("True");
    action("mnuFileApriautomaticamente")->setChecked(autoOpen);
    if (autoOpen) {
        m_state.currentDatabasePath = m_settings.value(kSettings, "nomeFile");
        if (!m_state.currentDatabasePath.isEmpty() &&
            QFileInfo(m_state.currentDatabasePath).isFile())
            ApriFile();
    }
}

void MDIForm1::closeEvent(QCloseEvent* event) {
    if (m_closing) {
        event->accept();
        return;
    }
    if (!closeEditorFirst()) {
        event->ignore(); // the editor kept a record whose write failed
        return;
    }
    m_closing = true;
    m_settings.setValue(kSettings, "filePercorso", m_state.lastDialogPath);
    m_settings.setBool(kSettings, "Finestra", m_state.showResultsAfterCalc);

    // Last opened first; the record table closes the database on its way out.
    auto windows = m_mdi->subWindowList(QMdiArea::CreationOrder);
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        (*it)->close();
    if (m_state.ledger)
        closeDatabase();

    m_settings.setBool(kSettings, "apriFile", action("mnuFileApriautomaticamente")->isChecked());
    if (!m_state.currentDatabasePath.isEmpty())
        m_settings.setValue(kSettings, "nomeFile", m_state.currentDatabasePath);
    m_settings.sync();
    event->accept();
}

void MDIForm1::setEnabled(const QStringList& names, bool on) {
    for (const QString& n : names)
        if (QAction* a = action(n))
            a->setEnabled(on);
}

void MDIForm1::fileChiuso() {
    closeDatabase();
    setEnabled({"mnuFileChiudi", "mnuFileSalva"}, false);
    setEnabled(kCalcItems, false);
    setEnabled(kAlwaysOffItems, false);
    setEnabled(kCopyAndReportItems, false);
    setEnabled(kFileItems, false);
    action("mnuSpazioVisibile")->setVisible(false);
    action("mnuFileAggiungiPassword")->setVisible(false);
    action("mnuFileCambiaPassword")->setVisible(false);
    for (auto* list : {&m_fontItems, &m_weightItems, &m_sizeItems})
        for (QAction* a : *list)
            a->setEnabled(false);

    for (int p : {2, 4, 5, 7, 8})
        m_statusBar1->setText(p, {});
    m_statusBar2->clearPicture(1);
    for (int p : {3, 5, 7})
        m_statusBar2->setText(p, {});
    m_statusBar2->setText(1, QStringLiteral("Nessun database aperto"));
}

void MDIForm1::FileZeroDati() {
    setEnabled({"mnuFileChiudi", "mnuFileSalva"}, true);
    setEnabled(kCalcItems, false);
    setEnabled(kAlwaysOffItems, false);
    setEnabled(kCopyAndReportItems, false);
    setEnabled(kFileItems, true);
    action("mnuSpazioVisibile")->setVisible(true);
    for (auto* list : {&m_fontItems, &m_weightItems, &m_sizeItems})
        for (QAction* a : *list)
            a->setEnabled(true);
    m_state.calc.calcType = 1;
    m_state.currentRecordNumber = 0;

    for (int p : {2, 4, 5, 7, 8})
        m_statusBar1->setText(p, {});
    m_statusBar2->clearPicture(1);
    for (int p : {3, 5, 7})
        m_statusBar2->setText(p, QStringLiteral("0"));
    m_statusBar2->setText(1, QStringLiteral("Nessun record"));
}

void MDIForm1::fileConDati() {
    setEnabled({"mnuFileChiudi", "mnuFileSalva"}, true);
    setEnabled(kCalcItems, true);
    setEnabled(kAlwaysOffItems, false);
    setEnabled(kFileItems, true);
    action("mnuSpazioVisibile")->setVisible(true);
    for (auto* list : {&m_fontItems, &m_weightItems, &m_sizeItems})
        for (QAction* a : *list)
            a->setEnabled(true);
}

void MDIForm1::PressedToolbar() {
    static const char* keys[] = {"periodoglobale",  "periodomese", "periodotrimestre",
                                 "periodosemestre", "periodoanno", "periodoopzione"};
    int pressed = -1;
    for (int i = 0; i < m_periodItems.size(); ++i)
        if (m_periodItems[i]->isChecked()) {
            pressed = i;
            break;
        }
    for (int i = 0; i < 6; ++i)
        toolbarAction(QString::fromLatin1(keys[i]))->setChecked(i == pressed);
}

void MDIForm1::LeggiFileRecenti() {
    const QStringList paths = kit::LeggiFileRecenti(m_settings);
    for (int i = 0; i < paths.size() && i < 5; ++i) {
        QAction* a = m_recent[i];
        a->setText(QString(paths[i]).replace('&', QLatin1String("&&")));
        a->setData(paths[i]);
        a->setVisible(true);
        a->setEnabled(true);
    }
}

void MDIForm1::openRecentFile(int index) {
    if (m_state.editorOpen)
        return;
    const QString path = m_recent[index]->data().toString();
    if (path.isEmpty())
        return;
    m_state.currentDatabasePath = path;
    ApriFile();
}

void MDIForm1::showLoginItems() {
    const bool hasPassword =
        m_state.ledger && m_state.ledger->login && m_state.ledger->login->recordCount() > 0;
    action("mnuFileAggiungiPassword")->setVisible(!hasPassword);
    action("mnuFileCambiaPassword")->setVisible(hasPassword);
}

} // namespace spesario
