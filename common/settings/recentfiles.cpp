/*
 * Reads and writes the recent-file list as the numbered keys RecentFile1, RecentFile2 and so on in
 * one settings section. Reading orders the keys by their number and skips empty entries. Saving
 * rewrites the whole section with the current path first and then syncs it to disk.
 */
#include "settings/recentfiles.h"

#include "settings/settingsstore.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace kit {

namespace {

const QString section = QStringLiteral("SettingKey");
const QString keyPrefix = QStringLiteral("RecentFile");
constexpr int maxEntries = 5;

QString recentKey(int number) {
    return keyPrefix + QString::number(number);
}

} // namespace

QStringList LeggiFileRecenti(const SettingsStore& store) {
    // Without a first entry the list reads as empty, whatever the higher-numbered keys hold.
    if (store.value(section, recentKey(1)).isEmpty())
        return {};
    // The store lists keys alphabetically; the list's order is the number after the prefix.
    std::vector<std::pair<int, QString>> numbered;
    for (const QString& key : store.keys(section)) {
        if (!key.startsWith(keyPrefix))
            continue;
        bool ok = false;
        const int number = key.mid(keyPrefix.size()).toInt(&ok);
        // Keys such as "RecentFileX" or "RecentFile0" are skipped.
        if (ok && number >= 1)
            numbered.emplace_back(number, key);
    }
    // The pairs sort by number first, so RecentFile2 comes before RecentFile10, although it comes
    // after it alphabetically.
    std::sort(numbered.begin(), numbered.end());
    QStringList paths;
    for (const auto& [number, key] : numbered) {
        const QString path = store.value(section, key);
        if (path.isEmpty())
            continue;
        paths.append(path);
        if (paths.size() == maxEntries)
            break;
    }
    return paths;
}

bool SalvaFileRecente(SettingsStore& store, const QString& currentDatabasePath) {
    if (currentDatabasePath.isEmpty())
        return true;
    QStringList retained;
    for (int i = 1; i <= maxEntries; ++i) {
        const QString path = store.value(section, recentKey(i));
        // Only slots 1 to 5 are read, and the current path is dropped here so it ends up in the
        // list just once.
        if (!path.isEmpty() && path != currentDatabasePath)
            retained.append(path);
    }
    // Clearing the section also drops stale higher-numbered keys before the list is rewritten.
    store.removeSection(section);
    store.setValue(section, recentKey(1), currentDatabasePath);
    // The bound i + 2 <= maxEntries keeps at most four older paths, in slots 2 to 5, so a fifth
    // older path is lost.
    for (int i = 0; i < retained.size() && i + 2 <= maxEntries; ++i)
        store.setValue(section, recentKey(i + 2), retained.at(i));
    return store.sync();
}

} // namespace kit
