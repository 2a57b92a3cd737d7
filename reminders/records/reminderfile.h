#pragma once

#include "records/schema.h"

#include "core/result.h"
#include "db/database.h"

#include <QDate>
#include <QString>

#include <memory>

namespace scadella {

// The reminder database and the four cursors that stay open on it for the whole run. The
// cursors are declared after the database so that they close first.
struct ReminderDb {
    std::unique_ptr<kit::db::Database> db;
    std::unique_ptr<kit::db::Table> deadlineSet; // Generale
    std::unique_ptr<kit::db::Table> noteSet;     // Appunti
    std::unique_ptr<kit::db::Table> calendarSet; // Calendario; null until CreaTabella
    std::unique_ptr<kit::db::Table> loginSet;    // TabellaLogin; null until CreaTabella
    QString path;
};

// Makes the empty database supplied with the program: Generale and Appunti, nothing else. An
// existing file is never touched (Code::Exists).
kit::Status createTemplate(const QString& path, const kit::db::EngineKey& key);

// Opens the reminder database exclusively. A file that cannot be opened, lacks Generale or
// Appunti, or has a table whose fields differ from the schema fails with the cause and is left
// unchanged. Calendario and TabellaLogin are opened when present; nothing is added here.
kit::Result<std::unique_ptr<ReminderDb>> openReminderDb(const QString& path,
                                                        const kit::db::EngineKey& key);

// True when Calendario or TabellaLogin is missing.
bool needsTables(const ReminderDb& reminders);

// Adds whichever of Calendario and TabellaLogin is missing, in one transaction, and opens their
// cursors. A database that has both is left untouched.
kit::Status CreaTabella(ReminderDb& reminders);

// Gives every note whose Data is not a date today's date, in one transaction; the count of
// notes repaired is returned. The note cursor is left on the first note.
kit::Result<int> ControlloErrori(ReminderDb& reminders, const QDate& today);

} // namespace scadella
