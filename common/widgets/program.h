#pragma once

#include <QString>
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
    QString name;  // "spesario": the single-instance lock
    // The splash window, shown while the frame is made and loaded; may be empty.
    std::function<std::unique_ptr<QWidget>()> splash = {};
};

// Makes the program's frame, shows it and loads it (settings, states, the automatic opening).
using FrameFactory = std::function<std::unique_ptr<QWidget>(ui::WindowService&, SettingsStore&)>;

// The application's names, Italian texts and locale. The display name stays unset, so that
// window titles are exactly the programs' own.
void setUpApplication(QApplication& app, const ProgramInfo& info);

// The frame of the program, unless another copy runs for this user: then the user is told and
// nothing is returned.
std::unique_ptr<QWidget> startProgram(const ProgramInfo& info, ui::WindowService& ws,
                                      SettingsStore& settings, ui::SingleInstanceGuard& guard,
                                      const FrameFactory& makeFrame);

// The whole start of a program from main(): the application, the single copy, the settings,
// the window service and the frame; returns the exit code.
int runProgram(int argc, char** argv, const ProgramInfo& info, const FrameFactory& makeFrame);

// A file program's frame, shown maximised and loaded: what its FrameFactory makes.
template <class Frame>
std::unique_ptr<QWidget> maximisedFrame(ui::WindowService& ws, SettingsStore& settings) {
    auto frame = std::make_unique<Frame>(ws, settings);
    frame->showMaximized();
    frame->load();
    return frame;
}

} // namespace kit::widgets
