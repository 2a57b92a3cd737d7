#pragma once

#include "core/result.h"

#include <QString>

namespace kit {
class SettingsStore;
}

namespace scadella {

// Where the program finds its database, and whether it could be put there.
struct DatabaseLocation {
    QString path;
    kit::Status status; // a failed first copy; the path is still the one to name
};

// The database's path. The setting "Database" holds it once the first start has put the
// database in place: then the file is only named, whatever became of it. Without the setting
// this is the first start: the empty database supplied with the program (templatePath) is copied
// into dataFolder, unless a database is there already, and the setting is written.
DatabaseLocation prepareDatabase(kit::SettingsStore& settings, const QString& dataFolder,
                                 const QString& templatePath);

// The engine key of the reminder database: the setting "ChiaveMotore", or the default.
QString engineKey(const kit::SettingsStore& settings);

} // namespace scadella
