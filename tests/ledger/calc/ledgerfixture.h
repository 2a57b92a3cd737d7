#pragma once

#include "records/ledgerfile.h"

#include "core/currency.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>

namespace spesario::test {

// A stored record with every field as it is written; nullopt stands for Null.
struct StoredRecord {
    std::optional<QString> data;
    std::optional<QString> categoria;
    std::optional<QString> articolo;
    std::optional<QString> descrizione;
    std::optional<kit::Currency> entrate;
    std::optional<kit::Currency> uscite;
};

// Whole and hundredths, as typed: amount(12, 50) is 12,50.
kit::Currency amount(std::int64_t units, std::int64_t cents = 0);

// A new ledger file in a temporary folder, written through its cursors as the editor would.
class LedgerTest : public ::testing::Test {
protected:
    void SetUp() override;

    // The rowid of the added record. Written around the record API (to store Null fields and
    // texts the editor never writes), so records() reads the copy again from the file.
    std::int64_t add(const StoredRecord& record);
    void remove(std::int64_t rowId);
    const RecordStore& records();

    QTemporaryDir m_dir;
    std::unique_ptr<Ledger> m_ledger;
};

} // namespace spesario::test
