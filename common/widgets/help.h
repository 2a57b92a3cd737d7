#pragma once

#include "widgets/identity.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>

class QAction;
class QWidget;

namespace kit {
class SettingsStore;
namespace ui {
class WindowService;
}
} // namespace kit

namespace kit::widgets {

// The maker's addresses: fixed defaults of the program, which the settings "SitoWeb" and
// "PostaElettronica" of section "Settings" may replace. A setting that is not an https: (site)
// or mailto: (mail) address is ignored.
struct MakerAddresses {
    QUrl site;
    QUrl mail;
};
MakerAddresses readMakerAddresses(const SettingsStore& settings, const MakerAddresses& defaults);

// The program's manual: help/<program>/index.html beside the program (a build), else
// ../share/<program>/help/index.html from it (an installed program); empty when neither is
// there.
QString findManual(const QString& program, const QString& programFolder);

// Opens the manual in the desktop's browser; when none takes it, in a viewer window of ours,
// owned by owner. A manual that is missing is reported.
void openManual(ui::WindowService& ws, const QString& manual, QWidget* owner);

// What a program's "?" menu does and the names of its items.
struct HelpMenu {
    QString program;       // its manual is found by this name
    QString programFolder; // where the program runs from
    MakerAddresses maker;  // the program's own addresses, which the settings may replace
    ProgramIdentity identity;
    // A modal box, or a modeless one that is raised when asked for again.
    bool modalAbout = true;
    QString manualItem = QStringLiteral("mnuHelpSommario");
    QString siteItem = QStringLiteral("mnuHelpAggiornamenti");
    QString mailItem = QStringLiteral("mnuHelpSegnala");
    QString aboutItem;
};

// The commands of the "?" menu: the manual, the maker's site and mail, and the about box with
// the maker's addresses as they stand when it opens.
class HelpCommands : public QObject {
    Q_OBJECT
public:
    // Connects the items that `item` finds by name; the owner, the service and the settings
    // outlive the commands.
    HelpCommands(QWidget& owner, ui::WindowService& ws, const SettingsStore& settings,
                 const std::function<QAction*(const QString&)>& item, HelpMenu menu);

    MakerAddresses addresses() const;
    void showManual();
    void openSite();
    void openMail();
    void showAbout();
    // The modeless about box while it is open.
    Dialog3* aboutBox() const { return m_about; }

private:
    QWidget& m_owner;
    ui::WindowService& m_ws;
    const SettingsStore& m_settings;
    HelpMenu m_menu;
    QPointer<Dialog3> m_about;
};

} // namespace kit::widgets
