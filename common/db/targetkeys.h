#pragma once

#include "db/database.h"
#include "db/tablehelpers.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

namespace kit::db {

// How a copy compares a name or key with those its target has.
enum class KeyMatch { Exact, IgnoringCase };

// The keys that a table of a copy's target holds, read once when the copy starts and extended
// with every row the copy adds through it, so that each missing name or key is added once and the
// target is not searched for every row copied. A key is the values of some fields as the table
// stores them; texts compare exactly or ignoring case, and a Null text counts as an empty one.
class TargetKeys {
public:
    // The keys of the fields named, as cursor's table holds them now.
    static Result<TargetKeys> read(const Database& db, Table& cursor, const QStringList& fields,
                                   KeyMatch match = KeyMatch::Exact);

    // key: the values of the key fields, in the order read() was given them.
    bool contains(const std::vector<FieldValue>& key) const;
    // Adds row through the cursor unless the target has its key or the copy added it already;
    // true when added. row holds the key fields (a field it lacks counts as Null) and may set
    // others.
    Result<bool> addIfMissing(const FieldWrites& row);
    // For a key of one field: a name of a list. An empty name is never added.
    Result<bool> addIfMissing(const QString& name);
    // Adds row whatever the target holds, and counts its key as present.
    Status add(const FieldWrites& row);

private:
    TargetKeys(Table& cursor, const QStringList& fields, std::vector<FieldType> types,
               KeyMatch match);
    QString keyOf(const std::vector<FieldValue>& values) const;
    QString keyOf(const FieldWrites& row) const;

    Table* m_cursor;
    QStringList m_fields;
    std::vector<FieldType> m_types;
    KeyMatch m_match;
    QSet<QString> m_keys;
};

} // namespace kit::db
