/*
 * Decides which deadlines are due, counts and finds them for a check, and turns a typed deadline
 * into its stored form before writing it to Generale through the table cursor. countDue scans the
 * table apart from the cursor, while moveToDue walks the cursor and keeps the caller's position in
 * step.
 */
#include "records/deadlines.h"

#include "records/schema.h"

#include "core/dates.h"
#include "core/text.h"

namespace scadella {

namespace {

// A null Scadenza and one that parseDate cannot read are both due; otherwise a date equal to the
// check day is due and a day later is not.
bool dueText(const QString& text, bool isNull, const QDate& checkDate) {
    if (isNull)
        return true;
    const std::optional<QDate> date = kit::parseDate(text);
    return !date || *date <= checkDate;
}

} // namespace

bool isDue(const kit::db::FieldValue& scadenza, const QDate& checkDate) {
    const std::optional<QString> text = scadenza.text();
    return dueText(text.value_or(QString()), !text, checkDate);
}

kit::Result<int> countDue(const kit::db::Database& db, const QDate& checkDate) {
    int due = 0;
    const kit::Status s =
        db.scan(tables::Generale, {QStringLiteral("Scadenza")}, [&](const kit::db::RowView& row) {
            // Only the Scadenza column is read, and returning true lets the scan go on to the last
            // row.
            if (dueText(row.text(0), row.isNull(0), checkDate))
                ++due;
            return true;
        });
    if (!s)
        return s.error();
    return due;
}

kit::Result<bool> moveToDue(kit::db::Table& deadlines, const QDate& checkDate, int& position) {
    const QString field = QStringLiteral("Scadenza");
    while (!deadlines.eof()) {
        // A cursor place without a row id is passed over. Starting at position 1 with the first
        // due record third, the loop steps twice and returns true with position 3.
        if (deadlines.currentRowId() != 0 && isDue(deadlines.field(field), checkDate))
            return true;
        if (kit::Status s = deadlines.moveNext(); !s)
            return s.error();
        ++position;
    }
    return false;
}

std::optional<Deadline> normaliseDeadline(const Deadline& typed) {
    const std::optional<QDate> date = kit::parseDate(typed.scadenza);
    QString oggetto = typed.oggetto;
    const kit::Result<QString> subject = kit::InizialeMaiuscolaScadella(oggetto);
    // A subject that fails the capitalising call rejects the deadline, but a description that
    // fails it becomes kEmptyNote.
    if (!date || !subject)
        return std::nullopt;
    QString note = typed.note;
    const kit::Result<QString> description = kit::InizialeMaiuscolaScadella(note);
    return Deadline{kit::formatDate(*date), *subject, description ? *description : kEmptyNote};
}

namespace {

kit::Status writeFields(kit::db::Table& deadlines, const Deadline& deadline) {
    kit::Status s = deadlines.setField(QStringLiteral("Oggetto"), deadline.oggetto);
    if (s)
        s = deadlines.setField(QStringLiteral("Note"), deadline.note);
    if (s)
        s = deadlines.setField(QStringLiteral("Scadenza"), deadline.scadenza);
    if (s)
        s = deadlines.update();
    // The first failing step ends the chain, and any failure, the final update included, cancels
    // the pending edit.
    if (!s)
        deadlines.cancelUpdate();
    return s;
}

} // namespace

kit::Status addDeadline(kit::db::Table& deadlines, const Deadline& deadline) {
    deadlines.addNew();
    return writeFields(deadlines, deadline);
}

kit::Status changeDeadline(kit::db::Table& deadlines, std::int64_t rowId,
                           const Deadline& deadline) {
    if (kit::Status s = deadlines.moveToRowId(rowId); !s)
        return s;
    if (kit::Status s = deadlines.edit(); !s)
        return s;
    return writeFields(deadlines, deadline);
}

Deadline currentDeadline(const kit::db::Table& deadlines) {
    if (deadlines.currentRowId() == 0)
        return {};
    return {deadlines.field(QStringLiteral("Scadenza")).textOr(),
            deadlines.field(QStringLiteral("Oggetto")).textOr(),
            deadlines.field(QStringLiteral("Note")).textOr()};
}

} // namespace scadella
