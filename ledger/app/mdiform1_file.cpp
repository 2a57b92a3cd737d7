#include "mdiform1.h"

#include "edita.h"
#include "form1.h"
#include "toolbaricons.h"
#include "ui/attesa.h"
#include "ui/statuspanels.h"

#include "records/ledgerfile.h"
#include "records/schema.h"
#include "settings/recentfiles.h"
#include "settings/settingsstore.h"
#include "ui/windowservice.h"

#include <QAction>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace spesario {

namespace {
const QString kNewFilter = QStringLiteral("Database (*.mdb*)|*.mdb|Tutti i file(*.*)|*.*");
const QString kOpenFilter = QStringLiteral("Database(*.mdb*)|*.mdb| Tutti i file (*.*)|*.*");
} // namespace

QString MDIForm1::engineKey() const {
    // The key is a setting only so that it can be changed without a new build; the user never
    // sees it.
    const QString key =
        m_settings.value(QStringLiteral("Settings"), QStringLiteral("ChiaveMotore"));
    return key.isEmpty() ? kDefaultLedgerKey : key;
}

bool MDIForm1::closeEditorFirst() {
    if (!m_edita || !m_state.editorOpen)
        return true;
    m_edita->close();
    return !m_state.editorOpen;
}

void MDIForm1::closeDatabase() {
    if (m_form1Window) {
        // The record table's unload saves its settings and comes back here.
        QMdiSubWindow* w = m_form1Window;
        m_form1Window = nullptr;
        m_form1 = nullptr;
        w->close();
    }
    m_form1 = nullptr;
    m_state.ledger.reset();
    m_state.databaseOpen = false;
}

void MDIForm1::showRecordTable() {
    auto* form = new Form1(*this);
    QMdiSubWindow* w = m_mdi->addSubWindow(form);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setObjectName(QStringLiteral("Form1Window"));
    w->setWindowTitle(m_state.currentDatabasePath + QStringLiteral(" - (Tabella record)"));
    w->setWindowIcon(toolbarIcon(QStringLiteral("tabella")));
    m_form1 = form;
    m_form1Window = w;
    w->showMaximized();
}

kit::ui::FileDialogOptions MDIForm1::fileDialog(const QString& title, const QString& filter) const {
    kit::ui::FileDialogOptions options;
    options.title = title;
    options.filter = filter;
    options.initialPath = m_state.lastDialogPath;
    return options;
}

void MDIForm1::mnuFileNuovo() {
    if (m_state.editorOpen)
        return;
    std::optional<QString> chosen =
        m_ws.saveFileName(fileDialog(QStringLiteral("Nuovo"), kNewFilter));
    if (!chosen || chosen->isEmpty())
        return;
    QString path = *chosen;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".mdb");
    m_state.lastDialogPath = path;

    const QString exists = QStringLiteral("Un database con il nome '") +
                           QFileInfo(path).fileName() +
                           QStringLiteral("' esiste gia. Utilizzare un'altro nome.");
    if (QFileInfo::exists(path)) {
        m_ws.message(exists, kit::ui::Icon::Exclamation);
        return;
    }

    kit::Result<std::unique_ptr<Ledger>> created = [&] {
        kit::ui::BusyPointer busy(m_ws);
        return createLedger(path, ledgerEngineKey(engineKey()));
    }();
    if (!created) {
        if (created.error().code == kit::Error::Code::Exists)
            m_ws.message(exists, kit::ui::Icon::Exclamation);
        else
            m_ws.message(QStringLiteral("Impossibile creare il database '") + path +
                             QStringLiteral("'.\n") + created.error().message,
                         kit::ui::Icon::Exclamation);
        return;
    }

    kit::ui::BusyPointer busy(m_ws);
    if (m_state.databaseOpen || m_state.ledger)
        closeDatabase();
    m_state.currentDatabasePath = path;
    m_state.ledger = std::move(created).value();
    m_state.databaseOpen = true;
    m_state.currentRecordNumber = 0;
    FileZeroDati();
    kit::SalvaFileRecente(m_settings, m_state.currentDatabasePath);
    LeggiFileRecenti();
    showRecordTable();
    selectGlobalPeriod();
    action("mnuFileAggiungiPassword")->setVisible(true);
    action("mnuFileCambiaPassword")->setVisible(false);
}

