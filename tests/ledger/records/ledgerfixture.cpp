/*
 * Helper functions for the ledger tests, plus the LedgerTest fixture. The fixture creates a new
 * ledger file in a temporary folder before each test. The read helpers go straight to the ledger's
 * database and report a failed status as a test failure instead of stopping. writeOlderLedger
 * builds a file with only the core tables, and optionally the quarter table, so that upgrade code
 * has something older to work on.
 */
#include "ledgerfixture.h"

namespace spesario::testing {

QStringList column(const Ledger& ledger, const QString& table, const QString& field) {
    QStringList values;
    // The callback returns true so that the scan goes on to the next row. Null values are skipped,
    // so the list can be shorter than the table.
    const kit::Status s = ledger.db->scan(table, {field}, [&](const kit::db::RowView& row) {
        if (!row.isNull(0))
            values << row.text(0);
        return true;
    });
    EXPECT_TRUE(s.ok()) << s.error().message.toStdString();
    return values;
}

void exec(const Ledger& ledger, const QString& sql) {
    const kit::Status s = ledger.db->execute(sql);
    EXPECT_TRUE(s.ok()) << s.error().message.toStdString();
}

QStringList query(const Ledger& ledger, const QString& sql) {
    QStringList values;
    auto q = ledger.db->query(sql);
    EXPECT_TRUE(q.ok()) << q.error().message.toStdString();
    // When the query fails, an empty list is returned after the failure has been recorded.
    if (!q)
        return values;
    // The loop stops at the end of the rows or at the first failing next() call. A read error
    // mid-way just shortens the list without failing the test.
    for (auto row = q.value().next(); row.ok() && *row; row = q.value().next()) {
        QStringList columns;
        for (int i = 0; i < q.value().columnCount(); ++i)
            columns << q.value().text(i);
        values << columns.join(QLatin1Char(' '));
    }
    return values;
}

NormalisedRecord record(const QString& data, const QString& categoria) {
    NormalisedRecord r;
    r.categoria = categoria;
    r.articolo = QStringLiteral("x");
    r.descrizione = QStringLiteral("x");
    // Every record built here has the same article, description and Uscite of 10. Only the date
    // and category vary.
    r.uscite = kit::Currency::fromInt(10);
    r.data = data;
    return r;
}

void writeOlderLedger(const QString& path, const QStringList& dates, bool hasQuarters,
                      const QStringList& quarters) {
    auto created = kit::db::Database::create(path, testKey());
    // ASSERT in a void helper returns only from this function. Callers that must stop need to
    // check HasFatalFailure.
    ASSERT_TRUE(created.ok()) << created.error().message.toStdString();
    kit::db::Database& db = *created.value();
    for (const QString& name : coreTableNames())
        ASSERT_TRUE(db.createTable(*ledgerTable(name)).ok());
    if (hasQuarters) {
        ASSERT_TRUE(db.createTable(*ledgerTable(tables::TabellaTrimestre)).ok());
    }

    auto generale = db.openTable(tables::TabellaGenerale);
    ASSERT_TRUE(generale.ok());
    for (const QString& data : dates) {
        generale.value()->addNew();
        ASSERT_TRUE(generale.value()->setField("Categoria", "Casa").ok());
        // A null QString leaves the Data field unset, so the record stores Null rather than an
        // empty text.
        if (!data.isNull()) {
            ASSERT_TRUE(generale.value()->setField("Data", data).ok());
        }
        ASSERT_TRUE(generale.value()->update().ok());
    }
    if (hasQuarters) {
        auto trimestre = db.openTable(tables::TabellaTrimestre);
        ASSERT_TRUE(trimestre.ok());
        for (const QString& key : quarters) {
            trimestre.value()->addNew();
            ASSERT_TRUE(trimestre.value()->setField("Trimestre", key).ok());
            ASSERT_TRUE(trimestre.value()->update().ok());
        }
    }
}

void LedgerTest::SetUp() {
    ASSERT_TRUE(m_dir.isValid());
    auto created = createLedger(path(), testKey());
    ASSERT_TRUE(created.ok()) << created.error().message.toStdString();
    // Each test gets its own open ledger, which stays open until the fixture is destroyed.
    ledger = std::move(created).value();
}

std::int64_t LedgerTest::add(const QString& data, const QString& categoria) {
    auto added = AggiungiDato(*ledger, record(data, categoria));
    EXPECT_TRUE(added.ok()) << added.error().message.toStdString();
    // A failed add records a test failure and returns 0, which is not a row id any test expects.
    return added.valueOr(0);
}

} // namespace spesario::testing
