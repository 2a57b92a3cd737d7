#include "support/portfoliobuilder.h"

#include "support/tablecontents.h"

#include <QFileInfo>

namespace quotella::testing {

std::int64_t addTyped(Portfolio& portfolio, const TypedOperation& t) {
    const OperationInput in{t.azione, t.operazione, t.data,  t.lordo,
                            t.spese,  t.netto,      t.quote, t.valore};
    auto normalised = normaliseOperation(in, portfolio, kToday);
    EXPECT_TRUE(normalised.ok()) << normalised.error().message.toStdString();
    if (!normalised)
        return 0;
    auto added = AggiungiDato(portfolio, *normalised);
    EXPECT_TRUE(added.ok()) << added.error().message.toStdString();
    return added.valueOr(0);
}

void makePortfolioFile(const QString& path, std::initializer_list<TypedOperation> operations) {
    auto created = createPortfolio(path, testKey());
    ASSERT_TRUE(created.ok()) << created.error().message.toStdString();
    for (const TypedOperation& op : operations)
        addTyped(*created.value(), op);
}

void writeOlderPortfolio(const QString& path, const QStringList& dates) {
    auto created = kit::db::Database::create(path, testKey());
    ASSERT_TRUE(created.ok()) << created.error().message.toStdString();
    kit::db::Database& db = *created.value();
    for (const QString& name : coreTableNames())
        ASSERT_TRUE(db.createTable(*portfolioTable(name)).ok());
    auto acquisti = db.openTable(tables::TabellaAcquisti);
    ASSERT_TRUE(acquisti.ok());
    for (const QString& data : dates) {
        acquisti.value()->addNew();
        ASSERT_TRUE(acquisti.value()->setField("Azione", "Fondo").ok());
        if (!data.isNull()) {
            ASSERT_TRUE(acquisti.value()->setField("Data", data).ok());
        }
        ASSERT_TRUE(acquisti.value()->update().ok());
    }
}

QStringList column(const Portfolio& portfolio, const QString& table, const QString& field) {
    return kit::test::column(*portfolio.db, table, field);
}

QStringList contents(const QString& path) {
    if (!QFileInfo::exists(path))
        return {QStringLiteral("no file")};
    auto opened = openPortfolio(path, testKey());
    if (!opened)
        return {QStringLiteral("refused: ") + opened.error().message};
    return kit::test::tableRows(*opened.value()->db, portfolioTables());
}

void PortfolioTest::SetUp() {
    ASSERT_TRUE(m_dir.isValid());
    auto created = createPortfolio(path(), testKey());
    ASSERT_TRUE(created.ok()) << created.error().message.toStdString();
    portfolio = std::move(created).value();
}

} // namespace quotella::testing
