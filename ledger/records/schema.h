#pragma once

#include "db/database.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace spesario {

// SQLite application_id of ledger files ("SPES"), so files of the other programs are refused.
constexpr std::uint32_t kLedgerApplicationId = 0x53504553;

// Default of the setting that holds the engine key of ledger files.
inline const QString kDefaultLedgerKey = QStringLiteral("QVRELDUK");

namespace tables {
inline const QString TabellaGenerale = QStringLiteral("TabellaGenerale");
inline const QString TabellaCategorie = QStringLiteral("TabellaCategorie");
inline const QString TabellaArticoli = QStringLiteral("TabellaArticoli");
inline const QString TabellaDate = QStringLiteral("TabellaDate");
inline const QString TabellaScadella = QStringLiteral("TabellaScadella");
inline const QString TabellaLista = QStringLiteral("TabellaLista");
inline const QString TabellaAppunti = QStringLiteral("TabellaAppunti");
inline const QString TabellaAnni = QStringLiteral("TabellaAnni");
inline const QString TabellaRate = QStringLiteral("TabellaRate");
inline const QString TabellaTrimestre = QStringLiteral("TabellaTrimestre");
inline const QString TabellaSemestre = QStringLiteral("TabellaSemestre");
inline const QString TabellaLogin = QStringLiteral("TabellaLogin");
} // namespace tables

// The twelve tables of a ledger file, in creation order, each with its fields in stored order.
const std::vector<kit::db::TableDef>& ledgerTables();

// The tables every ledger file has; a file without one of them is not a ledger.
const QStringList& coreTableNames();
// The tables that older files lack; opening such a file adds them (CreaTabella).
const QStringList& laterTableNames();

// The definition of one of the twelve tables; nullptr for any other name.
const kit::db::TableDef* ledgerTable(const QString& name);

kit::db::EngineKey ledgerEngineKey(const QString& key);

} // namespace spesario
