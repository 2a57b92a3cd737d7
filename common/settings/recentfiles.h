#pragma once

#include <QString>
#include <QStringList>

namespace kit {

class SettingsStore;

// The paths of the "&Recente" menu, most recent first, at most five; empty while "RecentFile1"
// is empty or missing.
QStringList LeggiFileRecenti(const SettingsStore& store);

// Puts `currentDatabasePath` at the head of the list, dropping an equal entry (exact comparison)
// and the fifth older one. False when the list could not be written to the settings file.
[[nodiscard]] bool SalvaFileRecente(SettingsStore& store, const QString& currentDatabasePath);

} // namespace kit
