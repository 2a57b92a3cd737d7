#pragma once

#include "records/ledgerfile.h"
#include "records/records.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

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

// A record as the editor would store it, bypassing the box checks.
NormalisedRecord record(const QString& data, const QString& categoria = QStringLiteral("Casa"));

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

class LedgerTest : public ::testing::Test {
protected:
    void SetUp() override;
    QString path() const { return m_dir.filePath(QStringLiteral("conti.db")); }
    QString dirPath(const QString& name) const { return m_dir.filePath(name); }
    std::int64_t add(const QString& data, const QString& categoria = QStringLiteral("Casa"));

    QTemporaryDir m_dir;
    std::unique_ptr<Ledger> ledger;
};

} // namespace spesario::testing
