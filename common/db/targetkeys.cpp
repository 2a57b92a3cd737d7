/*
 * Keeps an in-memory set of key strings for a target table, so a copy can test rows and add them
 * without querying the table for each one. read() looks up each field's type in the cursor's
 * definition, scans the table once and stores each row's key. add and addIfMissing write through
 * the cursor with addRow and record the key only after the write succeeds. Both keyOf overloads
 * build their keys with keyPart, so a stored value and an incoming value produce the same text.
 */
#include "db/targetkeys.h"

#include <algorithm>

namespace kit::db {

namespace {

// One field of a key, in the form the table stores it, so that a value read back from the file
// and the same value about to be written make the same key.
QString keyPart(FieldType type, const FieldValue& value, KeyMatch match) {
    switch (type) {
    case FieldType::Text: {
        const QString text = value.textOr();
        // The letter prefix keeps the types apart, so the text "5" (t5) never equals the integer 5
        // (i5). When case is ignored, upper-casing turns both "abc" and "ABC" into "tABC".
        return QLatin1Char('t') + (match == KeyMatch::IgnoringCase ? text.toUpper() : text);
    }
    case FieldType::Currency:
        if (const std::optional<Currency> amount = value.currency())
            return QLatin1Char('c') + QString::number(amount->raw());
        break;
    case FieldType::Integer:
        if (const std::optional<std::int64_t> number = value.integer())
            return QLatin1Char('i') + QString::number(*number);
        break;
    }
    // A currency or integer value that does not convert to its type, such as a Null, is keyed as
    // "n".
    return QStringLiteral("n");
}

} // namespace

TargetKeys::TargetKeys(Table& cursor, const QStringList& fields, std::vector<FieldType> types,
                       KeyMatch match)
    : m_cursor(&cursor), m_fields(fields), m_types(std::move(types)), m_match(match) {}

Result<TargetKeys> TargetKeys::read(const Database& db, Table& cursor, const QStringList& fields,
                                    KeyMatch match) {
    std::vector<FieldType> types;
    for (const QString& name : fields) {
        const auto& defs = cursor.def().fields;
        const auto def = std::find_if(defs.begin(), defs.end(), [&](const FieldDef& f) {
            // Field names match ignoring case. The first name not found fails read() with NotFound
            // before any scan runs.
            return f.name.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (def == defs.end())
            return Error{Error::Code::NotFound, QStringLiteral("Il campo %1 non esiste nella "
                                                               "tabella %2.")
                                                    .arg(name, cursor.name())};
        types.push_back(def->type);
    }
    TargetKeys keys(cursor, fields, std::move(types), match);
    // One buffer is reused for every row scanned, and keyOf reads it in the same order as fields.
    std::vector<FieldValue> values(std::size_t(fields.size()));
    const Status s = db.scan(cursor.name(), std::vector<QString>(fields.begin(), fields.end()),
                             [&](const RowView& row) {
                                 for (std::size_t i = 0; i < values.size(); ++i)
                                     values[i] = row.value(int(i));
                                 keys.m_keys.insert(keys.keyOf(values));
                                 return true;
                             });
    if (!s)
        return s.error();
    return keys;
}

QString TargetKeys::keyOf(const std::vector<FieldValue>& values) const {
    QString key;
    for (std::size_t i = 0; i < m_types.size(); ++i) {
        // A NUL separates the parts, so the values ("ab", "c") and ("a", "bc") give different
        // keys.
        if (i > 0)
            key += QChar(0);
        // If the list holds fewer values than there are key fields, the missing positions count as
        // Null.
        key += keyPart(m_types[i], i < values.size() ? values[i] : FieldValue(), m_match);
    }
    return key;
}

QString TargetKeys::keyOf(const FieldWrites& row) const {
    std::vector<FieldValue> values(m_types.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        for (const auto& [name, value] : row) {
            // Each key field takes the last entry in row whose name matches ignoring case; a field
            // that row lacks stays Null.
            if (name.compare(m_fields[qsizetype(i)], Qt::CaseInsensitive) == 0)
                values[i] = value;
        }
    }
    return keyOf(values);
}

bool TargetKeys::contains(const std::vector<FieldValue>& key) const {
    return m_keys.contains(keyOf(key));
}

Result<bool> TargetKeys::addIfMissing(const FieldWrites& row) {
    // The check runs before any write, so a key read from the table or added earlier returns false
    // without touching the cursor.
    if (m_keys.contains(keyOf(row)))
        return false;
    if (Status s = add(row); !s)
        return s.error();
    return true;
}

Result<bool> TargetKeys::addIfMissing(const QString& name) {
    if (name.isEmpty())
        return false;
    // The name fills the first key field; m_fields.value(0) gives an empty field name when read()
    // was given no fields.
    return addIfMissing(FieldWrites{{m_fields.value(0), name}});
}

Status TargetKeys::add(const FieldWrites& row) {
    if (Status s = addRow(*m_cursor, row); !s)
        return s;
    // The key is recorded only after the write succeeds, so a refused row can be tried again
    // later.
    m_keys.insert(keyOf(row));
    return {};
}

} // namespace kit::db
