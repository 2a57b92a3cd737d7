#include "support/ledgerbuilder.h"

#include "support/rawfile.h"

#include <QFileInfo>

namespace spesario::testing {

QStringList column(const Ledger& ledger, const QString& table, const QString& field) {
    QStringList values;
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
    if (!q)
        return values;
    for (auto row = q.value().next(); row.ok() && *row; row = q.value().next()) {
        QStringList columns;
        for (int i = 0; i < q.value().columnCount(); ++i)
            columns << q.value().text(i);
        values << columns.join(QLatin1Char(' '));
    }
    return values;
}

kit::Currency amount(std::int64_t units, std::int64_t cents) {
    return kit::Currency::fromRaw(units * kit::Currency::Scale + cents * 100);
}

std::int64_t addTyped(Ledger& ledger, const TypedRecord& r) {
    const RecordInput in{r.categoria, r.articolo, r.descrizione, r.entrate, r.uscite, r.data, {}};
    auto normalised = normaliseRecord(in, ledger, QDate(2005, 8, 15));
    EXPECT_TRUE(normalised.ok()) << normalised.error().message.toStdString();
    if (!normalised)
        return 0;
    auto added = AggiungiDato(ledger, *normalised);
    EXPECT_TRUE(added.ok()) << added.error().message.toStdString();
    return added.valueOr(0);
}

void makeLedgerFile(const QString& path, std::initializer_list<TypedRecord> records) {
    auto created = createLedger(path, testKey());
    ASSERT_TRUE(created.ok()) << created.error().message.toStdString();
    for (const TypedRecord& r : records)
        addTyped(*created.value(), r);
}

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
    return t.currentRowId();
}

void removeStored(Ledger& ledger, std::int64_t rowId) {
    kit::db::Table& t = *ledger.generale;
    ASSERT_TRUE(t.moveToRowId(rowId).ok());
    ASSERT_TRUE(t.deleteCurrent().ok());
}

const RecordStore& loadedRecords(Ledger& ledger) {
    const kit::Status loaded = loadRecords(ledger);
    EXPECT_TRUE(loaded.ok()) << loaded.error().message.toStdString();
    return ledger.records;
}

NormalisedRecord record(const QString& data, const QString& categoria) {
    NormalisedRecord r;
    r.categoria = categoria;
    r.articolo = QStringLiteral("x");
    r.descrizione = QStringLiteral("x");
    r.uscite = kit::Currency::fromInt(10);
    r.data = data;
    return r;
}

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

QStringList contents(const QString& path) {
    if (!QFileInfo::exists(path))
        return {QStringLiteral("no file")};
    auto opened = openLedger(path, testKey());
    if (!opened)
        return {QStringLiteral("refused: ") + opened.error().message};
    QStringList rows;
    for (const kit::db::TableDef& def : ledgerTables()) {
        if (!opened.value()->table(def.name))
            continue;
        rows << def.name;
        std::vector<QString> fields;
        for (const kit::db::FieldDef& f : def.fields)
            fields.push_back(f.name);
        const kit::Status s =
            opened.value()->db->scan(def.name, fields, [&](const kit::db::RowView& row) {
                QStringList values{QString::number(row.rowId())};
                for (int i = 0; i < int(fields.size()); ++i)
                    values << (row.isNull(i) ? QStringLiteral("Null") : row.text(i));
                rows << values.join(QLatin1Char('|'));
                return true;
            });
        if (!s)
            rows << QStringLiteral("unreadable: ") + s.error().message;
    }
    return rows;
}

QStringList rawContents(const QString& path) {
    if (!QFileInfo::exists(path))
        return {QStringLiteral("no file")};
    QStringList rows;
    for (const kit::db::TableDef& def : ledgerTables()) {
        QStringList fields;
        for (const kit::db::FieldDef& f : def.fields)
            fields << QLatin1Char('"') + f.name + QLatin1Char('"');
        const std::optional<QStringList> table =
            kit::test::rawRows(path, QStringLiteral("SELECT rowid, %1 FROM \"%2\" ORDER BY rowid")
                                         .arg(fields.join(QStringLiteral(", ")), def.name));
        if (!table)
            continue; // a later table an older file lacks
        if (*table == QStringList{QStringLiteral("cannot open")})
            return *table;
        rows << def.name << *table;
    }
    return rows;
}

QString integrity(const QString& path) {
    return kit::test::integrityOf(path);
}

void LedgerTest::SetUp() {
    ASSERT_TRUE(m_dir.isValid());
    auto created = createLedger(path(), testKey());
    ASSERT_TRUE(created.ok()) << created.error().message.toStdString();
    ledger = std::move(created).value();
}

std::int64_t LedgerTest::add(const QString& data, const QString& categoria) {
    auto added = AggiungiDato(*ledger, record(data, categoria));
    EXPECT_TRUE(added.ok()) << added.error().message.toStdString();
    return added.valueOr(0);
}

} // namespace spesario::testing
