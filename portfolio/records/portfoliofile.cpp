/*
 * Creates and opens portfolio database files and keeps a Portfolio that holds the database plus
 * one table cursor per known table. A static list pairs each table name with the Portfolio member
 * that owns its cursor, so opening, lookup, refresh and cleanup after a rollback all walk the same
 * list rather than naming members one by one. createPortfolio builds every table inside the
 * creation callback and then opens every cursor. openPortfolio requires the core tables and opens
 * later ones only when present. loadOperations reads the TabellaAcquisti cursor, so it needs an
 * opened portfolio, and CreaTabella adds missing later tables to one.
 */
#include "portfolio/records/portfoliofile.h"

#include "portfolio/records/sidetables.h"

#include "db/tablehelpers.h"

namespace quotella {

using kit::Error;
using kit::Status;
using kit::db::Database;
using kit::db::Table;

namespace {

using Cursor = std::unique_ptr<Table> Portfolio::*;

// Binds a table name to the pointer-to-member that owns its cursor in Portfolio; table is a
// reference, so it relies on the names in tables:: outliving every use of the list.
struct CursorSlot {
    const QString& table;
    Cursor cursor;
};

// Built once on first call, and each of the five Portfolio cursor members appears in it once; its
// order is the order in which cursors are opened and in which table() searches.
const std::vector<CursorSlot>& cursorSlots() {
    static const std::vector<CursorSlot> all{
        {tables::TabellaAcquisti, &Portfolio::acquisti},
        {tables::TabellaOdierno, &Portfolio::odierno},
        {tables::TabellaArchivio, &Portfolio::archivio},
        {tables::TabellaAnni, &Portfolio::anni},
        {tables::TabellaLogin, &Portfolio::login},
    };
    return all;
}

// Opens the cursors of the named tables that are not open yet.
Status openCursors(Portfolio& portfolio, const QStringList& names) {
    // Names outside the list are ignored and cursors already open are kept, so a second call with
    // the same names opens nothing.
    for (const CursorSlot& slot : cursorSlots()) {
        if (names.contains(slot.table) && !(portfolio.*slot.cursor)) {
            // Every slot name has a definition in portfolioTables, so portfolioTable returns
            // non-null here; the table is opened against that definition.
            auto table = kit::db::openCheckedTable(*portfolio.db, *portfolioTable(slot.table));
            // Stops at the first failure; cursors opened before it stay in the portfolio.
            if (!table)
                return table.error();
            portfolio.*slot.cursor = std::move(table).value();
        }
    }
    return {};
}

} // namespace

// Linear search over the slots; an unknown name and a known table whose cursor is still null both
// give nullptr.
Table* Portfolio::table(const QString& name) const {
    for (const CursorSlot& slot : cursorSlots()) {
        if (slot.table == name)
            return (this->*slot.cursor).get();
    }
    return nullptr;
}

void Portfolio::refreshAll() {
    for (const CursorSlot& slot : cursorSlots()) {
        // Null cursors are skipped, so later tables missing from an older file are left alone.
        if (Table* t = (this->*slot.cursor).get())
            t->refresh();
    }
}

kit::Result<std::unique_ptr<Portfolio>> createPortfolio(const QString& path,
                                                        const kit::db::EngineKey& key) {
    // The file takes its name only with all its tables, so a New cut short leaves nothing.
    auto created = Database::create(path, key, [](Database& db) {
        // All tables are made in one transaction, in portfolioTables order; the first failing
        // createTable ends the loop and its status is returned through the transaction.
        return db.transaction([&]() -> Status {
            for (const kit::db::TableDef& def : portfolioTables()) {
                if (Status made = db.createTable(def); !made)
                    return made;
            }
            return {};
        });
    });
    if (!created)
        return created.error();

    auto portfolio = std::make_unique<Portfolio>();
    portfolio->db = std::move(created).value();
    portfolio->path = path;
    // A new file has no operations, so the store is marked empty instead of being loaded.
    portfolio->operations.setEmpty();
    // On failure the portfolio is destroyed first, closing its cursors and database, and only then
    // is the new file removed.
    if (Status s = openCursors(*portfolio, coreTableNames() + laterTableNames()); !s) {
        portfolio.reset();
        kit::db::removeCreatedFile(path);
        return s.error();
    }
    return portfolio;
}

kit::Result<std::unique_ptr<Portfolio>> openPortfolio(const QString& path,
                                                      const kit::db::EngineKey& key,
                                                      const kit::db::OpenOptions& options) {
    auto opened = Database::open(path, key, options);
    if (!opened)
        return opened.error();

    auto portfolio = std::make_unique<Portfolio>();
    portfolio->db = std::move(opened).value();
    portfolio->path = path;
    // A missing core table fails before any cursor is opened.
    if (Status s = kit::db::requireTables(*portfolio->db, coreTableNames()); !s)
        return s.error();
    if (Status s = openCursors(*portfolio, coreTableNames()); !s)
        return s.error();
    // Only later tables actually in the file get cursors; the others stay null, which is what
    // needsUpgrade tests.
    QStringList present;
    for (const QString& name : laterTableNames()) {
        if (portfolio->db->hasTable(name))
            present << name;
    }
    if (Status s = openCursors(*portfolio, present); !s)
        return s.error();
    return portfolio;
}

Status loadOperations(Portfolio& portfolio, const std::function<void(int)>& progress) {
    const Status read =
        portfolio.operations.load(*portfolio.db, portfolio.acquisti->recordCount(), progress);
    // A read that failed on a damaged page says less than the check does.
    if (Status checked = portfolio.db->checked(); !checked)
        return checked;
    // With a clean check the read's own status is the result, success or failure.
    return read;
}

kit::Result<std::unique_ptr<Portfolio>>
openPortfolioAndOperations(const QString& path, const kit::db::EngineKey& key,
                           const std::function<void(int)>& progress) {
    kit::db::OpenOptions options;
    // This turns on the damage check that loadOperations later waits for through db->checked().
    options.checkWhileReading = true;
    auto opened = openPortfolio(path, key, options);
    if (!opened)
        return opened.error();
    if (Status s = loadOperations(*opened.value(), progress); !s)
        return s.error();
    return opened;
}

bool needsUpgrade(const Portfolio& portfolio) {
    // Either later cursor being null is enough; openPortfolio leaves a cursor null only when its
    // table is absent.
    return !portfolio.anni || !portfolio.login;
}

Status CreaTabella(Portfolio& portfolio) {
    // Only later tables without a cursor are created; when both are open the function succeeds and
    // writes nothing.
    QStringList missing;
    for (const QString& name : laterTableNames()) {
        if (!portfolio.table(name))
            missing << name;
    }
    if (missing.isEmpty())
        return {};
    Database& db = *portfolio.db;
    // Table creation, cursor opening and filling TabellaAnni share one transaction, so any failure
    // leaves the file without the new tables.
    const Status s = db.transaction([&]() -> Status {
        for (const QString& name : std::as_const(missing)) {
            if (Status made = db.createTable(*portfolioTable(name)); !made)
                return made;
        }
        if (Status opened = openCursors(portfolio, missing); !opened)
            return opened;
        // Rows with a null Data are skipped; a Data ending in "21" gives the key "21". Repeated
        // years in the list are harmless because addYearIfMissing skips keys already stored.
        QStringList years;
        Status read = db.scan(tables::TabellaAcquisti, {QStringLiteral("Data")},
                              [&](const kit::db::RowView& row) {
                                  if (!row.isNull(0))
                                      years << yearKey(row.text(0));
                                  return true;
                              });
        if (!read)
            return read;
        for (const QString& year : std::as_const(years)) {
            if (Status added = detail::addYearIfMissing(portfolio, year); !added)
                return added;
        }
        return {};
    });
    if (!s) {
        // The tables added inside the failed transaction are gone again: so are their cursors.
        for (const CursorSlot& slot : cursorSlots()) {
            if (missing.contains(slot.table))
                (portfolio.*slot.cursor).reset();
        }
    }
    return s;
}

} // namespace quotella
