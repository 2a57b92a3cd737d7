#pragma once

#include "portfolio/records/operationstore.h"
#include "portfolio/records/schema.h"

#include "core/result.h"
#include "db/database.h"

#include <QString>

#include <functional>
#include <memory>

namespace quotella {

// An open portfolio file and one cursor on each of its tables. The cursors are declared after
// the database so that they close first.
struct Portfolio {
    std::unique_ptr<kit::db::Database> db;
    std::unique_ptr<kit::db::Table> acquisti;
    std::unique_ptr<kit::db::Table> odierno;
    std::unique_ptr<kit::db::Table> archivio;
    std::unique_ptr<kit::db::Table> anni;  // null in an older file until CreaTabella
    std::unique_ptr<kit::db::Table> login; // null in an older file until CreaTabella
    // The operations in memory: not loaded after openPortfolio (loadOperations), empty and
    // loaded for a new file. The operation API keeps it equal to the file.
    OperationStore operations;
    QString path;

    // The cursor of a table by its name; nullptr for an unknown or unopened table.
    kit::db::Table* table(const QString& name) const;
    // Re-reads every open cursor, after writes that went around them or were rolled back.
    void refreshAll();
};

// Creates a new portfolio file with its five tables, open exclusively. An existing file is never
// touched (Code::Exists).
kit::Result<std::unique_ptr<Portfolio>> createPortfolio(const QString& path,
                                                        const kit::db::EngineKey& key);

// Opens a portfolio file exclusively. A file that cannot be opened, lacks one of the three core
// tables or has a table whose fields differ from the schema fails with the cause as message
// and is left unchanged. The later tables are opened when present; nothing is added (see
// needsUpgrade).
kit::Result<std::unique_ptr<Portfolio>> openPortfolio(const QString& path,
                                                      const kit::db::EngineKey& key,
                                                      const kit::db::OpenOptions& options = {});

// Reads the operations into portfolio.operations with one scan of the file; progress receives
// 0..100 when the percentage changes. A damage check still running beside the reading is waited
// for, and a damaged file fails with its verdict.
kit::Status loadOperations(Portfolio& portfolio,
                           const std::function<void(int percent)>& progress = {});

// How the program opens a portfolio to work on it: openPortfolio with the file's damage check
// running beside the reading of the operations. Any failure refuses the file, which is left
// unchanged.
kit::Result<std::unique_ptr<Portfolio>>
openPortfolioAndOperations(const QString& path, const kit::db::EngineKey& key,
                           const std::function<void(int percent)>& progress = {});

// True when TabellaAnni or TabellaLogin is missing.
bool needsUpgrade(const Portfolio& portfolio);

// Adds the missing later tables and fills TabellaAnni with the two-digit year of every
// operation's Data, each once, in one transaction; then opens their cursors.
kit::Status CreaTabella(Portfolio& portfolio);

} // namespace quotella
