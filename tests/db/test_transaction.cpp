/*
 * Tests Database::transaction. Writes made in the callback commit together when it returns success
 * and all roll back when it returns an error. A nested call joins the outer one, and afterCommit
 * work waits for the outermost commit. The fixture keeps db and items open across each test,
 * starting from the single row "prima". names() reads the names through scan, apart from any
 * cursor.
 */
#include "db/dbtest.h"

#include <QTemporaryDir>

using namespace dbtest;

namespace {

class TransactionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("prova.db"));
        db = createDatabase(path);
        ASSERT_TRUE(db);
        ASSERT_TRUE(db->createTable(itemsDef()).ok());
        items = openTable(*db, QStringLiteral("Voci"));
        ASSERT_TRUE(items);
        ASSERT_TRUE(addItem(*items, "prima").ok());
    }

    QStringList names() const {
        QStringList out;
        EXPECT_TRUE(db->scan(QStringLiteral("Voci"), {"Nome"}, [&](const kit::db::RowView& r) {
                          out << r.text(0);
                          return true;
                      }).ok());
        return out;
    }

    // Stops at the first failing add and returns its status, so a transaction callback can return
    // it directly.
    kit::Status addTwo() {
        if (kit::Status s = addItem(*items, "uno"); !s)
            return s;
        return addItem(*items, "due");
    }

    QTemporaryDir dir;
    QString path;
    std::unique_ptr<Database> db;
    std::unique_ptr<Table> items;
};

TEST_F(TransactionTest, CommitsEveryWriteTogether) {
    const kit::Status s = db->transaction([&] {
        EXPECT_TRUE(db->inTransaction());
        return addTwo();
    });
    ASSERT_TRUE(s.ok());
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(items->recordCount(), 3);
    // The table is released and the file reopened, so the names are read from disk.
    items.reset();
    ASSERT_TRUE(db->close().ok());
    db = openDatabase(path);
    ASSERT_TRUE(db);
    EXPECT_EQ(names(), QStringList({"prima", "uno", "due"}));
}

TEST_F(TransactionTest, FailureRollsEverythingBackAndRefreshesCursors) {
    ASSERT_TRUE(items->moveFirst().ok());
    const std::int64_t first = items->currentRowId();
    auto other = openTable(*db, QStringLiteral("Voci"));
    ASSERT_TRUE(other && other->moveFirst().ok());

    const kit::Status s = db->transaction([&]() -> kit::Status {
        if (kit::Status w = addTwo(); !w)
            return w;
        if (kit::Status w = other->edit(); !w)
            return w;
        if (kit::Status w = other->setField(QStringLiteral("Nome"), "cambiata"); !w)
            return w;
        if (kit::Status w = other->update(); !w)
            return w;
        EXPECT_EQ(items->recordCount(), 3);
        // An empty name is refused with Constraint, and that error rolls back the two adds and the
        // edit of other.
        return addItem(*items, ""); // refused: the whole batch goes
    });
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().code, Error::Code::Constraint);
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(names(), QStringList({"prima"}));
    // After the roll back both cursors are re-read: counts drop back to 1 and other's edited field
    // shows "prima" again.
    EXPECT_EQ(items->recordCount(), 1);
    EXPECT_EQ(other->recordCount(), 1);
    EXPECT_EQ(other->field(QStringLiteral("Nome")), FieldValue("prima"))
        << "the rolled back edit is read again from the file";

    // items still holds the refused new row; cancelling it leaves no current row, and movePrevious
    // returns to the first row.
    items->cancelUpdate();
    EXPECT_EQ(items->currentRowId(), 0) << "the rolled back row is no longer current";
    ASSERT_TRUE(items->movePrevious().ok());
    EXPECT_EQ(items->currentRowId(), first);
}

TEST_F(TransactionTest, NestedTransactionJoinsTheOuterOne) {
    const kit::Status s = db->transaction([&]() -> kit::Status {
        if (kit::Status w = addItem(*items, "esterna"); !w)
            return w;
        // The inner error is returned from the outer callback too, so "esterna" is dropped along
        // with "interna".
        return db->transaction([&]() -> kit::Status {
            if (kit::Status w = addItem(*items, "interna"); !w)
                return w;
            return Error{Error::Code::Generic, QStringLiteral("interrotta")};
        });
    });
    EXPECT_EQ(s.error().message, "interrotta");
    EXPECT_EQ(names(), QStringList({"prima"}));
    EXPECT_EQ(items->recordCount(), 1);

    // A nested success commits with the outer transaction.
    ASSERT_TRUE(db->transaction([&] {
                      return db->transaction([&] { return addItem(*items, "interna"); });
                  }).ok());
    EXPECT_EQ(names(), QStringList({"prima", "interna"}));
}

TEST_F(TransactionTest, AfterCommitWaitsForTheOutermostCommitAndGoesWithARollBack) {
    QStringList ran;
    db->afterCommit([&] { ran << QStringLiteral("fuori"); });
    EXPECT_EQ(ran, QStringList({"fuori"})) << "outside a transaction it runs at once";

    ASSERT_TRUE(db->transaction([&]() -> kit::Status {
                      if (kit::Status w = addItem(*items, "uno"); !w)
                          return w;
                      // Registered inside the outer transaction, this runs only after the outer
                      // commit. By then inTransaction is false and all three names are in the
                      // file.
                      db->afterCommit([&] {
                          EXPECT_FALSE(db->inTransaction());
                          ran << names().join(u',');
                      });
                      const kit::Status inner = db->transaction([&] {
                          db->afterCommit([&] { ran << QStringLiteral("interna"); });
                          return addItem(*items, "due");
                      });
                      EXPECT_EQ(ran.size(), 1) << "nothing runs before the outer commit";
                      return inner;
                  }).ok());
    // Work runs in the order it was registered, the inner work included.
    EXPECT_EQ(ran, QStringList({"fuori", "prima,uno,due", "interna"}));

    ran.clear();
    // The inner transaction succeeds and registers "annullata", but the outer failure discards it,
    // and a later commit does not run it.
    const kit::Status failed = db->transaction([&]() -> kit::Status {
        if (kit::Status w = db->transaction([&] {
                db->afterCommit([&] { ran << QStringLiteral("annullata"); });
                return addItem(*items, "tre");
            });
            !w)
            return w;
        return addItem(*items, ""); // refused: the outer transaction rolls back
    });
    ASSERT_FALSE(failed.ok());
    EXPECT_TRUE(ran.isEmpty());
    ASSERT_TRUE(db->transaction([&] { return addItem(*items, "quattro"); }).ok());
    EXPECT_TRUE(ran.isEmpty()) << "work dropped by a roll back never runs later";
}

} // namespace
