#pragma once

#include "records/ledgerfile.h"
#include "records/records.h"
#include "records/recordstore.h"

#include "core/currency.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>

// The ledger files of the tests: made, filled, read back and inspected in one way for every test
// of the ledger, from its records to its windows.
namespace spesario::testing {

inline kit::db::EngineKey testKey() {
    return ledgerEngineKey(kDefaultLedgerKey);
}

// The non-Null texts of one field of a table, in table order.
QStringList column(const Ledger& ledger, const QString& table, const QString& field);

// Runs SQL of the test's own (triggers that make writes fail, inspection of the schema).
void exec(const Ledger& ledger, const QString& sql);
// One text per row: its columns joined by blanks.
QStringList query(const Ledger& ledger, const QString& sql);

// Whole and hundredths, as typed: amount(12, 50) is 12,50.
kit::Currency amount(std::int64_t units, std::int64_t cents = 0);

// A record as the editor would store it, bypassing the box checks.
NormalisedRecord record(const QString& data, const QString& categoria = QStringLiteral("Casa"));

// A record as typed in the editor's boxes; stored the way the editor stores it, on 15/08/2005.
struct TypedRecord {
    const char* data;
    const char* categoria;
    const char* articolo;
    const char* descrizione;
    const char* entrate;
    const char* uscite;
};
std::int64_t addTyped(Ledger& ledger, const TypedRecord& typed);
// A new ledger file holding the typed records, closed again.
void makeLedgerFile(const QString& path, std::initializer_list<TypedRecord> records = {});

// A record stored exactly as given, around the record API: Null fields and texts the editor
// never writes. The in-memory copy does not see it; loadedRecords() reads it again.
std::int64_t addStored(Ledger& ledger, const RecordFields& fields);
void removeStored(Ledger& ledger, std::int64_t rowId);
const RecordStore& loadedRecords(Ledger& ledger);

// Writes an older ledger: only the core tables, TabellaGenerale holding the given Data values
// (a null QString stores Null), plus TabellaTrimestre with the given keys when hasQuarters.
void writeOlderLedger(const QString& path, const QStringList& dates, bool hasQuarters = false,
                      const QStringList& quarters = {});

// What a closed ledger file holds, table by table and row by row, as the program reads it; "no
// file" or the refusal when it cannot be opened.
QStringList contents(const QString& path);
// The same rows read with a plain connection, without the key check; a hot journal beside the
// file would be applied by SQLite unchecked.
QStringList rawContents(const QString& path);
// PRAGMA integrity_check of a closed file, read with a plain connection.
QString integrity(const QString& path);

// A new ledger file in a temporary folder, open.
class LedgerTest : public ::testing::Test {
protected:
    void SetUp() override;
    QString path() const { return m_dir.filePath(QStringLiteral("conti.db")); }
    QString dirPath(const QString& name) const { return m_dir.filePath(name); }
    // Through the record API, as the editor stores it.
    std::int64_t add(const QString& data, const QString& categoria = QStringLiteral("Casa"));
    // Around it, exactly as given.
    std::int64_t add(const RecordFields& fields) { return addStored(*ledger, fields); }
    void remove(std::int64_t rowId) { removeStored(*ledger, rowId); }
    const RecordStore& records() { return loadedRecords(*ledger); }

    QTemporaryDir m_dir;
    std::unique_ptr<Ledger> ledger;
};

} // namespace spesario::testing
