/*
 * Builds the date-ordered lists of deadlines and notes from full scans, and finds the record
 * behind a listed row by walking a table cursor and comparing its fields with the row's cells.
 * sameDate lets both sides agree on a date however its text is written.
 */
#include "records/lists.h"

#include "records/schema.h"

#include "core/dates.h"

#include <algorithm>
#include <optional>

namespace scadella {

namespace {

struct SortedRow {
    std::optional<QDate> date;
    ListedRow row;
};

kit::Result<std::vector<ListedRow>> listByDate(const kit::db::Database& db, const QString& table,
                                               const QString& dateField,
                                               const QStringList& otherFields) {
    std::vector<SortedRow> rows;
    // The date field is read first, so view index 0 is the date and index i is the field that ends
    // up in cell i.
    std::vector<QString> fields{dateField};
    fields.insert(fields.end(), otherFields.begin(), otherFields.end());
    const kit::Status s = db.scan(table, fields, [&](const kit::db::RowView& view) {
        SortedRow r;
        r.row.storedDate = view.text(0);
        r.date = kit::parseDate(r.row.storedDate);
        r.row.cells << (r.date ? kit::formatLongDate(*r.date) : r.row.storedDate);
        for (int i = 1; i <= otherFields.size(); ++i)
            r.row.cells << view.text(i);
        rows.push_back(std::move(r));
        return true;
    });
    if (!s)
        return s.error();
    // Non-dates compare equal among themselves and below every date, and equal dates compare
    // equal, so the stable sort keeps table order within each group.
    std::stable_sort(rows.begin(), rows.end(), [](const SortedRow& a, const SortedRow& b) {
        if (!a.date || !b.date)
            return !a.date && b.date;
        return *a.date < *b.date;
    });
    std::vector<ListedRow> out;
    out.reserve(rows.size());
    for (SortedRow& r : rows)
        out.push_back(std::move(r.row));
    return out;
}

bool matches(const kit::db::Table& table, const QString& dateField, const QStringList& otherFields,
             const ListedRow& row) {
    if (!sameDate(table.field(dateField).textOr(), row.storedDate))
        return false;
    for (int i = 0; i < otherFields.size(); ++i) {
        // Cell 0 holds the listed date, so other field i is compared with cell i + 1.
        if (table.field(otherFields[i]).textOr() != row.cells.value(i + 1))
            return false;
    }
    return true;
}

} // namespace

kit::Result<std::vector<ListedRow>> deadlineRows(const kit::db::Database& db) {
    return listByDate(db, tables::Generale, QStringLiteral("Scadenza"),
                      {QStringLiteral("Oggetto"), QStringLiteral("Note")});
}

kit::Result<std::vector<ListedRow>> noteRows(const kit::db::Database& db) {
    return listByDate(db, tables::Appunti, QStringLiteral("Data"), {QStringLiteral("Testo")});
}

bool sameDate(const QString& a, const QString& b) {
    const std::optional<QDate> da = kit::parseDate(a);
    const std::optional<QDate> db = kit::parseDate(b);
    // When only one text reads as a date the optionals differ and the answer is false; texts are
    // compared as they stand only when neither reads.
    if (da || db)
        return da == db;
    return a == b;
}

kit::Result<int> SelezionaRiga(kit::db::Table& table, const QString& dateField,
                               const QStringList& otherFields, const ListedRow& row) {
    if (table.recordCount() == 0)
        return 0;
    if (kit::Status s = table.moveFirst(); !s)
        return s.error();
    // The limit ends the walk even if the cursor never reports its end; a match on the third
    // record returns 3.
    const std::int64_t limit = table.recordCount() + 100;
    int position = 1;
    while (!table.eof() && position <= limit) {
        if (matches(table, dateField, otherFields, row))
            return position;
        if (kit::Status s = table.moveNext(); !s)
            return s.error();
        ++position;
    }
    if (kit::Status s = table.moveFirst(); !s)
        return s.error();
    return 1;
}

} // namespace scadella
