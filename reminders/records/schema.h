#pragma once

#include "db/database.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace scadella {

// SQLite application_id of reminder files ("SCAD"), so files of the other programs are refused.
constexpr std::uint32_t kReminderApplicationId = 0x53434144;

// Default of the setting that holds the engine key of the reminder database.
inline const QString kDefaultReminderKey = QStringLiteral("DFQUTZEXN");

// The name of the database in its folder, and of the empty copy supplied with the program.
inline const QString kDatabaseFileName = QStringLiteral("Scadella.mdb");

namespace tables {
inline const QString Generale = QStringLiteral("Generale");
inline const QString Appunti = QStringLiteral("Appunti");
inline const QString Calendario = QStringLiteral("Calendario");
inline const QString TabellaLogin = QStringLiteral("TabellaLogin");
} // namespace tables

// The four tables, each with its fields in stored order: Generale and Appunti come with the
// supplied file, Calendario and TabellaLogin are added by the program when missing.
const std::vector<kit::db::TableDef>& reminderTables();
// The definition of one of the four tables; nullptr for any other name.
const kit::db::TableDef* reminderTable(const QString& name);

kit::db::EngineKey reminderEngineKey(const QString& key);

} // namespace scadella
