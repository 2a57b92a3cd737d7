/*
 * Defines the fixed schema of portfolio files: the five table definitions with their fields, the
 * split of table names into core and later groups, lookup of a definition by name, and the engine
 * key built from a user key. The definitions live in function-local statics, so pointers returned
 * by portfolioTable stay valid for the rest of the program.
 */
#include "portfolio/records/schema.h"

namespace quotella {

using kit::db::FieldType;
using kit::db::TableDef;

const std::vector<TableDef>& portfolioTables() {
    // Built by an immediately invoked lambda on first call, so the static is initialised once.
    static const std::vector<TableDef> defs = [] {
        const FieldType text = FieldType::Text;
        const FieldType currency = FieldType::Currency;
        return std::vector<TableDef>{
            {tables::TabellaAcquisti,
             {{"Azione", text},
              {"Operazione", text},
              {"Data", text},
              {"Lordo", currency},
              {"Spese", currency},
              {"Netto", currency},
              {"Quote", currency},
              {"Valore", currency}}},
            {tables::TabellaOdierno,
             {{"Azioneodier", text}, {"Dataodier", text}, {"Valoreodier", currency}}},
            {tables::TabellaArchivio, {{"Azione", text}, {"Data", text}, {"Valore", currency}}},
            {tables::TabellaAnni, {{"LAnni", text}}},
            {tables::TabellaLogin, {{"Login", text}}},
        };
    }();
    return defs;
}

const QStringList& coreTableNames() {
    static const QStringList names{tables::TabellaAcquisti, tables::TabellaOdierno,
                                   tables::TabellaArchivio};
    return names;
}

const QStringList& laterTableNames() {
    static const QStringList names{tables::TabellaAnni, tables::TabellaLogin};
    return names;
}

// Exact, case-sensitive match on the table name.
const TableDef* portfolioTable(const QString& name) {
    for (const TableDef& def : portfolioTables()) {
        if (def.name == name)
            return &def;
    }
    return nullptr;
}

// Pairs the given key with the fixed application id and the program name.
kit::db::EngineKey portfolioEngineKey(const QString& key) {
    return kit::db::EngineKey{kPortfolioApplicationId, QStringLiteral("quotella"), key};
}

} // namespace quotella
