/*
 * Creates, opens and repairs the reminder database held in a ReminderDb. createTemplate writes a
 * new file that has only Generale and Appunti. openReminderDb opens an existing file, requires
 * those two tables and opens a cursor on each schema table it finds. CreaTabella then adds
 * whichever of Calendario and TabellaLogin is missing, and ControlloErrori rewrites note dates
 * that do not parse. Both work through the db and cursors that openReminderDb filled in, and
 * ControlloErrori dereferences noteSet without a check.
 */
#include "records/reminderfile.h"

#include "core/dates.h"
#include "db/schemacheck.h"

namespace scadella {

using kit::Status;
using kit::db::Database;
using kit::db::Table;

namespace {

// The tables every reminder file must have: createTemplate makes them and openReminderDb refuses a
// file that lacks one.
const QStringList& suppliedTables() {
    static const QStringList names{tables::Generale, tables::Appunti};
    return names;
}

// Tables the program adds after opening, so openReminderDb accepts a file that lacks them.
const QStringList& addedTables() {
    static const QStringList names{tables::Calendario, tables::TabellaLogin};
    return names;
}

// Opens the cursor of a table when the table exists and the cursor is not open yet.
Status openCursor(ReminderDb& reminders, const QString& name, std::unique_ptr<Table>& cursor) {
    // A cursor that is already open is kept, so a second call does nothing. A missing table is not
    // an error here: the cursor stays null, and needsTables relies on that.
    if (cursor || !reminders.db->hasTable(name))
        return {};
    // reminderTable is dereferenced unchecked, so name must be one of the four schema tables.
    auto table = kit::db::openCheckedTable(*reminders.db, *reminderTable(name));
    if (!table)
        return table.error();
    cursor = std::move(table).value();
    return {};
}

Status openAddedCursors(ReminderDb& reminders) {
    // The second cursor is tried only if the first one opened, so the first error is the one
    // returned.
    Status s = openCursor(reminders, tables::Calendario, reminders.calendarSet);
    if (s)
        s = openCursor(reminders, tables::TabellaLogin, reminders.loginSet);
    return s;
}

} // namespace

Status createTemplate(const QString& path, const kit::db::EngineKey& key) {
    // All supplied tables are made in one transaction. The first createTable that fails ends the
    // loop, and its status becomes the transaction's result.
    auto created = Database::create(path, key, [](Database& db) {
        return db.transaction([&]() -> Status {
            for (const QString& name : suppliedTables()) {
                if (Status made = db.createTable(*reminderTable(name)); !made)
                    return made;
            }
            return {};
        });
    });
    if (!created)
        return created.error();
    // The close status is the result, so a failed close is reported even after the tables were
    // made.
    return created.value()->close();
}

kit::Result<std::unique_ptr<ReminderDb>> openReminderDb(const QString& path,
                                                        const kit::db::EngineKey& key) {
    auto opened = Database::open(path, key);
    if (!opened)
        return opened.error();
    auto reminders = std::make_unique<ReminderDb>();
    reminders->db = std::move(opened).value();
    reminders->path = path;
    // Each step runs only while s holds success. On the first failure the partly filled ReminderDb
    // is dropped, and only the error is returned.
    Status s = kit::db::requireTables(*reminders->db, suppliedTables());
    if (s)
        s = openCursor(*reminders, tables::Generale, reminders->deadlineSet);
    if (s)
        s = openCursor(*reminders, tables::Appunti, reminders->noteSet);
    if (s)
        s = openAddedCursors(*reminders);
    if (!s)
        return s.error();
    return reminders;
}

bool needsTables(const ReminderDb& reminders) {
    // openReminderDb opens a cursor for every table that is present, so a null cursor here means
    // the table was absent at that point.
    return !reminders.calendarSet || !reminders.loginSet;
}

Status CreaTabella(ReminderDb& reminders) {
    if (!needsTables(reminders))
        return {};
    // Tables that already exist are skipped, so only the missing one is created when just one of
    // the two is absent.
    Status s = reminders.db->transaction([&]() -> Status {
        for (const QString& name : addedTables()) {
            if (reminders.db->hasTable(name))
                continue;
            if (Status made = reminders.db->createTable(*reminderTable(name)); !made)
                return made;
        }
        return openAddedCursors(reminders);
    });
    if (!s) {
        // Tables made inside the failed transaction are gone again, and so are their cursors.
        if (!reminders.db->hasTable(tables::Calendario))
            reminders.calendarSet.reset();
        if (!reminders.db->hasTable(tables::TabellaLogin))
            reminders.loginSet.reset();
    }
    return s;
}

kit::Result<int> ControlloErrori(ReminderDb& reminders, const QDate& today) {
    Table& notes = *reminders.noteSet;
    int repaired = 0;
    const QString todayText = kit::formatDate(today);
    // The counter is zeroed at the start of the body as well, so a body that runs more than once
    // does not add to an earlier count.
    Status s = reminders.db->transaction([&]() -> Status {
        repaired = 0;
        if (Status moved = notes.moveFirst(); !moved)
            return moved;
        while (!notes.eof()) {
            // Field 1 is Data, because Appunti stores Testo and then Data. A note holding
            // "31/02/2005" fails parseDate and gets todayText, which is in the same form that
            // formatDate writes and parseDate reads back.
            if (!kit::parseDate(notes.field(1).textOr())) {
                Status saved = notes.edit();
                if (saved)
                    saved = notes.setField(QStringLiteral("Data"), todayText);
                if (saved)
                    saved = notes.update();
                if (!saved)
                    return saved;
                ++repaired;
            }
            // moveNext runs after any update, so each note is visited once.
            if (Status moved = notes.moveNext(); !moved)
                return moved;
        }
        return {};
    });
    if (!s)
        return s.error();
    // After the loop the cursor is at eof. It is moved back to the first note only when there is
    // one, and the result of that move is ignored.
    if (notes.recordCount() > 0)
        (void)notes.moveFirst();
    return repaired;
}

} // namespace scadella
