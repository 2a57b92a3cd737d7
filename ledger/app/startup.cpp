#include "startup.h"

#include "mdiform1.h"

#include "ui/singleinstance.h"
#include "ui/windowservice.h"

namespace spesario {

std::unique_ptr<MDIForm1> startSpesario(kit::ui::WindowService& ws, kit::SettingsStore& settings,
                                        kit::ui::SingleInstanceGuard& guard) {
    if (!guard.tryAcquire()) {
        ws.message(ws.applicationTitle() + QStringLiteral(" è gia in funzione."),
                   kit::ui::Icon::Information);
        return nullptr;
    }
    auto frame = std::make_unique<MDIForm1>(ws, settings);
    frame->showMaximized();
    frame->load();
    return frame;
}

} // namespace spesario
