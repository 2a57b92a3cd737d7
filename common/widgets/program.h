#pragma once

#include <QIcon>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class QApplication;

namespace kit {
class SettingsStore;
namespace ui {
class SingleInstanceGuard;
class WindowService;
} // namespace ui
} // namespace kit

namespace kit::widgets {

struct ProgramInfo {
    QString title; // "Spesario": window and message titles, the settings store, the application
    QString name;  // "spesario": the single-instance lock, the icon, the desktop entry
    // The splash window, shown while the frame is made and loaded; may be empty.
    std::function<std::unique_ptr<QWidget>()> splash = {};
};

// Makes the program's frame, shows it and loads it (settings, states, the automatic opening).
// startPath is the file named on the command line, empty when none was: a program that works on
// files it chooses opens it in place of the last file.
using FrameFactory = std::function<std::unique_ptr<QWidget>(ui::WindowService&, SettingsStore&,
                                                            const QString& startPath)>;

// The program's own icon, compiled into it as :/icons/<name>.svg; null when it is missing.
QIcon programIcon(const QString& name);

// The file named on the command line (the first argument after the program's), made absolute;
// empty when there is none.
QString commandLinePath(const QStringList& arguments);

// The application's names, icon, Italian texts and locale. The display name stays unset, so that
// window titles are exactly the programs' own.
void setUpApplication(QApplication& app, const ProgramInfo& info);

// The frame of the program, unless another copy runs for this user: then the user is told and
// nothing is returned.
std::unique_ptr<QWidget> startProgram(const ProgramInfo& info, ui::WindowService& ws,
                                      SettingsStore& settings, ui::SingleInstanceGuard& guard,
                                      const FrameFactory& makeFrame, const QString& startPath = {});

// The whole start of a program from main(): the application, the single copy, the settings,
// the window service and the frame with the file named on the command line; returns the exit
// code.
int runProgram(int argc, char** argv, const ProgramInfo& info, const FrameFactory& makeFrame);

// A file program's frame, shown maximised and loaded: what its FrameFactory makes.
template <class Frame>
std::unique_ptr<QWidget> maximisedFrame(ui::WindowService& ws, SettingsStore& settings,
                                        const QString& startPath) {
    auto frame = std::make_unique<Frame>(ws, settings);
    frame->showMaximized();
    frame->load(startPath);
    return frame;
}

} // namespace kit::widgets
