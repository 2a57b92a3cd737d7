/*
 * Builds and reads back portfolio files for the tests, either along the program's own path
 * (normaliseOperation then AggiungiDato, createPortfolio, openPortfolio) or around it with raw
 * table rows. addTyped and makePortfolioFile store operations as the editor would on kToday.
 * insertOperation and insertShare write rows straight into their tables. writeOlderPortfolio
 * builds a file holding only the core tables. column and contents pass through to the shared
 * kit::test helpers, and PortfolioTest::SetUp gives every test a fresh open portfolio in its own
 * temporary folder.
 */
#include "support/portfoliobuilder.h"

#include "support/tablecontents.h"

#include "core/numbers.h"
#include "db/tablehelpers.h"

#include <QFileInfo>

namespace quotella::testing {

// Failures are reported with EXPECT, so the test carries on. The caller gets 0 as the rowid when
// normalising or storing fails.
std::int64_t addTyped(Portfolio& portfolio, const TypedOperation& t) {
    const OperationInput in{t.azione, t.operazione, t.data,  t.lordo,
                            t.spese,  t.netto,      t.quote, t.valore};
    // Normalising against kToday rather than the machine clock keeps date-dependent results the
    // same on every run.
    auto normalised = normaliseOperation(in, portfolio, kToday);
    EXPECT_TRUE(normalised.ok()) << normalised.error().message.toStdString();
    if (!normalised)
        return 0;
    auto added = AggiungiDato(portfolio, *normalised);
    EXPECT_TRUE(added.ok()) << added.error().message.toStdString();
    return added.valueOr(0);
}

void insertOperation(Portfolio& portfolio, const TypedOperation& t) {
    // A null pointer becomes Null, while an empty text is stored as empty text, unlike the number
    // fields below.
    const auto text = [](const char* v) {
        return v ? kit::db::FieldValue(v) : kit::db::FieldValue();
    };
    // Both a null pointer and an empty text store Null. A text parseCurrency cannot read, such as
    // "abc", also stores Null instead of failing the insert.
    const auto number = [](const char* v) {
        const std::optional<kit::Currency> c =
            v && *v ? kit::parseCurrency(QString::fromUtf8(v)) : std::nullopt;
        return c ? kit::db::FieldValue(*c) : kit::db::FieldValue();
    };
    const kit::Status s = kit::db::addRow(*portfolio.acquisti, {{"Azione", text(t.azione)},
                                                                {"Operazione", text(t.operazione)},
                                                                {"Data", text(t.data)},
                                                                {"Lordo", number(t.lordo)},
                                                                {"Spese", number(t.spese)},
                                                                {"Netto", number(t.netto)},
                                                                {"Quote", number(t.quote)},
                                                                {"Valore", number(t.valore)}});
    EXPECT_TRUE(s.ok()) << s.error().message.toStdString();
}

void insertShare(Portfolio& portfolio, const char* name, const char* value, const char* data) {
    // Unlike the numbers in insertOperation, an empty value is not turned into Null here; it is
    // handed to parseCurrency and stored as Null only if that returns nothing.
    const std::optional<kit::Currency> c =
        value ? kit::parseCurrency(QString::fromUtf8(value)) : std::nullopt;
    const kit::Status s =
        kit::db::addRow(*portfolio.odierno,
                        {{"Azioneodier", name ? kit::db::FieldValue(name) : kit::db::FieldValue()},
                         {"Dataodier", kit::db::FieldValue(data)},
                         {"Valoreodier", c ? kit::db::FieldValue(*c) : kit::db::FieldValue()}});
    EXPECT_TRUE(s.ok()) << s.error().message.toStdString();
}

void makePortfolioFile(const QString& path, std::initializer_list<TypedOperation> operations) {
    auto created = createPortfolio(path, testKey());
    // An ASSERT inside a void helper returns only from the helper, so the test goes on with no
    // file written.
    ASSERT_TRUE(created.ok()) << created.error().message.toStdString();
    for (const TypedOperation& op : operations)
        addTyped(*created.value(), op);
}

void writeOlderPortfolio(const QString& path, const QStringList& dates) {
    // Uses the plain Database layer instead of createPortfolio, so the file holds only the tables
    // of coreTableNames(), as an older file would.
    auto created = kit::db::Database::create(path, testKey());
    ASSERT_TRUE(created.ok()) << created.error().message.toStdString();
    kit::db::Database& db = *created.value();
    for (const QString& name : coreTableNames())
        ASSERT_TRUE(db.createTable(*portfolioTable(name)).ok());
    auto acquisti = db.openTable(tables::TabellaAcquisti);
    ASSERT_TRUE(acquisti.ok());
    for (const QString& data : dates) {
        // Every row gets Azione "Fondo". A null QString leaves Data unset and stores Null, while
        // an empty but non-null QString is written as empty text.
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
    // Opens the file with the program's own key check, and returns a refusal as text so a test can
    // compare it like any other row.
    auto opened = openPortfolio(path, testKey());
    if (!opened)
        return {QStringLiteral("refused: ") + opened.error().message};
    return kit::test::tableRows(*opened.value()->db, portfolioTables());
}

void PortfolioTest::SetUp() {
    // A fatal failure in SetUp skips the test body, so no test runs without an open portfolio.
    ASSERT_TRUE(m_dir.isValid());
    auto created = createPortfolio(path(), testKey());
    ASSERT_TRUE(created.ok()) << created.error().message.toStdString();
    portfolio = std::move(created).value();
}

} // namespace quotella::testing
