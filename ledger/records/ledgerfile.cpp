/*
 * Opens, creates and upgrades a ledger file and keeps a Ledger's table cursors in step with it.
 * One table of slots pairs each table name with the Ledger member that holds its cursor, so
 * opening, looking up, refreshing and resetting cursors all loop over it. createLedger builds
 * every table and index in the creation step before opening all cursors. openLedger requires the
 * core tables and opens the later ones that exist, and CreaTabella adds the rest and fills their
 * keys. The records are read into memory separately by loadRecords, which ControllaDate also calls
 * when they are not loaded yet.
 */
#include "records/ledgerfile.h"

#include "records/keytables.h"
#include "records/periodkeys.h"

#include "core/numbers.h"
#include "db/tablehelpers.h"

#include <QSet>

#include <utility>

namespace spesario {

using kit::Error;
using kit::Status;
using kit::db::Database;
using kit::db::Table;

namespace {

using Cursor = std::unique_ptr<Table> Ledger::*;

// Pairs a table name with a pointer to the Ledger member holding its cursor, so ledger.*cursor
// reaches the cursor of that table.
struct CursorSlot {
    const QString& table;
    Cursor cursor;
};

const std::vector<CursorSlot>& cursorSlots() {
    // Built once on first use and searched linearly. A name missing from it is unknown to
    // Ledger::table and is never opened by openCursors.
    static const std::vector<CursorSlot> all{
        {tables::TabellaGenerale, &Ledger::generale},
        {tables::TabellaCategorie, &Ledger::categorie},
        {tables::TabellaArticoli, &Ledger::articoli},
        {tables::TabellaDate, &Ledger::date},
        {tables::TabellaScadella, &Ledger::scadella},
        {tables::TabellaLista, &Ledger::lista},
        {tables::TabellaAppunti, &Ledger::appunti},
        {tables::TabellaAnni, &Ledger::anni},
        {tables::TabellaRate, &Ledger::rate},
        {tables::TabellaTrimestre, &Ledger::trimestre},
        {tables::TabellaSemestre, &Ledger::semestre},
        {tables::TabellaLogin, &Ledger::login},
    };
    return all;
}

// Opens the cursors of the named tables that are not open yet.
Status openCursors(Ledger& ledger, const QStringList& names) {
    // A cursor already open is left as it is, so a second call with the same names changes
    // nothing. The loop stops at the first table that fails, which leaves the tables before it
    // open and those after it closed.
    for (const CursorSlot& slot : cursorSlots()) {
        if (!names.contains(slot.table) || ledger.*slot.cursor)
            continue;
        auto table = kit::db::openCheckedTable(*ledger.db, *ledgerTable(slot.table));
        if (!table)
            return table.error();
        ledger.*slot.cursor = std::move(table).value();
    }
    return {};
}

// Adds the quarter and semester keys of every record that are not in their tables yet.
Status fillQuarterAndSemesterKeys(Ledger& ledger) {
    // Precondition: the trimestre and semestre cursors are open; CreaTabella opens the missing
    // cursors before calling this.
    Database& db = *ledger.db;
    QSet<QString> quarters;
    QSet<QString> semesters;
    // The stored keys are read first, so only absent ones are added and a key shared by many
    // records is added once.
    Status s = db.scan(tables::TabellaTrimestre, {QStringLiteral("Trimestre")},
                       [&](const kit::db::RowView& row) {
                           quarters.insert(row.text(0));
                           return true;
                       });
    if (s)
        s = db.scan(tables::TabellaSemestre, {QStringLiteral("Semestre")},
                    [&](const kit::db::RowView& row) {
                        semesters.insert(row.text(0));
                        return true;
                    });
    if (!s)
        return s;

    // A record whose Data gives no key would reuse the previous record's key, which is already
    // there: such records add nothing, so they are simply passed over.
    QStringList newQuarters;
    QStringList newSemesters;
    // New keys are written only after the scan ends, in order of first appearance. For example,
    // months 01, 02 and 03 of year 05 all give "1 tri 05", which is added once.
    s = detail::forEachPeriod(ledger, [&](const QString& mm, const QString& yy) {
        const QString quarter = quarterKey(mm, yy);
        if (!quarter.isEmpty() && !quarters.contains(quarter)) {
            quarters.insert(quarter);
            newQuarters << quarter;
        }
        const QString semester = semesterKey(mm, yy);
        if (!semester.isEmpty() && !semesters.contains(semester)) {
            semesters.insert(semester);
            newSemesters << semester;
        }
    });
    if (!s)
        return s;

    for (const QString& key : std::as_const(newQuarters)) {
        ledger.trimestre->addNew();
        if (s = ledger.trimestre->setField(QStringLiteral("Trimestre"), key); s)
            s = ledger.trimestre->update();
        if (!s)
            return s;
    }
    for (const QString& key : std::as_const(newSemesters)) {
        ledger.semestre->addNew();
        if (s = ledger.semestre->setField(QStringLiteral("Semestre"), key); s)
            s = ledger.semestre->update();
        if (!s)
            return s;
    }
    return {};
}

} // namespace

// Exact name match over the slots; a known table whose cursor is not open also gives nullptr.
Table* Ledger::table(const QString& name) const {
    for (const CursorSlot& slot : cursorSlots()) {
        if (slot.table == name)
            return (this->*slot.cursor).get();
    }
    return nullptr;
}

void Ledger::refreshAll() {
    for (const CursorSlot& slot : cursorSlots()) {
        if (Table* t = (this->*slot.cursor).get())
            t->refresh();
    }
}

kit::Result<std::unique_ptr<Ledger>> createLedger(const QString& path,
                                                  const kit::db::EngineKey& key) {
    // The file takes its name only with all its tables, so a New cut short leaves nothing.
    auto created = Database::create(path, key, [](Database& db) {
        return db.transaction([&]() -> Status {
            for (const kit::db::TableDef& def : ledgerTables()) {
                if (Status made = db.createTable(def); !made)
                    return made;
            }
            return detail::createIndexes(db);
        });
    });
    if (!created)
        return created.error();

    auto ledger = std::make_unique<Ledger>();
    ledger->db = std::move(created).value();
    ledger->path = path;
    // A new file has no records to read, so the store is marked loaded and empty.
    ledger->records.setEmpty();
    QStringList all;
    for (const kit::db::TableDef& def : ledgerTables())
        all << def.name;
    Status s = openCursors(*ledger, all);
    if (!s) {
        // The ledger is released before the file is removed, so its cursors and database are
        // closed first.
        ledger.reset();
        kit::db::removeCreatedFile(path);
        return s.error();
    }
    return ledger;
}

kit::Result<std::unique_ptr<Ledger>> openLedger(const QString& path, const kit::db::EngineKey& key,
                                                const kit::db::OpenOptions& options) {
    auto opened = Database::open(path, key, options);
    if (!opened)
        return opened.error();

    auto ledger = std::make_unique<Ledger>();
    ledger->db = std::move(opened).value();
    ledger->path = path;
    // On any failure here the partly built ledger is destroyed with whatever cursors it opened,
    // and the error is returned.
    if (Status s = kit::db::requireTables(*ledger->db, coreTableNames()); !s)
        return s.error();
    if (Status s = openCursors(*ledger, coreTableNames()); !s)
        return s.error();

    QStringList present;
    // Only later tables that exist are tried; absent ones keep a null cursor, which needsUpgrade
    // reports.
    for (const QString& name : laterTableNames()) {
        if (ledger->db->hasTable(name))
            present << name;
    }
    // A later table that exists but cannot be opened is left to CreaTabella, which reports it;
    // one with other fields is refused like a core table.
    if (Status s = openCursors(*ledger, present); !s && s.error().code == Error::Code::NotADatabase)
        return s.error();
    return ledger;
}

bool needsUpgrade(const Ledger& ledger) {
    // A later table that exists but failed to open in openLedger also leaves its cursor null, so
    // it counts here as well.
    return !ledger.lista || !ledger.trimestre || !ledger.semestre || !ledger.login;
}

Status CreaTabella(Ledger& ledger) {
    // A table counts as missing when its cursor is not open. The table may be absent, or it may
    // exist but have failed to open; the second kind is only opened below, not created again.
    QStringList missing;
    for (const QString& name : laterTableNames()) {
        if (!ledger.table(name))
            missing << name;
    }
    if (missing.isEmpty())
        return {};

    // Creating, opening and key filling share one transaction, so a failure in any step leaves the
    // file without the new tables.
    Status s = ledger.db->transaction([&]() -> Status {
        for (const QString& name : std::as_const(missing)) {
            if (!ledger.db->hasTable(name)) {
                if (Status made = ledger.db->createTable(*ledgerTable(name)); !made)
                    return made;
            }
        }
        if (Status opened = openCursors(ledger, missing); !opened)
            return opened;
        return fillQuarterAndSemesterKeys(ledger);
    });
    if (!s) {
        // The tables added inside the failed transaction are gone again: so are their cursors.
        for (const QString& name : std::as_const(missing)) {
            for (const CursorSlot& slot : cursorSlots()) {
                if (slot.table == name)
                    (ledger.*slot.cursor).reset();
            }
        }
    }
    return s;
}

Status loadRecords(Ledger& ledger, const std::function<void(int)>& progress) {
    const Status read = ledger.records.load(
        *ledger.db, ledger.generale ? ledger.generale->recordCount() : 0, progress);
    // A read that failed on a damaged page says less than the check does.
    if (Status checked = ledger.db->checked(); !checked)
        return checked;
    return read;
}

kit::Result<std::unique_ptr<Ledger>>
openLedgerAndRecords(const QString& path, const kit::db::EngineKey& key,
                     const std::function<void(int)>& progress) {
    kit::db::OpenOptions options;
    // The damage check starts beside the load, and loadRecords waits for it, so either failure
    // refuses the file.
    options.checkWhileReading = true;
    auto opened = openLedger(path, key, options);
    if (!opened)
        return opened.error();
    if (Status s = loadRecords(*opened.value(), progress); !s)
        return s.error();
    return opened;
}

Status ControllaDate(Ledger& ledger, const std::function<void(int percent)>& progress) {
    // Remembered so that the final 100 is sent only when no load here has reported it.
    const bool loadedHere = !ledger.records.loaded();
    if (loadedHere) {
        if (Status loaded = loadRecords(ledger, progress); !loaded)
            return loaded;
    }
    Database& db = *ledger.db;
    Status s = db.transaction([&]() -> Status {
        // Month keys must begin with two numeric characters; Null rows go as well.
        std::vector<std::int64_t> damaged;
        QSet<QString> months;
        Status read = db.scan(tables::TabellaDate, {QStringLiteral("LDate")},
                              [&](const kit::db::RowView& row) {
                                  const QString key = row.text(0);
                                  if (row.isNull(0) || !kit::isNumeric(key.left(2)))
                                      damaged.push_back(row.rowId());
                                  else
                                      months.insert(key);
                                  return true;
                              });
        if (!read)
            return read;
        // Damaged rows are deleted only after the scan has finished, each found again by its row
        // id.
        for (std::int64_t rowId : damaged) {
            Status gone = ledger.date->moveToRowId(rowId);
            if (gone)
                gone = ledger.date->deleteCurrent();
            if (!gone)
                return gone;
        }
        if (!damaged.empty()) {
            if (Status moved = ledger.date->moveFirst(); !moved)
                return moved;
        }

        // One text per distinct Data, in table order: the keys go in as a scan of the records
        // would add them. A Data without a key would reuse the previous one, which is there.
        const RecordStore& records = ledger.records;
        for (TextId data : records.distinctDataInTableOrder()) {
            // For example, Data "15/08/2005" gives month key "08/05". Inserting each key into
            // months as it is added keeps two Data texts of the same month from adding it twice.
            const std::optional<PeriodKeys> keys = periodKeys(records.dataTexts().text(data));
            if (!keys || months.contains(keys->month))
                continue;
            months.insert(keys->month);
            ledger.date->addNew();
            Status added = ledger.date->setField(QStringLiteral("LDate"), keys->month);
            if (added)
                added = ledger.date->update();
            if (!added)
                return added;
        }
        return {};
    });
    if (s)
        (void)ledger.date->moveFirst();
    if (progress && !loadedHere) // the load has reported its 100 already
        progress(100);
    return s;
}

Status ensureIndexes(Ledger& ledger) {
    // Run in its own transaction, so a failure while creating indexes rolls back the ones made
    // before it.
    return ledger.db->transaction([&] { return detail::createIndexes(*ledger.db); });
}

} // namespace spesario
