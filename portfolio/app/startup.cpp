#include "startup.h"

#include "mdiform1.h"

namespace quotella {

kit::widgets::ProgramInfo programInfo() {
    return {QStringLiteral("Quotella"), QStringLiteral("quotella")};
}

std::unique_ptr<QWidget> makeFrame(kit::ui::WindowService& ws, kit::SettingsStore& settings) {
    auto frame = std::make_unique<MDIForm1>(ws, settings);
    frame->showMaximized();
    frame->load();
    return frame;
}

} // namespace quotella
