#pragma once

#include "records/deadlines.h"
#include "records/reminderfile.h"
#include "records/schema.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

// The reminder databases of the tests, made and read back in one way for the logic and the
// windows.
namespace scadella::testing {

inline kit::db::EngineKey testKey() {
    return reminderEngineKey(kDefaultReminderKey);
}

using Pairs = std::vector<std::pair<QString, QString>>;

inline void addRow(kit::db::Table& table, const QStringList& values) {
    table.addNew();
    for (int i = 0; i < values.size(); ++i) {
        if (!values[i].isNull()) {
            ASSERT_TRUE(table.setField(table.def().fields[std::size_t(i)].name, values[i]).ok());
        }
    }
    const kit::Status s = table.update();
    ASSERT_TRUE(s.ok()) << s.error().message.toStdString();
}

// A database as supplied with the program (Generale and Appunti), holding deadlines and notes
// exactly as given (any text; a null QString stores Null). With addedTables it also has
// Calendario, holding the entries, and TabellaLogin, as after a first start.
inline void makeReminderFile(const QString& path, const std::vector<Deadline>& deadlines = {},
                             const Pairs& notes = {}, bool addedTables = false,
                             const Pairs& entries = {}) {
    ASSERT_TRUE(createTemplate(path, testKey()).ok());
    auto opened = openReminderDb(path, testKey());
    ASSERT_TRUE(opened.ok()) << opened.error().message.toStdString();
    ReminderDb& db = *opened.value();
    for (const Deadline& d : deadlines)
        addRow(*db.deadlineSet, {d.scadenza, d.oggetto, d.note});
    for (const auto& [testo, data] : notes)
        addRow(*db.noteSet, {testo, data});
    if (addedTables) {
        ASSERT_TRUE(CreaTabella(db).ok());
        for (const auto& [data, text] : entries)
            addRow(*db.calendarSet, {data, text});
    }
}

// The rows of a table in table order, each as its fields' texts.
inline std::vector<QStringList> rowsOf(const kit::db::Database& db, const QString& table) {
    std::vector<QString> fields;
    for (const kit::db::FieldDef& f : reminderTable(table)->fields)
        fields.push_back(f.name);
    std::vector<QStringList> rows;
    const kit::Status s = db.scan(table, fields, [&](const kit::db::RowView& row) {
        QStringList values;
        for (std::size_t i = 0; i < fields.size(); ++i)
            values << row.text(int(i));
        rows.push_back(values);
        return true;
    });
    EXPECT_TRUE(s.ok());
    return rows;
}

inline std::vector<QStringList> rowsOfFile(const QString& path, const QString& table) {
    auto opened = openReminderDb(path, testKey());
    EXPECT_TRUE(opened.ok());
    return opened ? rowsOf(*opened.value()->db, table) : std::vector<QStringList>();
}

} // namespace scadella::testing
