#pragma once

#include "portfolio/records/operations.h"
#include "portfolio/records/portfoliofile.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>

// The portfolio files of the tests: made, filled and read back in one way for every test of the
// portfolio, from its operations to its windows.
namespace quotella::testing {

// Today in the tests, as the scripted window service has it.
inline const QDate kToday{2005, 8, 15};

inline kit::db::EngineKey testKey() {
    return portfolioEngineKey(kDefaultPortfolioKey);
}

// An operation as typed in the editor's boxes.
struct TypedOperation {
    const char* azione;
    const char* operazione;
    const char* data;
    const char* lordo;
    const char* spese;
    const char* netto;
    const char* quote;
    const char* valore;
};
// Stores it the way the editor does, on kToday; its rowid.
std::int64_t addTyped(Portfolio& portfolio, const TypedOperation& typed);
// Writes an operation as it stands, around the editor: nothing normalised, no side table
// touched, the store in memory not told. Amounts are numbers as typed ("1.234,5"), empty for Null.
void insertOperation(Portfolio& portfolio, const TypedOperation& typed);
// Writes a record of TabellaOdierno as it stands; a null name or value stores Null.
void insertShare(Portfolio& portfolio, const char* name, const char* value,
                 const char* data = "01/01/2005");
// A new portfolio file holding the typed operations, closed again.
void makePortfolioFile(const QString& path, std::initializer_list<TypedOperation> operations = {});

// Writes an older portfolio: only the three core tables, TabellaAcquisti holding operations of
// the given Data values (a null QString stores Null).
void writeOlderPortfolio(const QString& path, const QStringList& dates);

// The operation at a 0-based place in table order.
inline std::int64_t rowIdAt(const OperationStore& store, std::size_t i) {
    return store.rowId(store.tableOrder().at(i));
}
inline OperationFields fieldsAt(const OperationStore& store, std::size_t i) {
    return store.fields(store.tableOrder().at(i));
}

// The non-Null texts of one field of a table, in table order.
QStringList column(const Portfolio& portfolio, const QString& table, const QString& field);

// What a closed portfolio file holds, table by table and row by row, as the program reads it;
// "no file" or the refusal when it cannot be opened.
QStringList contents(const QString& path);

// A new portfolio file in a temporary folder, open.
class PortfolioTest : public ::testing::Test {
protected:
    void SetUp() override;
    QString path() const { return m_dir.filePath(QStringLiteral("titoli.mdb")); }
    std::int64_t add(const TypedOperation& typed) { return addTyped(*portfolio, typed); }
    QStringList column(const QString& table, const QString& field) const {
        return testing::column(*portfolio, table, field);
    }

    QTemporaryDir m_dir;
    std::unique_ptr<Portfolio> portfolio;
};

} // namespace quotella::testing
