#pragma once

#include "records/recordstore.h"
#include "records/schema.h"

#include "core/result.h"
#include "db/database.h"

#include <QString>

#include <functional>
#include <memory>

namespace spesario {

// An open ledger file and one cursor on each of its tables, named after the tables. The cursors
// are declared after the database so that they close first.
struct Ledger {
    std::unique_ptr<kit::db::Database> db;
    std::unique_ptr<kit::db::Table> generale;
    std::unique_ptr<kit::db::Table> categorie;
    std::unique_ptr<kit::db::Table> articoli;
    std::unique_ptr<kit::db::Table> date;
    std::unique_ptr<kit::db::Table> scadella;
    std::unique_ptr<kit::db::Table> lista; // null in an older file until CreaTabella
    std::unique_ptr<kit::db::Table> appunti;
    std::unique_ptr<kit::db::Table> anni;
    std::unique_ptr<kit::db::Table> rate;
    std::unique_ptr<kit::db::Table> trimestre; // null in an older file until CreaTabella
    std::unique_ptr<kit::db::Table> semestre;  // null in an older file until CreaTabella
    std::unique_ptr<kit::db::Table> login;     // null in an older file until CreaTabella
    // The records of TabellaGenerale in memory: not loaded after openLedger (loadRecords), empty
    // and loaded for a new file. The record API keeps it equal to the file.
    RecordStore records;
    QString path;

    // The cursor of a table by its name; nullptr for an unknown or unopened table.
    kit::db::Table* table(const QString& name) const;
    // Re-reads every open cursor, after writes that went around them or were rolled back.
    void refreshAll();
};

// Creates a new ledger file with its twelve tables and indexes, open exclusively. An existing
// file is never touched (Code::Exists); on any other failure the new file is removed again.
kit::Result<std::unique_ptr<Ledger>> createLedger(const QString& path,
                                                  const kit::db::EngineKey& key);

// Opens a ledger file exclusively. A file that cannot be opened, lacks one of the core tables or
// has a table whose fields differ from the schema fails with the cause as message (the database
// layer's, or the table's) and is left unchanged.
// The later tables are opened when present; nothing is added (see needsUpgrade). With
// options.scannedTable set to TabellaGenerale, the open leaves that table's damage check to the
// caller, which reads the table in full at once and treats a failed read as a damaged file.
kit::Result<std::unique_ptr<Ledger>> openLedger(const QString& path, const kit::db::EngineKey& key,
                                                const kit::db::OpenOptions& options = {});

// True when one of the later tables is missing.
bool needsUpgrade(const Ledger& ledger);

// Adds the missing later tables and fills the quarter and semester keys from all records, in one
// transaction, then opens their cursors.
kit::Status CreaTabella(Ledger& ledger);

// Reads the records into ledger.records with one scan of the file. progress receives 0..100,
// only when the percentage changes; it may be empty. A damage check still running beside the
// reading (see openLedgerAndRecords) is waited for, and a damaged file fails with its verdict.
kit::Status loadRecords(Ledger& ledger, const std::function<void(int percent)>& progress = {});

// How a program opens a ledger to work on it: openLedger, with the file's damage check running
// beside the reading of the records (loadRecords), so that a large file is read once in the time
// of one read. Any failure refuses the file, which is left unchanged.
kit::Result<std::unique_ptr<Ledger>>
openLedgerAndRecords(const QString& path, const kit::db::EngineKey& key,
                     const std::function<void(int percent)>& progress = {});

// Deletes month keys that do not start with two numeric characters and adds the month keys of
// all records that are missing, in one transaction. The records come from ledger.records, which
// is loaded first when it is not (with progress as loadRecords reports it).
kit::Status ControllaDate(Ledger& ledger, const std::function<void(int percent)>& progress = {});

// Creates the indexes the record lookups and the key clean-up rely on, when missing.
kit::Status ensureIndexes(Ledger& ledger);

} // namespace spesario
