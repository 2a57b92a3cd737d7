/*
 * Gives each test a fresh ledger file in a temporary folder, and lets the test write or delete
 * rows directly through the general table's cursor. SetUp must succeed before add, remove or
 * records can use m_ledger. records() reloads the record store from the file on each call, so it
 * sees the rows that add wrote.
 */
#include "ledgerfixture.h"

#include "records/schema.h"

namespace spesario::test {

kit::Currency amount(std::int64_t units, std::int64_t cents) {
    // A hundredth is taken as 100 raw units, so amount(12, 50) gives 12 × Scale + 5000 raw.
    return kit::Currency::fromRaw(units * kit::Currency::Scale + cents * 100);
}

void LedgerTest::SetUp() {
    ASSERT_TRUE(m_dir.isValid());
    auto created = createLedger(m_dir.filePath(QStringLiteral("prova.mdb")),
                                ledgerEngineKey(kDefaultLedgerKey));
    ASSERT_TRUE(created.ok()) << created.error().message.toStdString();
    m_ledger = std::move(created).value();
}

std::int64_t LedgerTest::add(const StoredRecord& record) {
    kit::db::Table& t = *m_ledger->generale;
    t.addNew();
    const auto set = [&](const char* field, const kit::db::FieldValue& value) {
        EXPECT_TRUE(t.setField(QString::fromLatin1(field), value).ok()) << field;
    };
    const auto text = [](const std::optional<QString>& v) {
        // A Null optional reaches the table as an empty FieldValue, so the column is stored as
        // Null rather than blank.
        return v ? kit::db::FieldValue(*v) : kit::db::FieldValue();
    };
    const auto money = [](const std::optional<kit::Currency>& v) {
        return v ? kit::db::FieldValue(*v) : kit::db::FieldValue();
    };
    set("Categoria", text(record.categoria));
    set("Articolo", text(record.articolo));
    set("Descrizione", text(record.descrizione));
    set("Entrate", money(record.entrate));
    set("Uscite", money(record.uscite));
    set("Data", text(record.data));
    const kit::Status written = t.update();
    EXPECT_TRUE(written.ok()) << written.error().message.toStdString();
    return t.currentRowId();
}

const RecordStore& LedgerTest::records() {
    const kit::Status loaded = loadRecords(*m_ledger);
    EXPECT_TRUE(loaded.ok()) << loaded.error().message.toStdString();
    return m_ledger->records;
}

void LedgerTest::remove(std::int64_t rowId) {
    kit::db::Table& t = *m_ledger->generale;
    ASSERT_TRUE(t.moveToRowId(rowId).ok());
    ASSERT_TRUE(t.deleteCurrent().ok());
}

} // namespace spesario::test
