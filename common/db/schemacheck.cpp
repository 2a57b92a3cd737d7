/*
 * Compares a table's fields, as read from the file, with the program's declaration, and refuses a
 * file whose tables differ. openCheckedTable opens a table through the database and hands it back
 * only after checkFields passes; requireTables only checks that the names exist. Every failure is
 * Code::NotADatabase with an Italian message naming the first difference.
 */
#include "db/schemacheck.h"

namespace kit::db {

namespace {

// The Italian word for a field type, used in the mismatch message; a value outside the three cases
// gives an empty string.
QString typeName(FieldType type) {
    switch (type) {
    case FieldType::Text:
        return QStringLiteral("testo");
    case FieldType::Currency:
        return QStringLiteral("importo");
    case FieldType::Integer:
        return QStringLiteral("intero");
    }
    return {};
}

} // namespace

Status checkFields(const Table& table, const TableDef& expected) {
    const std::vector<FieldDef>& found = table.def().fields;
    // Runs to the longer list, so both an extra and a missing field are reported: 3 fields found
    // against 2 expected reach i = 2 and give 'in più'.
    const std::size_t n = std::max(found.size(), expected.fields.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (i < found.size() && i < expected.fields.size() &&
            found[i].name == expected.fields[i].name && found[i].type == expected.fields[i].type)
            continue;
        QString detail;
        if (i >= expected.fields.size())
            detail = QStringLiteral("il campo %1 è in più").arg(found[i].name);
        else if (i >= found.size() || found[i].name != expected.fields[i].name)
            detail = QStringLiteral("manca il campo %1").arg(expected.fields[i].name);
        else
            detail = QStringLiteral("il campo %1 non è di tipo %2")
                         .arg(expected.fields[i].name, typeName(expected.fields[i].type));
        return Error{Error::Code::NotADatabase,
                     QStringLiteral("La tabella %1 non è come la vuole il programma: %2.")
                         .arg(table.name(), detail)};
    }
    return {};
}

Status requireTables(const Database& db, const QStringList& names) {
    for (const QString& name : names) {
        if (!db.hasTable(name))
            return Error{Error::Code::NotADatabase,
                         QStringLiteral("Il file non contiene la tabella %1.").arg(name)};
    }
    return {};
}

Result<std::unique_ptr<Table>> openCheckedTable(Database& db, const TableDef& expected) {
    auto table = db.openTable(expected.name);
    if (!table)
        return table.error();
    if (Status s = checkFields(**table, expected); !s)
        return s.error();
    return table;
}

} // namespace kit::db
