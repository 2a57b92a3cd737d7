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
// A new portfolio file holding the typed operations, closed again.
void makePortfolioFile(const QString& path, std::initializer_list<TypedOperation> operations = {});

// Writes an older portfolio: only the three core tables, TabellaAcquisti holding operations of
// the given Data values (a null QString stores Null).
void writeOlderPortfolio(const QString& path, const QStringList& dates);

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
