/*
 * Starts the Qt application named Spesario with Italian installed, builds the window service, the
 * single-instance guard and the settings store, and hands them to startSpesario. A null frame ends
 * the program with exit code 1; otherwise the event loop runs.
 */
#include "mdiform1.h"
#include "startup.h"

#include "settings/settingsstore.h"
#include "ui/italian.h"
#include "ui/qtwindowservice.h"
#include "ui/singleinstance.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString title = QStringLiteral("Spesario");
    QApplication::setApplicationName(title);
    QApplication::setApplicationDisplayName(title);
    QApplication::setOrganizationName(title);
    kit::ui::installItalian(app);

    kit::ui::QtWindowService windows(title);
    kit::ui::SingleInstanceGuard guard(QStringLiteral("spesario"));
    kit::SettingsStore settings(title);
    std::unique_ptr<spesario::MDIForm1> frame = spesario::startSpesario(windows, settings, guard);
    if (!frame)
        return 1;
    return app.exec();
}
