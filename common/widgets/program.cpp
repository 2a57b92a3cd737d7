#include "widgets/program.h"

#include "settings/settingsstore.h"
#include "ui/italian.h"
#include "ui/qtwindowservice.h"
#include "ui/singleinstance.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QWidget>

namespace kit::widgets {

namespace {

// The splash stays on top of everything while the frame loads; a question or a window that
// the loading shows (a message, the results of the first calculation) would be hidden under
// it, so the first dialog to appear closes it.
class SplashCloser : public QObject {
public:
    explicit SplashCloser(QWidget* splash) : QObject(splash), m_splash(splash) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && qobject_cast<QDialog*>(watched) && m_splash) {
            qApp->removeEventFilter(this);
            m_splash->close();
        }
        return false;
    }

private:
    QPointer<QWidget> m_splash;
};

} // namespace

QIcon programIcon(const QString& name) {
    const QString path = QStringLiteral(":/icons/%1.svg").arg(name);
    return QFile::exists(path) ? QIcon(path) : QIcon();
}

QString commandLinePath(const QStringList& arguments) {
    if (arguments.size() < 2 || arguments[1].isEmpty())
        return {};
    return QFileInfo(arguments[1]).absoluteFilePath();
}

void setUpApplication(QApplication& app, const ProgramInfo& info) {
    // Windows without a title of their own show the program's; no display name is set, since
    // Qt would add it to every title.
    QApplication::setApplicationName(info.title);
    // The desktop matches the running program to its installed entry by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.contabilita.") + info.name);
    QApplication::setWindowIcon(programIcon(info.name));
    ui::installItalian(app);
}

std::unique_ptr<QWidget> startProgram(const ProgramInfo& info, ui::WindowService& ws,
                                      SettingsStore& settings, ui::SingleInstanceGuard& guard,
                                      const FrameFactory& makeFrame, const QString& startPath) {
    if (!guard.tryAcquire()) {
        ws.message(info.title + QStringLiteral(" è gia in funzione."), ui::Icon::Information);
        return nullptr;
    }
    std::unique_ptr<QWidget> splash = info.splash ? info.splash() : nullptr;
    if (splash) {
        new SplashCloser(splash.get());
        splash->show();
        // Drawn now: the frame is made and loaded before the event loop runs.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    return makeFrame(ws, settings, startPath);
}

int runProgram(int argc, char** argv, const ProgramInfo& info, const FrameFactory& makeFrame) {
    QApplication app(argc, argv);
    setUpApplication(app, info);
    ui::QtWindowService windows(info.title);
    ui::SingleInstanceGuard guard(info.name);
    SettingsStore settings(info.title);
    std::unique_ptr<QWidget> frame = startProgram(info, windows, settings, guard, makeFrame,
                                                  commandLinePath(QApplication::arguments()));
    if (!frame)
        return 1;
    return app.exec();
}

} // namespace kit::widgets
