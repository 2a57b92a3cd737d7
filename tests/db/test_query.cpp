/*
 * Tests queries prepared through the database object: typed binding and reading back, a refused
 * bind, two live copies of the same SQL, and deleting rows by a column value while table cursors
 * are open. Each test starts from the ItemsTest fixture, which supplies db and an items cursor
 * over an empty Voci table. bind returns the query so calls chain, and errors surface from run or
 * next.
 */
#include "dbtest.h"

#include <QTemporaryDir>

namespace dbtest {
namespace {

class QueryTest : public ItemsTest {};

TEST_F(QueryTest, TypedBindsAndReadsRoundTrip) {
    auto insert = db->query(QStringLiteral("INSERT INTO Voci (Nome, Importo, Quante) "
                                           "VALUES (?1, ?2, ?3)"));
    ASSERT_TRUE(insert.ok()) << insert.error().message.toStdString();
    ASSERT_TRUE(insert.value()
                    .bind(1, QStringLiteral("però"))
                    .bind(2, Currency::fromRaw(123456))
                    .bind(3, 7)
                    .run()
                    .ok());
    // A default FieldValue and bindNull both store Null. changes() reports one row for the last
    // run.
    ASSERT_TRUE(
        insert.value().bind(1, FieldValue()).bindNull(2).bind(3, FieldValue(-2)).run().ok());
    EXPECT_EQ(insert.value().changes(), 1);

    auto select =
        db->query(QStringLiteral("SELECT Nome, Importo, Quante FROM Voci ORDER BY rowid"));
    ASSERT_TRUE(select.ok());
    kit::db::Query& q = select.value();
    // next() yields whether a row was read, and false once past the last row.
    ASSERT_TRUE(q.next().value());
    EXPECT_EQ(q.text(0), QStringLiteral("però"));
    EXPECT_EQ(q.currency(1), Currency::fromRaw(123456));
    EXPECT_EQ(q.integer(2), 7);
    ASSERT_TRUE(q.next().value());
    EXPECT_TRUE(q.isNull(0));
    EXPECT_TRUE(q.isNull(1));
    EXPECT_EQ(q.value(0), FieldValue());
    EXPECT_EQ(q.value(2), FieldValue(-2));
    EXPECT_FALSE(q.next().value());
}

TEST_F(QueryTest, ARefusedBindFailsTheStepAndRunsNothing) {
    auto insert = db->query(QStringLiteral("INSERT INTO Voci (Nome) VALUES (?1)"));
    ASSERT_TRUE(insert.ok());
    // Binding parameter 2 of a statement that has only ?1 is not reported at bind time. The error
    // comes from run, names the parameter, and the insert does not happen.
    const kit::Status s = insert.value().bind(1, QStringLiteral("a")).bind(2, 5).run();
    ASSERT_FALSE(s.ok());
    EXPECT_TRUE(s.error().message.contains(QStringLiteral("parametro 2")))
        << s.error().message.toStdString();
    items->refresh();
    EXPECT_EQ(items->recordCount(), 0);

    // An unknown column fails at prepare time, and an unknown table fails with NotFound.
    EXPECT_FALSE(db->query(QStringLiteral("SELECT Manca FROM Voci")).ok());
    EXPECT_EQ(db->query(QStringLiteral("SELECT 1 FROM Assente")).error().code,
              Error::Code::NotFound);
}

TEST_F(QueryTest, TheSameSqlCanRunNestedAndIsReusedAfterwards) {
    ASSERT_TRUE(addItem(*items, "a").ok());
    ASSERT_TRUE(addItem(*items, "b").ok());
    const QString sql = QStringLiteral("SELECT Nome FROM Voci WHERE Nome >= ?1 ORDER BY Nome");
    // Both queries use the same SQL text, yet stepping the inner one leaves the outer row readable
    // as "a".
    auto outer = db->query(sql);
    ASSERT_TRUE(outer.ok());
    ASSERT_TRUE(outer.value().bind(1, QStringLiteral("a")).next().value());
    {
        auto inner = db->query(sql);
        ASSERT_TRUE(inner.ok());
        ASSERT_TRUE(inner.value().bind(1, QStringLiteral("b")).next().value());
        EXPECT_EQ(inner.value().text(0), QStringLiteral("b"));
    }
    EXPECT_EQ(outer.value().text(0), QStringLiteral("a")) << "the outer row is untouched";
    EXPECT_FALSE(db->close().ok()) << "a query in use keeps the database open";

    // The same variable then takes a query on different SQL and runs normally.
    outer = db->query(QStringLiteral("SELECT count(*) FROM Voci"));
    ASSERT_TRUE(outer.value().next().value());
    EXPECT_EQ(outer.value().integer(0), 2);
}

TEST_F(QueryTest, DeleteByValueKeepsCursorsCurrent) {
    for (const char* name : {"a", "b", "a", "c"})
        ASSERT_TRUE(addItem(*items, name).ok());
    auto other = openTable(*db, QStringLiteral("Voci"));
    ASSERT_TRUE(other->moveFirst().ok()); // on the first "a"
    ASSERT_TRUE(items->moveLast().ok());  // on "c"

    // Both "a" rows go and the count is returned. items stays on "c". other, which was on a
    // deleted row, has no current row (id 0), and moveNext takes it to "b".
    auto removed = db->deleteWhere(QStringLiteral("Voci"), QStringLiteral("Nome"), "a");
    ASSERT_TRUE(removed.ok());
    EXPECT_EQ(*removed, 2);
    EXPECT_EQ(items->recordCount(), 2);
    EXPECT_EQ(other->recordCount(), 2);
    EXPECT_EQ(items->field(QStringLiteral("Nome")), FieldValue("c"));
    EXPECT_EQ(other->currentRowId(), 0) << "the deleted row is no longer current";
    ASSERT_TRUE(other->moveNext().ok());
    EXPECT_EQ(other->field(QStringLiteral("Nome")), FieldValue("b"));

    // An empty value removes nothing and returns 0. The internal kit_meta table is refused.
    EXPECT_EQ(db->deleteWhere(QStringLiteral("Voci"), QStringLiteral("Nome"), {}).value(), 0);
    EXPECT_FALSE(db->deleteWhere(QStringLiteral("kit_meta"), QStringLiteral("name"), "x").ok());
}

} // namespace
} // namespace dbtest
