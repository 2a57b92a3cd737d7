/*
 * Provides the program's identity, its start-up info and the maker of its maximised main frame.
 * The splash screen is created only when the runner calls the lambda.
 */
#include "startup.h"

#include "mdiform1.h"

namespace quotella {

kit::widgets::ProgramIdentity programIdentity() {
    kit::widgets::ProgramIdentity identity;
    identity.name = QStringLiteral("Quotella");
    // The version text comes from the QUOTELLA_VERSION macro.
    identity.version = QStringLiteral(QUOTELLA_VERSION);
    identity.picture = kit::widgets::programIcon(QStringLiteral("quotella"));
    identity.aboutName = QStringLiteral("DialInfo");
    return identity;
}

kit::widgets::ProgramInfo programInfo() {
    return {QStringLiteral("Quotella"), QStringLiteral("quotella"),
            [] { return std::make_unique<kit::widgets::frmSplash>(programIdentity()); }};
}

std::unique_ptr<QWidget> makeFrame(kit::ui::WindowService& ws, kit::SettingsStore& settings,
                                   const QString& startPath) {
    // Builds an MDIForm1 with the given start path and shows it maximised.
    return kit::widgets::maximisedFrame<MDIForm1>(ws, settings, startPath);
}

} // namespace quotella
