/*
 * Supplies the program's name and identity, finds where its files lie at run time, and builds the
 * main window. The window is handed back only after its database has loaded.
 */
#include "startup.h"

#include "autostart.h"

#include "records/schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace scadella {

kit::widgets::ProgramInfo programInfo() {
    return {QStringLiteral("Scadella"), QStringLiteral("scadella")};
}

kit::widgets::ProgramIdentity programIdentity() {
    kit::widgets::ProgramIdentity identity;
    identity.name = QStringLiteral("Scadella");
    identity.version = QStringLiteral(SCADELLA_VERSION);
    identity.picture = kit::widgets::programIcon(QStringLiteral("scadella"));
    return identity;
}

// The supplied database lies beside the program in the build, and in the shared data of the
// installation.
Places installedPlaces() {
    const QDir programFolder(QCoreApplication::applicationDirPath());
    QString supplied = programFolder.filePath(kDatabaseFileName);
    // When no database sits beside the program file, the installed path is used as it is, and
    // cleanPath folds its "..".
    if (!QFileInfo::exists(supplied))
        supplied = programFolder.filePath(QStringLiteral("../share/scadella/") + kDatabaseFileName);
    return {QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
            QDir::cleanPath(supplied), AutostartEntry::defaultFolder(),
            QCoreApplication::applicationFilePath()};
}

std::unique_ptr<QWidget> makeForm1(kit::ui::WindowService& ws, kit::SettingsStore& settings,
                                   const Places& places) {
    auto form = std::make_unique<Form1>(ws, settings, places);
    // On a failed load the window is destroyed with its pointer and null is returned; start runs
    // only after the window is shown.
    if (!form->load())
        return nullptr;
    form->showMaximized();
    form->start();
    return form;
}

} // namespace scadella
