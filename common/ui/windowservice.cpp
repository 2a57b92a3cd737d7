/*
 * Small helpers that sit on the WindowService interface. One decides which addresses may be
 * opened. The others turn a failed Status, a cancelled printer set-up or a settings file that
 * could not be written into a message to the user.
 */
#include "ui/windowservice.h"

#include "settings/settingsstore.h"

namespace kit::ui {

bool isAllowedAddress(const QUrl& url) {
    if (!url.isValid())
        return false;
    // Lower-casing the scheme lets "HTTPS:" pass like "https:". Any scheme not named below, http
    // among them, is refused.
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    if (scheme == QLatin1String("file"))
        return !url.path().isEmpty();
    return false;
}

bool succeeded(WindowService& ws, const Status& status) {
    // A failed status is always shown with the exclamation icon and no choice of buttons.
    if (!status)
        ws.message(status.error().message, Icon::Exclamation);
    return status.ok();
}

void printerSetupThenPrint(WindowService& ws, const std::function<void()>& print) {
    if (ws.printerSetup())
        print();
}

void reportSettingsNotSaved(WindowService& ws, const SettingsStore& settings) {
    ws.message(QStringLiteral("Impossibile salvare le impostazioni in \"") + settings.fileName() +
                   QStringLiteral("\"."),
               Icon::Exclamation);
}

bool syncSettings(WindowService& ws, SettingsStore& settings) {
    // On failure the user is told which file could not be written, and false lets the caller stop.
    if (settings.sync())
        return true;
    reportSettingsNotSaved(ws, settings);
    return false;
}

} // namespace kit::ui
