#pragma once

#include "widgets/identity.h"
#include "widgets/program.h"

#include <memory>

class QWidget;

namespace spesario {

kit::widgets::ProgramInfo programInfo();
// The name, version, notice and picture of the splash and the about box.
kit::widgets::ProgramIdentity programIdentity();

// The frame, shown maximised and loaded, with the file named on the command line open.
std::unique_ptr<QWidget> makeFrame(kit::ui::WindowService& ws, kit::SettingsStore& settings,
                                   const QString& startPath);

} // namespace spesario
