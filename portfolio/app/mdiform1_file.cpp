#include "mdiform1.h"

#include "edita.h"
#include "frmmain.h"

#include "portfolio/records/portfoliofile.h"
#include "portfolio/records/schema.h"
#include "ui/attesa.h"
#include "ui/windowservice.h"
#include "widgets/toolbaricons.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace quotella {

// The new file is made before the old one closes, so a file that cannot be made leaves the
// open one as it was.
kit::Status MDIForm1::createFile(const QString& path, const QString& engineKey) {
    kit::Result<std::unique_ptr<Portfolio>> created =
        createPortfolio(path, portfolioEngineKey(engineKey));
    if (!created)
        return created.error();
    closeDatabase();
    m_state.portfolio = std::move(created).value();
    return {};
}

// The wait window is drawn from the moment the file is chosen until its operations are read. A
// file whose operations cannot be read is refused like any other unusable file, before anything
// is written to it.
kit::Status MDIForm1::openFile(const QString& path, const QString& engineKey) {
    closeDatabase();
    Attesa* wait = attesa();
    wait->setText(Attesa::kControllo);
    wait->showInFront(Attesa::Drawing::WhenSlow);
    kit::Result<std::unique_ptr<Portfolio>> opened = openPortfolioAndOperations(
        path, portfolioEngineKey(engineKey), [wait](int percent) { wait->setProgress(percent); });
    closeAttesa();
    if (!opened)
        return opened.error();
    m_state.portfolio = std::move(opened).value();
    show();
    return {};
}

// An older file gains its newer tables once it has been accepted, in one transaction.
bool MDIForm1::upgradeOpened() {
    Portfolio& portfolio = *m_state.portfolio;
    if (!needsUpgrade(portfolio))
        return true;
    const kit::Status done = [&] {
        kit::ui::BusyPointer busy(m_ws);
        return CreaTabella(portfolio);
    }();
    if (!done) {
        m_ws.message(kit::widgets::FileCommands::refusedMessage(m_state.currentDatabasePath,
                                                                QStringLiteral("Quotella")) +
                         QLatin1Char('\n') + done.error().message,
                     kit::ui::Icon::Exclamation);
        return false;
    }
    return true;
}

// The user password comes with the login windows; until then every file is let in.
bool MDIForm1::login() {
    m_state.loginPassed = true;
    showLoginItems();
    return true;
}

void MDIForm1::showCreated() {
    kit::ui::BusyPointer busy(m_ws);
    fileZeroDati();
    showRecordNumber();
    showRecordCount();
    showRecordTable();
    action("mnuFileAggiungiPassword")->setVisible(true);
    action("mnuFileCambiaPassword")->setVisible(false);
}

void MDIForm1::showOpened() {
    kit::Status first;
    {
        kit::ui::BusyPointer busy(m_ws);
        showRecordTable();
        if (m_state.operationCount() == 0) {
            fileZeroDati();
        } else {
            fileConDati();
            m_state.currentRecordNumber = 1;
            first = m_state.portfolio->acquisti->moveFirst();
        }
        showRecordNumber();
        showRecordCount();
    }
    if (!kit::ui::succeeded(m_ws, first))
        return;
    openTodayValues();
    mnuViewGenerale();
}

bool MDIForm1::closeFile() {
    return m_files->mnuFileChiudi();
}

// Closes the file and its windows; the state is the caller's to set.
void MDIForm1::closeDatabase() {
    if (m_frmMain) {
        // The record table's unload saves its settings; then its window goes.
        m_frmMain->unload();
        if (QMdiSubWindow* w = m_frmMainWindow)
            w->close();
    }
    m_frmMain = nullptr;
    m_frmMainWindow = nullptr;
    m_state.portfolio.reset();
    m_state.databaseOpen = false;
}

void MDIForm1::showRecordTable() {
    auto* form = new frmMain(*this);
    QMdiSubWindow* w = m_mdi->addSubWindow(form);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setObjectName(QStringLiteral("frmMainWindow"));
    w->setWindowTitle(m_state.currentDatabasePath);
    w->setWindowIcon(kit::widgets::toolbarIcon(QStringLiteral("quotella")));
    m_frmMain = form;
    m_frmMainWindow = w;
    w->showMaximized();
}

} // namespace quotella
