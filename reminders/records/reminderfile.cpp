#include "records/reminderfile.h"

#include "core/dates.h"
#include "db/schemacheck.h"

namespace scadella {

using kit::Error;
using kit::Status;
using kit::db::Database;
using kit::db::Table;

namespace {

using Cursor = std::unique_ptr<Table> ReminderDb::*;

struct CursorSlot {
    const QString& table;
    Cursor cursor;
};

const std::vector<CursorSlot>& cursorSlots() {
    static const std::vector<CursorSlot> all{
        {tables::Generale, &ReminderDb::deadlineSet},
        {tables::Appunti, &ReminderDb::noteSet},
        {tables::Calendario, &ReminderDb::calendarSet},
        {tables::TabellaLogin, &ReminderDb::loginSet},
    };
    return all;
}

const QStringList& suppliedTables() {
    static const QStringList names{tables::Generale, tables::Appunti};
    return names;
}

const QStringList& addedTables() {
    static const QStringList names{tables::Calendario, tables::TabellaLogin};
    return names;
}

// Opens the cursors of the named tables that exist and are not open yet.
Status openCursors(ReminderDb& reminders, const QStringList& names) {
    for (const CursorSlot& slot : cursorSlots()) {
        if (!names.contains(slot.table) || reminders.*slot.cursor ||
            !reminders.db->hasTable(slot.table))
            continue;
        auto table = reminders.db->openTable(slot.table);
        if (!table)
            return table.error();
        if (Status s = kit::db::checkFields(**table, *reminderTable(slot.table)); !s)
            return s;
        reminders.*slot.cursor = std::move(table).value();
    }
    return {};
}

} // namespace

void ReminderDb::refreshAll() {
    for (const CursorSlot& slot : cursorSlots()) {
        if (Table* t = (this->*slot.cursor).get())
            t->refresh();
    }
}

Status createTemplate(const QString& path, const kit::db::EngineKey& key) {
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
    for (const QString& name : suppliedTables()) {
        if (!reminders->db->hasTable(name))
            return Error{Error::Code::NotADatabase,
                         QStringLiteral("Il file non contiene la tabella %1.").arg(name)};
    }
    if (Status s = openCursors(*reminders, suppliedTables() + addedTables()); !s)
        return s.error();
    return reminders;
}

bool needsTables(const ReminderDb& reminders) {
    return !reminders.calendarSet || !reminders.loginSet;
}

Status CreaTabella(ReminderDb& reminders) {
    if (!needsTables(reminders))
        return {};
    Status s = reminders.db->transaction([&]() -> Status {
        for (const QString& name : addedTables()) {
            if (reminders.db->hasTable(name))
                continue;
            if (Status made = reminders.db->createTable(*reminderTable(name)); !made)
                return made;
        }
        return openCursors(reminders, addedTables());
    });
    if (!s) {
        // Tables made inside the failed transaction are gone again, and so are their cursors.
        for (const CursorSlot& slot : cursorSlots()) {
            if (addedTables().contains(slot.table) && !reminders.db->hasTable(slot.table))
                (reminders.*slot.cursor).reset();
        }
    }
    return s;
}

kit::Result<int> ControlloErrori(ReminderDb& reminders, const QDate& today) {
    Table& notes = *reminders.noteSet;
    int repaired = 0;
    const QString todayText = kit::formatDate(today);
    Status s = reminders.db->transaction([&]() -> Status {
        repaired = 0;
        if (Status moved = notes.moveFirst(); !moved)
            return moved;
        while (!notes.eof()) {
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
            if (Status moved = notes.moveNext(); !moved)
                return moved;
        }
        return {};
    });
    if (!s)
        return s.error();
    if (notes.recordCount() > 0)
        (void)notes.moveFirst();
    return repaired;
}

} // namespace scadella
