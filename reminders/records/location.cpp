#include "records/location.h"

#include "records/schema.h"

#include "db/filecopy.h"
#include "settings/settingsstore.h"

#include <QDir>
#include <QFileInfo>

namespace scadella {

namespace {
const QString kSettings = QStringLiteral("Settings");
const QString kDatabaseKey = QStringLiteral("Database");
} // namespace

DatabaseLocation prepareDatabase(kit::SettingsStore& settings, const QString& dataFolder,
                                 const QString& templatePath) {
    const QString chosen = settings.value(kSettings, kDatabaseKey);
    if (!chosen.isEmpty())
        return {chosen, {}};

    const QString path = QDir(dataFolder).absoluteFilePath(kDatabaseFileName);
    if (!QFileInfo::exists(path)) {
        if (!QDir().mkpath(dataFolder))
            return {path, kit::Error{kit::Error::Code::Io,
                                     QStringLiteral("Impossibile creare la cartella \"%1\".")
                                         .arg(QDir::toNativeSeparators(dataFolder))}};
        const kit::Status copied = kit::db::copyToNewFile(templatePath, path);
        // A database that appeared meanwhile is as good as the copy.
        if (!copied && copied.error().code != kit::Error::Code::Exists)
            return {path, copied};
    }
    settings.setValue(kSettings, kDatabaseKey, path);
    return {path, {}};
}

QString engineKey(const kit::SettingsStore& settings) {
    // A setting only so that it can change without a new build; the user never sees it.
    const QString key = settings.value(kSettings, QStringLiteral("ChiaveMotore"));
    return key.isEmpty() ? kDefaultReminderKey : key;
}

} // namespace scadella
