#include "startup.h"

#include "mdiform1.h"

namespace spesario {

kit::widgets::ProgramInfo programInfo() {
    return {QStringLiteral("Spesario"), QStringLiteral("spesario")};
}

std::unique_ptr<QWidget> makeFrame(kit::ui::WindowService& ws, kit::SettingsStore& settings) {
    auto frame = std::make_unique<MDIForm1>(ws, settings);
    frame->showMaximized();
    frame->load();
    return frame;
}

} // namespace spesario
