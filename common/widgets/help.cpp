/*
 * Supports a program's "?" menu. It takes the maker's addresses from the settings, falling back to
 * the program's defaults whenever a setting fails the checks. It looks for the manual beside the
 * program or in a share folder. It opens the manual in the desktop's browser, or else in a
 * QTextBrowser window of its own. HelpCommands connects the named menu actions to these functions
 * and shows the about box, either modally or as a single modeless box tracked through a QPointer.
 */
#include "widgets/help.h"

#include "settings/settingsstore.h"
#include "ui/windowservice.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace kit::widgets {

namespace {

// The text is trimmed and parsed in strict mode. A blank text, another scheme, or an address that
// ui::isAllowedAddress rejects all give the default, so an http site setting falls back too.
QUrl checked(const QString& text, const QString& scheme, const QUrl& fallback) {
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!text.trimmed().isEmpty() && url.scheme() == scheme && ui::isAllowedAddress(url))
        return url;
    return fallback;
}

// A plain reader for the manual, for desktops where nothing opens a web page.
void showViewer(const QString& manual, QWidget* owner) {
    auto* viewer = new QDialog(owner, Qt::Window);
    viewer->setObjectName(QStringLiteral("frmGuida"));
    // The dialog belongs to owner and deletes itself on close, so nothing here holds a pointer to
    // it.
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->setWindowTitle(QStringLiteral("Guida in linea"));
    auto* layout = new QVBoxLayout(viewer);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* browser = new QTextBrowser(viewer);
    browser->setObjectName(QStringLiteral("Browser"));
    // Links clicked in the viewer are not handed to QDesktopServices.
    browser->setOpenExternalLinks(false);
    browser->setSource(QUrl::fromLocalFile(manual));
    layout->addWidget(browser);
    viewer->resize(820, 640);
    viewer->show();
}

} // namespace

MakerAddresses readMakerAddresses(const SettingsStore& settings, const MakerAddresses& defaults) {
    const QString section = QStringLiteral("Settings");
    return {checked(settings.value(section, QStringLiteral("SitoWeb")), QStringLiteral("https"),
                    defaults.site),
            checked(settings.value(section, QStringLiteral("PostaElettronica")),
                    QStringLiteral("mailto"), defaults.mail)};
}

QString findManual(const QString& program, const QString& programFolder) {
    const QDir folder(programFolder);
    // Program rubrica run from /opt/x/bin tries /opt/x/bin/help/rubrica/index.html, then
    // /opt/x/share/rubrica/help/index.html; the first that exists wins.
    const QString candidates[] = {
        folder.filePath(QStringLiteral("help/%1/index.html").arg(program)),
        folder.filePath(QStringLiteral("../share/%1/help/index.html").arg(program)),
    };
    for (const QString& path : candidates) {
        if (QFileInfo(path).isFile())
            return QFileInfo(path).canonicalFilePath();
    }
    return {};
}

void openManual(ui::WindowService& ws, const QString& manual, QWidget* owner) {
    if (manual.isEmpty()) {
        ws.message(QStringLiteral("Impossibile trovare la guida in linea."), ui::Icon::Exclamation);
        return;
    }
    // When the desktop takes no local address, the manual opens in the viewer instead.
    if (!ws.openAddress(QUrl::fromLocalFile(manual)))
        showViewer(manual, owner);
}

HelpCommands::HelpCommands(QWidget& owner, ui::WindowService& ws, const SettingsStore& settings,
                           const std::function<QAction*(const QString&)>& item, HelpMenu menu)
    : QObject(&owner), m_owner(owner), m_ws(ws), m_settings(settings), m_menu(std::move(menu)) {
    const std::pair<const QString&, void (HelpCommands::*)()> commands[] = {
        {m_menu.manualItem, &HelpCommands::showManual},
        {m_menu.siteItem, &HelpCommands::openSite},
        {m_menu.mailItem, &HelpCommands::openMail},
        {m_menu.aboutItem, &HelpCommands::showAbout},
    };
    for (const auto& [name, command] : commands) {
        // An empty item name, as aboutItem has by default, or a name that item cannot find leaves
        // that command unconnected.
        if (QAction* a = name.isEmpty() ? nullptr : item(name))
            connect(a, &QAction::triggered, this, command);
    }
}

MakerAddresses HelpCommands::addresses() const {
    return readMakerAddresses(m_settings, m_menu.maker);
}

void HelpCommands::showManual() {
    openManual(m_ws, findManual(m_menu.program, m_menu.programFolder), &m_owner);
}

void HelpCommands::openSite() {
    (void)m_ws.openAddress(addresses().site);
}

void HelpCommands::openMail() {
    (void)m_ws.openAddress(addresses().mail);
}

void HelpCommands::showAbout() {
    // m_about is a QPointer that turns null once the modeless box deletes itself on close, so a
    // closed box is built anew.
    if (m_about) {
        m_about->raise();
        m_about->activateWindow();
        return;
    }
    // This works on a copy, so the addresses read now, with any setting applied, reach the box
    // without changing m_menu.
    ProgramIdentity identity = m_menu.identity;
    const MakerAddresses maker = addresses();
    identity.site = maker.site;
    identity.mail = maker.mail;
    // The box may outlive this call, so its links reach the service through the commands.
    const auto open = [this](const QUrl& url) { (void)m_ws.openAddress(url); };
    if (m_menu.modalAbout) {
        // The modal box lives on the stack only for execModal, and m_about is left untouched.
        Dialog3 about(&m_owner, identity, open);
        m_ws.execModal(about);
        return;
    }
    m_about = new Dialog3(&m_owner, identity, open);
    m_about->setAttribute(Qt::WA_DeleteOnClose);
    m_about->show();
}

} // namespace kit::widgets
