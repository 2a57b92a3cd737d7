#pragma once

#include "form1.h"

#include "widgets/identity.h"
#include "widgets/program.h"

#include <memory>

class QWidget;

namespace scadella {

kit::widgets::ProgramInfo programInfo();
// Scadella's name, version and picture, for its about box.
kit::widgets::ProgramIdentity programIdentity();

// The places of a running program: the per-user data folder, the empty database supplied with
// the program, the desktop's autostart folder and the program itself.
Places installedPlaces();

// The main window, loaded, shown maximised and started; null when the database cannot be used,
// which ends the program.
std::unique_ptr<QWidget> makeForm1(kit::ui::WindowService& ws, kit::SettingsStore& settings,
                                   const Places& places);

} // namespace scadella
