#include "mdiform1.h"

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
    if (!guard.tryAcquire()) {
        windows.message(title + QStringLiteral(" è gia in funzione."),
                        kit::ui::Icon::Information);
        return 1;
    }

    kit::SettingsStore settings(title);
    spesario::MDIForm1 frame(windows, settings);
    frame.showMaximized();
    frame.load();
    return app.exec();
}
