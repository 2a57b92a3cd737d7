#pragma once

#include <QString>
#include <QUrl>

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

} // namespace kit::widgets