void MDIForm1::mnuFileApri() {
    if (m_state.editorOpen)
        return;
    std::optional<QString> chosen =
        m_ws.openFileName(fileDialog(QStringLiteral("Apri"), kOpenFilter));
    if (!chosen || chosen->isEmpty())
        return;
    if (m_state.databaseOpen)
        closeDatabase();
    m_state.currentDatabasePath = *chosen;
    m_state.lastDialogPath = *chosen;
    ApriFile();
}

// The wait window is drawn from the moment the file is chosen until its records are read and
// checked, so that opening a large ledger never leaves the frame blank.
void MDIForm1::ApriFile() {
    if (m_state.databaseOpen || m_state.ledger)
        closeDatabase();
    const QString path = m_state.currentDatabasePath;
    Attesa* wait = attesa();
    wait->setText(Attesa::kControllo);
    wait->showInFront();

    kit::Result<std::unique_ptr<Ledger>> opened = [&] {
        kit::ui::BusyPointer busy(m_ws);
        return openLedger(path, ledgerEngineKey(engineKey()));
    }();
    if (!opened) {
        closeAttesa();
        m_ws.message(refusedFileMessage(path), kit::ui::Icon::Exclamation);
        fileChiuso();
        return;
    }
    m_state.ledger = std::move(opened).value();
    m_statusBar2->setText(7, QString::number(m_state.recordCount()));
    show();

    m_state.loginPassed = false;
    if (!finishOpen()) {
        fileChiuso();
        return;
    }
    showLoginItems();

    kit::ui::BusyPointer busy(m_ws);
    if (m_state.recordCount() == 0) {
        FileZeroDati();
        m_state.currentRecordNumber = 0;
    } else {
        fileConDati();
        m_state.currentRecordNumber = 1;
        (void)m_state.ledger->generale->moveFirst();
    }
    showRecordNumber();
    m_state.databaseOpen = true;
    kit::SalvaFileRecente(m_settings, m_state.currentDatabasePath);
    LeggiFileRecenti();
    showRecordTable();

    if (!ControllaDate()) {
        fileChiuso();
        return;
    }
    selectGlobalPeriod();
    mnuVisualizzaGenerale();
}

// The writes an open may need (the tables of newer versions, the lookup indexes) happen only
// once the file has been accepted, all in one transaction.
bool MDIForm1::finishOpen() {
    Ledger& ledger = *m_state.ledger;
    const bool upgrade = needsUpgrade(ledger);
    kit::Status done = ledger.db->transaction([&]() -> kit::Status {
        if (upgrade) {
            if (kit::Status s = CreaTabella(ledger); !s)
                return s;
        }
        return ensureIndexes(ledger);
    });
    if (!done) {
        ledger.refreshAll();
        closeAttesa();
        m_ws.message(refusedFileMessage(m_state.currentDatabasePath) + QStringLiteral("\n") +
                         done.error().message,
                     kit::ui::Icon::Exclamation);
        return false;
    }
    return true;
}

// Reading the records into memory is the long part of an open: the check of the month keys
// reads them, and the bar follows the reading.
bool MDIForm1::ControllaDate() {
    if (!m_state.ledger)
        return false;
    kit::ui::BusyPointer busy(m_ws);
    Attesa* wait = attesa();
    wait->setText(Attesa::kControllo);
    wait->showInFront();
    kit::Status s = spesario::ControllaDate(*m_state.ledger,
                                            [wait](int percent) { wait->setProgress(percent); });
    closeAttesa();
    if (s)
        return true;
    if (m_state.ledger->records.loaded()) {
        m_ws.message(s.error().message, kit::ui::Icon::Exclamation);
        return true;
    }
    m_ws.message(refusedFileMessage(m_state.currentDatabasePath) + QStringLiteral("\n") +
                     s.error().message,
                 kit::ui::Icon::Exclamation);
    return false;
}

void MDIForm1::mnuFileChiudi() {
    if (closeEditorFirst())
        fileChiuso();
}

} // namespace spesario
