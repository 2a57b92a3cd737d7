#pragma once

#include "db/database.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace quotella {

// SQLite application_id of portfolio files ("QUOT"), so files of the other programs are refused.
constexpr std::uint32_t kPortfolioApplicationId = 0x51554f54;

// Default of the setting that holds the engine key of portfolio files.
inline const QString kDefaultPortfolioKey = QStringLiteral("WEXBUPLGKS");

namespace tables {
inline const QString TabellaAcquisti = QStringLiteral("TabellaAcquisti");
inline const QString TabellaOdierno = QStringLiteral("TabellaOdierno");
inline const QString TabellaArchivio = QStringLiteral("TabellaArchivio");
inline const QString TabellaAnni = QStringLiteral("TabellaAnni");
inline const QString TabellaLogin = QStringLiteral("TabellaLogin");
} // namespace tables

// The words of the Operazione field.
inline const QString kAcquisto = QStringLiteral("Acquisto");
inline const QString kVendita = QStringLiteral("Vendita");

// The five tables of a portfolio file, in creation order, each with its fields in stored order.
const std::vector<kit::db::TableDef>& portfolioTables();

// The tables every portfolio file has; a file without one of them is not a portfolio.
const QStringList& coreTableNames();
// The tables that older files lack; opening such a file adds them (CreaTabella).
const QStringList& laterTableNames();

// The definition of one of the five tables; nullptr for any other name.
const kit::db::TableDef* portfolioTable(const QString& name);

kit::db::EngineKey portfolioEngineKey(const QString& key);

} // namespace quotella
