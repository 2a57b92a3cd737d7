/*
 * Supplies the program's name, version and icon for the splash and about box, and builds the
 * maximised main frame that opens the start file.
 */
#include "startup.h"

#include "mdiform1.h"

namespace spesario {

kit::widgets::ProgramIdentity programIdentity() {
    kit::widgets::ProgramIdentity identity;
    identity.name = QStringLiteral("Spesario");
    // The version comes from the SPESARIO_VERSION macro.
    identity.version = QStringLiteral(SPESARIO_VERSION);
    identity.picture = kit::widgets::programIcon(QStringLiteral("spesario"));
    return identity;
}

kit::widgets::ProgramInfo programInfo() {
    // The factory builds a new splash from programIdentity each time it is called.
    return {QStringLiteral("Spesario"), QStringLiteral("spesario"),
            [] { return std::make_unique<kit::widgets::frmSplash>(programIdentity()); }};
}

std::unique_ptr<QWidget> makeFrame(kit::ui::WindowService& ws, kit::SettingsStore& settings,
                                   const QString& startPath) {
    return kit::widgets::maximisedFrame<MDIForm1>(ws, settings, startPath);
}

} // namespace spesario
