#include "mdiform1.h"

#include "accessori.h"
#include "dialscadella.h"
#include "form1.h"

#include "db/userpassword.h"
#include "records/ledgerfile.h"
#include "records/schema.h"
#include "ui/attesa.h"
#include "ui/windowservice.h"
#include "widgets/toolbaricons.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace spesario {

// The new file is made before the old one closes, so a file that cannot be made leaves the
// open one as it was.
kit::Status MDIForm1::createFile(const QString& path, const QString& engineKey) {
    kit::Result<std::unique_ptr<Ledger>> created = createLedger(path, ledgerEngineKey(engineKey));
    if (!created)
        return created.error();
    closeDatabase();
    m_state.ledger = std::move(created).value();
    return {};
}

// The wait window is drawn from the moment the file is chosen until its records are read, so
// that opening a large ledger never leaves the frame blank. A file whose records cannot be read
// is refused like any other unusable file, before anything is written to it.
kit::Status MDIForm1::openFile(const QString& path, const QString& engineKey) {
    closeDatabase();
    Attesa* wait = attesa();
    wait->setText(Attesa::kControllo);
    wait->showInFront();
    kit::Result<std::unique_ptr<Ledger>> opened = openLedger(path, ledgerEngineKey(engineKey));
    kit::Status read =
        opened ? loadRecords(*opened.value(), [wait](int percent) { wait->setProgress(percent); })
               : kit::Status(opened.error());
    if (!read) {
        closeAttesa();
        return read;
    }
    m_state.ledger = std::move(opened).value();
    statusBar2()->setText(7, QString::number(m_state.recordCount()));
    show();
    return {};
}

// The writes an open may need (the tables of newer versions, the lookup indexes) happen only
// once the file has been accepted, all in one transaction.
bool MDIForm1::upgradeOpened() {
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
        windows().message(kit::widgets::FileCommands::refusedMessage(m_state.currentDatabasePath,
                                                                     QStringLiteral("Spesario")) +
                              QStringLiteral("\n") + done.error().message,
                          kit::ui::Icon::Exclamation);
        return false;
    }
    return true;
}

kit::Result<kit::db::Table*> MDIForm1::loginTable() const {
    if (!m_state.ledger)
        return static_cast<kit::db::Table*>(nullptr);
    return kit::db::openedLoginTable(*m_state.ledger->db, m_state.ledger->login.get());
}

void MDIForm1::showCreated() {
    kit::ui::BusyPointer busy(windows());
    m_state.currentRecordNumber = 0;
    FileZeroDati();
    showRecordTable();
    selectGlobalPeriod();
    action("mnuFileAggiungiPassword")->setVisible(true);
    action("mnuFileCambiaPassword")->setVisible(false);
}

void MDIForm1::showOpened() {
    kit::Status first;
    {
        kit::ui::BusyPointer busy(windows());
        if (m_state.recordCount() == 0) {
            FileZeroDati();
            m_state.currentRecordNumber = 0;
        } else {
            fileConDati();
            m_state.currentRecordNumber = 1;
            first = m_state.ledger->generale->moveFirst();
        }
        showRecordNumber();
        showRecordTable();
    }
    if (!kit::ui::succeeded(windows(), first))
        return;
    ControllaDate();
    selectGlobalPeriod();
    CaricaRate();
}

void MDIForm1::releaseFile() {
    // It keeps its column widths in the settings, which are written when the file goes.
    closeComparison();
    if (m_accessori)
        m_accessori->closeNotes(true);
    if (m_dialScadella)
        m_dialScadella->close();
    m_state.ledger.reset();
}

void MDIForm1::showRecordTable() {
    showRecordList(new Form1(*this),
                   m_state.currentDatabasePath + QStringLiteral(" - (Tabella record)"),
                   QStringLiteral("Form1Window"), QStringLiteral("tabella"));
}

// The month keys come from the records read at open; the wait window of the open goes on.
void MDIForm1::ControllaDate() {
    if (!m_state.ledger)
        return;
    kit::Status s = [&] {
        kit::ui::BusyPointer busy(windows());
        Attesa* wait = attesa();
        wait->setText(Attesa::kControllo);
        wait->showInFront();
        kit::Status checked = spesario::ControllaDate(
            *m_state.ledger, [wait](int percent) { wait->setProgress(percent); });
        closeAttesa();
        return checked;
    }();
    if (!s)
        windows().message(s.error().message, kit::ui::Icon::Exclamation);
}

} // namespace spesario
