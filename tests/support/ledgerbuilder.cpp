/*
 * Helpers that build and inspect ledgers for the program's tests. Some forward to the generic test
 * helpers with the ledger's database. Some add records, either through the program's own
 * normalising and adding path (addTyped, LedgerTest::add) or directly into the main table
 * (addStored). Others write files in an older layout or read a file's tables for comparison.
 * Failures are reported as gtest expectations or assertions, so a helper that fails returns 0 or
 * nothing rather than throwing.
 */
#include "support/ledgerbuilder.h"

#include "support/rawfile.h"
#include "support/tablecontents.h"

#include <QFileInfo>

namespace spesario::testing {

QStringList column(const Ledger& ledger, const QString& table, const QString& field) {
    return kit::test::column(*ledger.db, table, field);
}

void exec(const Ledger& ledger, const QString& sql) {
    kit::test::exec(*ledger.db, sql);
}

QStringList query(const Ledger& ledger, const QString& sql) {
    return kit::test::query(*ledger.db, sql);
}

kit::Currency amount(std::int64_t units, std::int64_t cents) {
    return kit::test::amount(units, cents);
}

std::int64_t addTyped(Ledger& ledger, const TypedRecord& r) {
    const RecordInput in{r.categoria, r.articolo, r.descrizione, r.entrate, r.uscite, r.data, {}};
    // Normalises with a fixed date, the same in every run, not today's.
    auto normalised = normaliseRecord(in, ledger, QDate(2005, 8, 15));
    EXPECT_TRUE(normalised.ok()) << normalised.error().message.toStdString();
    // A rejected record returns row id 0, and no add is attempted.
    if (!normalised)
        return 0;
    auto added = AggiungiDato(ledger, *normalised);
    EXPECT_TRUE(added.ok()) << added.error().message.toStdString();
    // Also 0 when the add itself fails.
    return added.valueOr(0);
}

void makeLedgerFile(const QString& path, std::initializer_list<TypedRecord> records) {
    auto created = createLedger(path, testKey());
    // A failed create returns from this helper through ASSERT, so no record is added.
    ASSERT_TRUE(created.ok()) << created.error().message.toStdString();
    for (const TypedRecord& r : records)
        addTyped(*created.value(), r);
}

// Writes fields directly into the main table without normalising them; an absent optional is
// written as a default FieldValue.
std::int64_t addStored(Ledger& ledger, const RecordFields& record) {
    kit::db::Table& t = *ledger.generale;
    t.addNew();
    const auto set = [&](const char* field, const kit::db::FieldValue& value) {
        EXPECT_TRUE(t.setField(QString::fromLatin1(field), value).ok()) << field;
    };
    const auto text = [](const std::optional<QString>& v) {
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
    // The row id is read from the table's current row after update().
    return t.currentRowId();
}

void removeStored(Ledger& ledger, std::int64_t rowId) {
    kit::db::Table& t = *ledger.generale;
    ASSERT_TRUE(t.moveToRowId(rowId).ok());
    ASSERT_TRUE(t.deleteCurrent().ok());
}

// The returned reference is the ledger's own records, valid while the ledger lives; a failed load
// is only an expectation failure, and whatever the ledger holds is still returned.
const RecordStore& loadedRecords(Ledger& ledger) {
    const kit::Status loaded = loadRecords(ledger);
    EXPECT_TRUE(loaded.ok()) << loaded.error().message.toStdString();
    return ledger.records;
}

// A minimal record in which only date and category vary: article and description are "x" and the
// outgoing amount is 10.
NormalisedRecord record(const QString& data, const QString& categoria) {
    NormalisedRecord r;
    r.categoria = categoria;
    r.articolo = QStringLiteral("x");
    r.descrizione = QStringLiteral("x");
    r.uscite = kit::Currency::fromInt(10);
    r.data = data;
    return r;
}

// Creates the file with Database::create and the table definitions directly, rather than
// createLedger; the quarter table and its keys exist only when hasQuarters is set.
void writeOlderLedger(const QString& path, const QStringList& dates, bool hasQuarters,
                      const QStringList& quarters) {
    auto created = kit::db::Database::create(path, testKey());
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
        // A null QString leaves Data unset, while an empty string is still written.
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

// Returns a one-line marker instead of rows when the file is absent or refuses to open, so a
// comparison shows the reason.
QStringList contents(const QString& path) {
    if (!QFileInfo::exists(path))
        return {QStringLiteral("no file")};
    auto opened = openLedger(path, testKey());
    if (!opened)
        return {QStringLiteral("refused: ") + opened.error().message};
    return kit::test::tableRows(*opened.value()->db, ledgerTables());
}

QStringList rawContents(const QString& path) {
    return kit::test::rawTableRows(path, ledgerTables());
}

QString integrity(const QString& path) {
    return kit::test::integrityOf(path);
}

// Each test gets a new ledger file in the fixture's temporary folder; ASSERT leaves ledger unset
// if creation fails.
void LedgerTest::SetUp() {
    ASSERT_TRUE(m_dir.isValid());
    auto created = createLedger(path(), testKey());
    ASSERT_TRUE(created.ok()) << created.error().message.toStdString();
    ledger = std::move(created).value();
}

std::int64_t LedgerTest::add(const QString& data, const QString& categoria) {
    // Adds through the program's own adding path, with the minimal record from record().
    auto added = AggiungiDato(*ledger, record(data, categoria));
    EXPECT_TRUE(added.ok()) << added.error().message.toStdString();
    return added.valueOr(0);
}

} // namespace spesario::testing
