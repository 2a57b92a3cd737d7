/*
 * Reads tables through the program's own database layer and flattens them into text lines for test
 * checks. column, query and tableRows report errors with EXPECT or an "unreadable" line rather
 * than stopping the test. rawTableRows produces the same shape of output as tableRows, a table
 * name followed by rowid|field lines, but reads through rawRows without the layer.
 */
#include "support/tablecontents.h"

#include "support/rawfile.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace kit::test {

QStringList column(const db::Database& db, const QString& table, const QString& field) {
    QStringList values;
    // Returning true from the callback keeps the scan going to the last row.
    const Status s = db.scan(table, {field}, [&](const db::RowView& row) {
        if (!row.isNull(0))
            values << row.text(0);
        return true;
    });
    EXPECT_TRUE(s.ok()) << s.error().message.toStdString();
    return values;
}

void exec(db::Database& db, const QString& sql) {
    const Status s = db.execute(sql);
    EXPECT_TRUE(s.ok()) << s.error().message.toStdString();
}

QStringList query(const db::Database& db, const QString& sql) {
    QStringList values;
    auto q = db.query(sql);
    EXPECT_TRUE(q.ok()) << q.error().message.toStdString();
    if (!q)
        return values;
    // The loop stops at the end of the rows or at the first read that fails.
    for (auto row = q.value().next(); row.ok() && *row; row = q.value().next()) {
        QStringList columns;
        for (int i = 0; i < q.value().columnCount(); ++i)
            columns << q.value().text(i);
        values << columns.join(QLatin1Char(' '));
    }
    return values;
}

Currency amount(std::int64_t units, std::int64_t cents) {
    // Cents are multiplied by 100 to reach the raw scale, so amount(12, 50) is 12 * Scale + 5000
    // raw.
    return Currency::fromRaw(units * Currency::Scale + cents * 100);
}

QStringList tableRows(const db::Database& db, const std::vector<db::TableDef>& tables) {
    QStringList rows;
    for (const db::TableDef& def : tables) {
        // A table missing from the file is skipped without a name line, so an older file simply
        // lists fewer tables.
        if (!db.hasTable(def.name))
            continue;
        rows << def.name;
        std::vector<QString> fields;
        for (const db::FieldDef& f : def.fields)
            fields.push_back(f.name);
        const Status s = db.scan(def.name, fields, [&](const db::RowView& row) {
            // Each line starts with the rowid, followed by the fields in definition order, with
            // Null written as "Null".
            QStringList values{QString::number(row.rowId())};
            for (int i = 0; i < int(fields.size()); ++i)
                values << (row.isNull(i) ? QStringLiteral("Null") : row.text(i));
            rows << values.join(QLatin1Char('|'));
            return true;
        });
        // A failed scan adds an unreadable line after the rows it already read, and the loop moves
        // on to the next table.
        if (!s)
            rows << QStringLiteral("unreadable: ") + s.error().message;
    }
    return rows;
}

QStringList rawTableRows(const QString& path, const std::vector<db::TableDef>& tables) {
    if (!QFileInfo::exists(path))
        return {QStringLiteral("no file")};
    QStringList rows;
    for (const db::TableDef& def : tables) {
        QStringList fields;
        for (const db::FieldDef& f : def.fields)
            fields << QLatin1Char('"') + f.name + QLatin1Char('"');
        const std::optional<QStringList> table =
            rawRows(path, QStringLiteral("SELECT rowid, %1 FROM \"%2\" ORDER BY rowid")
                              .arg(fields.join(QStringLiteral(", ")), def.name));
        // nullopt from rawRows means the query could not be prepared.
        if (!table)
            continue; // a later table an older file lacks
        // An unopenable file yields only "cannot open", dropping the rows of any earlier tables.
        if (*table == QStringList{QStringLiteral("cannot open")})
            return *table;
        rows << def.name << *table;
    }
    return rows;
}

} // namespace kit::test
