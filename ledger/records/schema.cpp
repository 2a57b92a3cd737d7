/*
 * Holds the ledger file's schema as static lists built on first use. These are the full definition
 * of each table with its fields and types, and two name lists that split the tables into those
 * every file has and those added later. ledgerTable searches the full list by name, and
 * ledgerEngineKey wraps a key with the ledger's application id and the fixed name spesario.
 */
#include "records/schema.h"

namespace spesario {

using kit::db::FieldType;
using kit::db::TableDef;

const std::vector<TableDef>& ledgerTables() {
    // The lambda runs once, on the first call. The function-local static has program lifetime, so
    // the reference returned here and the pointers handed out by ledgerTable stay valid.
    static const std::vector<TableDef> defs = [] {
        const FieldType text = FieldType::Text;
        const FieldType currency = FieldType::Currency;
        const FieldType integer = FieldType::Integer;
        // Entries are in creation order, and each inner list is in stored field order. TabellaRate
        // repeats the first five fields of TabellaGenerale, then has Prossima and the integer
        // Resto where Generale has Data.
        return std::vector<TableDef>{
            {tables::TabellaGenerale,
             {{"Categoria", text},
              {"Articolo", text},
              {"Descrizione", text},
              {"Entrate", currency},
              {"Uscite", currency},
              {"Data", text}}},
            {tables::TabellaCategorie, {{"LCategorie", text}}},
            {tables::TabellaArticoli, {{"LArticoli", text}}},
            {tables::TabellaDate, {{"LDate", text}}},
            {tables::TabellaScadella, {{"Categoria", text}, {"Acquisti", text}}},
            {tables::TabellaLista, {{"Categoria", text}, {"Articolo", text}}},
            {tables::TabellaAppunti, {{"Testo", text}, {"Data", text}}},
            {tables::TabellaAnni, {{"LAnni", text}}},
            {tables::TabellaRate,
             {{"Categoria", text},
              {"Articolo", text},
              {"Descrizione", text},
              {"Entrate", currency},
              {"Uscite", currency},
              {"Prossima", text},
              {"Resto", integer}}},
            {tables::TabellaTrimestre, {{"Trimestre", text}}},
            {tables::TabellaSemestre, {{"Semestre", text}}},
            {tables::TabellaLogin, {{"Login", text}}},
        };
    }();
    return defs;
}

const QStringList& coreTableNames() {
    // Eight names; with the four of laterTableNames they cover the twelve definitions of
    // ledgerTables, each exactly once.
    static const QStringList names{tables::TabellaGenerale, tables::TabellaCategorie,
                                   tables::TabellaArticoli, tables::TabellaDate,
                                   tables::TabellaScadella, tables::TabellaAppunti,
                                   tables::TabellaAnni,     tables::TabellaRate};
    return names;
}

const QStringList& laterTableNames() {
    static const QStringList names{tables::TabellaLista, tables::TabellaTrimestre,
                                   tables::TabellaSemestre, tables::TabellaLogin};
    return names;
}

const TableDef* ledgerTable(const QString& name) {
    // A linear search over twelve entries. QString equality is case-sensitive, so
    // "tabellagenerale" gives nullptr.
    for (const TableDef& def : ledgerTables()) {
        if (def.name == name)
            return &def;
    }
    return nullptr;
}

kit::db::EngineKey ledgerEngineKey(const QString& key) {
    return kit::db::EngineKey{kLedgerApplicationId, QStringLiteral("spesario"), key};
}

} // namespace spesario
