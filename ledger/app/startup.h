#pragma once

#include <memory>

namespace kit {
class SettingsStore;
namespace ui {
class SingleInstanceGuard;
class WindowService;
} // namespace ui
} // namespace kit

namespace spesario {

class MDIForm1;

// Shows the frame, maximised and loaded, unless another copy of the program runs for this
// user: then the user is told and nothing is returned.
std::unique_ptr<MDIForm1> startSpesario(kit::ui::WindowService& ws, kit::SettingsStore& settings,
                                        kit::ui::SingleInstanceGuard& guard);

} // namespace spesario
