/*
 * Holds the field definitions of the four reminder tables in one static list built on first use,
 * and finds them by name for the code that creates and checks tables. reminderEngineKey pairs a
 * key with the reminder application id.
 */
#include "records/schema.h"

namespace scadella {

using kit::db::FieldType;
using kit::db::TableDef;

const std::vector<TableDef>& reminderTables() {
    static const std::vector<TableDef> defs = [] {
        const FieldType text = FieldType::Text;
        return std::vector<TableDef>{
            {tables::Generale, {{"Scadenza", text}, {"Oggetto", text}, {"Note", text}}},
            {tables::Appunti, {{"Testo", text}, {"Data", text}}},
            {tables::Calendario, {{"Data", text}, {"Appunti", text}}},
            {tables::TabellaLogin, {{"Login", text}}},
        };
    }();
    return defs;
}

// Searches by exact name. The returned pointer stays valid for the whole run because the list is
// static and never changes.
const TableDef* reminderTable(const QString& name) {
    for (const TableDef& def : reminderTables()) {
        if (def.name == name)
            return &def;
    }
    return nullptr;
}

kit::db::EngineKey reminderEngineKey(const QString& key) {
    return kit::db::EngineKey{kReminderApplicationId, QStringLiteral("scadella"), key};
}

} // namespace scadella
