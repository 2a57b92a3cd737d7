#include "mdiform1.h"

#include "edita.h"
#include "frmmain.h"

#include "db/userpassword.h"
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
        kit::ui::BusyPointer busy(windows());
        return CreaTabella(portfolio);
    }();
    if (!done) {
        windows().message(kit::widgets::FileCommands::refusedMessage(m_state.currentDatabasePath,
                                                                     QStringLiteral("Quotella")) +
                              QLatin1Char('\n') + done.error().message,
                          kit::ui::Icon::Exclamation);
        return false;
    }
    return true;
}

kit::Result<kit::db::Table*> MDIForm1::loginTable() const {
    if (!m_state.portfolio)
        return static_cast<kit::db::Table*>(nullptr);
    return kit::db::openedLoginTable(*m_state.portfolio->db, m_state.portfolio->login.get());
}

void MDIForm1::showCreated() {
    kit::ui::BusyPointer busy(windows());
    fileZeroDati();
    showRecordNumber();
    showRecordCount();
    showRecordTable();
    showPasswordItems(false);
}

void MDIForm1::showOpened() {
    kit::Status first;
    {
        kit::ui::BusyPointer busy(windows());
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
    if (!kit::ui::succeeded(windows(), first))
        return;
    openTodayValues(this);
    // The general calculation that follows reads the values just saved.
    m_state.todayValueChanged = false;
    calculate(1);
}

// The information windows read the file's last calculation: they go with it.
void MDIForm1::releaseFile() {
    closeInfoWindow();
    m_state.portfolio.reset();
}

void MDIForm1::showRecordTable() {
    showRecordList(new frmMain(*this), m_state.currentDatabasePath, QStringLiteral("frmMainWindow"),
                   QStringLiteral("quotella"));
}

} // namespace quotella
