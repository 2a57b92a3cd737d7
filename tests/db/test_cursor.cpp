/*
 * Exercises the Table cursor over a Voci table in a fresh SQLite file for each test: moves, the
 * bof and eof positions at both ends, adding, editing and deleting through addNew, edit, setField
 * and update, counts shared by every cursor of a table, and scans of chosen fields. It also checks
 * how Null, type and length limits, a closed database and an exception thrown in a scan come back
 * as errors. CursorTest::SetUp creates the database and its table each time, and reopen closes and
 * opens the file again so that a test sees what was really stored. The cursor can stand before the
 * first row (bof) or after the last (eof); an empty table is at both.
 */
#include "db/dbtest.h"

#include <QTemporaryDir>

#include <sqlite3.h>

using namespace dbtest;

namespace {

class CursorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("prova.db"));
        // createDatabase and openTable give a null pointer on failure, so each is asserted before
        // use.
        db = createDatabase(path);
        ASSERT_TRUE(db);
        ASSERT_TRUE(db->createTable(itemsDef()).ok());
        items = openTable(*db, QStringLiteral("Voci"));
        ASSERT_TRUE(items);
    }

    // Three rows "a", "b", "c"; the cursor is left at EOF.
    void addThree() {
        for (const char* name : {"a", "b", "c"})
            ASSERT_TRUE(addItem(*items, name).ok());
        // This moveNext must succeed and reach eof, which checks that the third row just added is
        // current and last.
        ASSERT_TRUE(items->moveNext().ok());
        ASSERT_TRUE(items->eof());
    }

    QString name() const {
        // textOr gives "<Null>" for a Null name, so Null shows in failure output distinct from any
        // real text.
        return items->field(QStringLiteral("Nome")).textOr(QStringLiteral("<Null>"));
    }

    void reopen() {
        // The cursor is dropped before the close, so none is left on the connection being closed;
        // the same file is then opened by path.
        items.reset();
        ASSERT_TRUE(db->close().ok());
        db = openDatabase(path);
        ASSERT_TRUE(db);
        items = openTable(*db, QStringLiteral("Voci"));
        ASSERT_TRUE(items);
    }

    QTemporaryDir dir;
    QString path;
    std::unique_ptr<Database> db;
    std::unique_ptr<Table> items;
};

// On an empty table a move to either end succeeds without leaving bof and eof, while moveNext has
// nowhere to go and fails; with no current row the id is 0 and fields read Null.
TEST_F(CursorTest, EmptyTableIsAtBothEnds) {
    EXPECT_EQ(items->recordCount(), 0);
    EXPECT_TRUE(items->eof());
    EXPECT_TRUE(items->bof());
    EXPECT_TRUE(items->moveFirst().ok());
    EXPECT_TRUE(items->eof() && items->bof());
    EXPECT_TRUE(items->moveLast().ok());
    EXPECT_TRUE(items->eof() && items->bof());
    EXPECT_FALSE(items->moveNext().ok());
    EXPECT_EQ(items->currentRowId(), 0);
    EXPECT_TRUE(items->field(QStringLiteral("Nome")).isNull());
    EXPECT_FALSE(items->edit().ok());
    EXPECT_FALSE(items->deleteCurrent().ok());
}

// Moving before the first row reaches bof, where fields read Null; a second movePrevious there
// fails with NotFound, and moveNext returns to the first row. positionOf counts from 1, so b, the
// second row, is at 2.
TEST_F(CursorTest, MovesWalkStoredOrderAndStopAtBothEnds) {
    addThree();
    ASSERT_TRUE(items->moveFirst().ok());
    EXPECT_EQ(name(), "a");
    EXPECT_FALSE(items->bof());
    ASSERT_TRUE(items->movePrevious().ok());
    EXPECT_TRUE(items->bof());
    EXPECT_FALSE(items->eof());
    EXPECT_TRUE(items->field(QStringLiteral("Nome")).isNull());
    EXPECT_EQ(items->movePrevious().error().code, Error::Code::NotFound);
    ASSERT_TRUE(items->moveNext().ok());
    EXPECT_EQ(name(), "a");

    QStringList seen;
    ASSERT_TRUE(items->moveFirst().ok());
    while (!items->eof()) {
        seen << name();
        ASSERT_TRUE(items->moveNext().ok());
    }
    EXPECT_EQ(seen, QStringList({"a", "b", "c"}));
    EXPECT_FALSE(items->moveNext().ok());
    ASSERT_TRUE(items->movePrevious().ok());
    EXPECT_EQ(name(), "c");

    ASSERT_TRUE(items->moveLast().ok());
    EXPECT_EQ(name(), "c");
    ASSERT_TRUE(items->movePrevious().ok());
    EXPECT_EQ(name(), "b");
    const std::int64_t b = items->currentRowId();
    EXPECT_EQ(items->positionOf(b).valueOr(-1), 2);
    ASSERT_TRUE(items->moveFirst().ok());
    ASSERT_TRUE(items->moveToRowId(b).ok());
    EXPECT_EQ(name(), "b");
    // A failed moveToRowId leaves the cursor on b.
    EXPECT_EQ(items->moveToRowId(b + 100).error().code, Error::Code::NotFound);
    EXPECT_EQ(name(), "b");
    EXPECT_EQ(items->positionOf(b + 100).error().code, Error::Code::NotFound);
}

// addNew starts a pending row: its fields read as set so far, but recordCount stays 3 until update
// writes it. The written row is then current and last, at position 4.
TEST_F(CursorTest, AddNewAppendsAndBecomesCurrent) {
    addThree();
    ASSERT_TRUE(items->moveFirst().ok());
    items->addNew();
    // Field names match regardless of case: nome finds Nome.
    ASSERT_TRUE(items->setField(QStringLiteral("nome"), "d").ok());
    EXPECT_EQ(name(), "d") << "a pending row reads its values as set so far";
    EXPECT_EQ(items->recordCount(), 3);
    ASSERT_TRUE(items->update().ok());
    EXPECT_FALSE(items->editPending());
    EXPECT_EQ(name(), "d");
    EXPECT_EQ(items->recordCount(), 4);
    EXPECT_EQ(items->positionOf(items->currentRowId()).valueOr(-1), 4);
    ASSERT_TRUE(items->moveNext().ok());
    EXPECT_TRUE(items->eof());

    items->addNew();
    ASSERT_TRUE(items->setField(QStringLiteral("Nome"), "mai").ok());
    ASSERT_TRUE(items->moveFirst().ok());
    EXPECT_FALSE(items->editPending()) << "a move drops the pending row";
    EXPECT_EQ(items->recordCount(), 4);
}

// edit followed by update changes the row in place: it keeps its id and its place between a and c,
// and after reopen Quante reads 7 from the file.
TEST_F(CursorTest, EditChangesCurrentRowAndKeepsIt) {
    addThree();
    ASSERT_TRUE(items->moveFirst().ok());
    ASSERT_TRUE(items->moveNext().ok());
    const std::int64_t b = items->currentRowId();
    ASSERT_TRUE(items->edit().ok());
    ASSERT_TRUE(items->setField(QStringLiteral("Nome"), "B").ok());
    ASSERT_TRUE(items->setField(QStringLiteral("Quante"), 7).ok());
    ASSERT_TRUE(items->update().ok());
    EXPECT_EQ(items->currentRowId(), b);
    EXPECT_EQ(name(), "B");
    ASSERT_TRUE(items->moveNext().ok());
    EXPECT_EQ(name(), "c");
    EXPECT_EQ(items->recordCount(), 3);

    reopen();
    ASSERT_TRUE(items->moveToRowId(b).ok());
    EXPECT_EQ(name(), "B");
    EXPECT_EQ(items->field(QStringLiteral("Quante")), FieldValue(7));
    EXPECT_EQ(items->positionOf(b).valueOr(-1), 2);
}

// After deleteCurrent there is no current row (id 0, Null fields), but the cursor still knows
// where the deleted row stood: moveNext goes to the row after it, and movePrevious to the row
// before it.
TEST_F(CursorTest, DeleteLeavesNoCurrentRowUntilAMove) {
    addThree();
    ASSERT_TRUE(items->moveFirst().ok());
    ASSERT_TRUE(items->moveNext().ok());
    ASSERT_TRUE(items->deleteCurrent().ok());
    EXPECT_EQ(items->recordCount(), 2);
    EXPECT_EQ(items->currentRowId(), 0);
    EXPECT_TRUE(items->field(QStringLiteral("Nome")).isNull());
    EXPECT_FALSE(items->eof());
    // Without a move in between, a second delete fails and removes nothing.
    EXPECT_FALSE(items->deleteCurrent().ok());
    EXPECT_EQ(items->recordCount(), 2);
    ASSERT_TRUE(items->moveNext().ok());
    EXPECT_EQ(name(), "c") << "the row after the deleted one";

    ASSERT_TRUE(items->deleteCurrent().ok());
    ASSERT_TRUE(items->movePrevious().ok());
    EXPECT_EQ(name(), "a") << "the row before the deleted one";
    ASSERT_TRUE(items->deleteCurrent().ok());
    EXPECT_EQ(items->recordCount(), 0);
    EXPECT_TRUE(items->eof() && items->bof());
    // Even with the table empty, the first moveNext after a delete still succeeds; only the one
    // after it fails.
    EXPECT_TRUE(items->moveNext().ok()) << "the move that follows the delete";
    EXPECT_FALSE(items->moveNext().ok());

    reopen();
    EXPECT_EQ(items->recordCount(), 0);
}

// Accented text with quotes and a negative amount come back unchanged, and Importo is kept in the
// file as a SQLite integer holding the raw value, -123456789.
TEST_F(CursorTest, ValuesAndNullSurviveReopen) {
    const Currency amount = Currency::fromRaw(-123456789);
    ASSERT_TRUE(addItem(*items, "àè€ \"x\"", amount, -5).ok());
    ASSERT_TRUE(addItem(*items, {}).ok());
    reopen();
    ASSERT_TRUE(items->moveFirst().ok());
    EXPECT_EQ(name(), QStringLiteral("àè€ \"x\""));
    EXPECT_EQ(items->field(QStringLiteral("Importo")).currency(), amount);
    EXPECT_EQ(items->field(QStringLiteral("Quante")).integer(), -5);
    EXPECT_EQ(queryText(*db, "SELECT typeof(Importo) || ' ' || Importo FROM Voci LIMIT 1"),
              "integer -123456789");
    ASSERT_TRUE(items->moveNext().ok());
    for (const char* field : {"Nome", "Importo", "Quante"}) {
        const FieldValue v = items->field(QString::fromLatin1(field));
        EXPECT_TRUE(v.isNull()) << field;
        // For a Null field, text(), currency() and integer() each test false.
        EXPECT_FALSE(v.text() || v.currency() || v.integer()) << field;
    }
    // An unknown field name reads as a default FieldValue rather than failing.
    EXPECT_EQ(items->field(QStringLiteral("Sconosciuto")), FieldValue());
}

// setField converts between number types: the integer 12 into Importo becomes 12 whole units, and
// the amount 25000 raw, that is 2,5, into Quante becomes 2. Text into a number field or a number
// into Nome is refused with Constraint.
TEST_F(CursorTest, SetFieldConvertsNumbersAndRefusesOtherTypes) {
    items->addNew();
    EXPECT_TRUE(items->setField(QStringLiteral("Importo"), 12).ok());
    EXPECT_EQ(items->field(QStringLiteral("Importo")).currency(), Currency::fromInt(12));
    EXPECT_TRUE(items->setField(QStringLiteral("Quante"), Currency::fromRaw(25000)).ok());
    EXPECT_EQ(items->field(QStringLiteral("Quante")).integer(), 2) << "2.5 rounds to even";
    EXPECT_EQ(items->setField(QStringLiteral("Nome"), 3).error().code, Error::Code::Constraint);
    EXPECT_EQ(items->setField(QStringLiteral("Importo"), "3").error().code,
              Error::Code::Constraint);
    EXPECT_EQ(items->setField(QStringLiteral("Manca"), 3).error().code, Error::Code::NotFound);
    // Once cancelUpdate drops the pending row, setField has no row to change and fails.
    items->cancelUpdate();
    EXPECT_FALSE(items->setField(QStringLiteral("Nome"), "x").ok()) << "no edit pending";
}

// The cursor refuses an empty name before writing and leaves the row pending, so setting Nome to
// Null and updating then stores it. The raw INSERT shows that the file refuses '' as well, which
// leaves one row.
TEST_F(CursorTest, EmptyTextIsRefusedByLayerAndFile) {
    EXPECT_EQ(addItem(*items, "").error().code, Error::Code::Constraint);
    EXPECT_TRUE(items->editPending());
    EXPECT_EQ(items->recordCount(), 0);
    ASSERT_TRUE(items->setField(QStringLiteral("Nome"), {}).ok());
    ASSERT_TRUE(items->update().ok()) << "Null is not an empty text";

    EXPECT_EQ(db->execute(QStringLiteral("INSERT INTO Voci (Nome) VALUES ('')")).error().code,
              Error::Code::Constraint);
    EXPECT_EQ(queryText(*db, "SELECT count(*) FROM Voci"), "1");
}

TEST_F(CursorTest, IntegerFieldsHoldSixteenBits) {
    const struct {
        std::int64_t value;
        bool stored;
    } cases[] = {{-32769, false}, {-32768, true}, {0, true},
                 {32767, true},   {32768, false}, {100000, false}};
    // expected counts the stored rows; each case adds its bool, 1 or 0.
    std::int64_t expected = 0;
    for (const auto& c : cases) {
        const kit::Status s = addItem(*items, "n", {}, c.value);
        EXPECT_EQ(s.ok(), c.stored) << c.value;
        if (!s.ok()) {
            EXPECT_EQ(s.error().code, Error::Code::Constraint) << c.value;
            // A refused add leaves its row pending, so it is cancelled before the next addItem
            // starts another.
            items->cancelUpdate();
        }
        expected += c.stored;
        EXPECT_EQ(items->recordCount(), expected);
    }
    // The file itself also refuses 40000 and a text value in Quante, not only the cursor.
    EXPECT_EQ(db->execute(QStringLiteral("INSERT INTO Voci (Quante) VALUES (40000)")).error().code,
              Error::Code::Constraint);
    EXPECT_EQ(db->execute(QStringLiteral("INSERT INTO Voci (Quante) VALUES ('many')")).error().code,
              Error::Code::Constraint)
        << "the table is strict about types";
}

// Table names compare without regard to case, so VOCI clashes with Voci, and kit_meta can be
// neither opened nor seen.
TEST_F(CursorTest, TablesAreCreatedOnceAndReadBackFromTheFile) {
    const kit::Status again = db->createTable(itemsDef());
    EXPECT_EQ(again.error().code, Error::Code::Exists);
    TableDef other = itemsDef();
    other.name = QStringLiteral("VOCI");
    EXPECT_EQ(db->createTable(other).error().code, Error::Code::Exists);
    EXPECT_TRUE(db->hasTable(QStringLiteral("voci")));

    auto missing = db->openTable(QStringLiteral("Assente"));
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().code, Error::Code::NotFound);
    EXPECT_EQ(db->openTable(QStringLiteral("kit_meta")).error().code, Error::Code::NotFound);
    EXPECT_FALSE(db->hasTable(QStringLiteral("kit_meta")));

    // Refused definitions: the name kit_meta, no fields, two fields differing only in case, and a
    // field named rowid.
    for (const TableDef& bad :
         {TableDef{QStringLiteral("kit_meta"), {{QStringLiteral("a"), FieldType::Text}}},
          TableDef{QStringLiteral("Vuota"), {}},
          TableDef{
              QStringLiteral("Doppia"),
              {{QStringLiteral("a"), FieldType::Text}, {QStringLiteral("A"), FieldType::Text}}},
          TableDef{QStringLiteral("ConRowid"), {{QStringLiteral("rowid"), FieldType::Integer}}}})
        EXPECT_FALSE(db->createTable(bad).ok()) << bad.name.toStdString();

    // After reopen the definition is read back from the file with the same field names and types
    // in the same order, and an open in another case gives the stored name Voci.
    reopen();
    const TableDef& read = items->def();
    ASSERT_EQ(read.fields.size(), itemsDef().fields.size());
    for (std::size_t i = 0; i < read.fields.size(); ++i) {
        EXPECT_EQ(read.fields[i].name, itemsDef().fields[i].name);
        EXPECT_EQ(read.fields[i].type, itemsDef().fields[i].type);
    }
    auto byOtherCase = db->openTable(QStringLiteral("voci"));
    ASSERT_TRUE(byOtherCase.ok());
    EXPECT_EQ((*byOtherCase)->name(), "Voci");
}

// The count comes from the table, not from the cursor: a row added through items and a row deleted
// through second both show in each cursor.
TEST_F(CursorTest, CountsFollowWritesThroughEveryCursorOfTheTable) {
    addThree();
    auto second = openTable(*db, QStringLiteral("Voci"));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->recordCount(), 3);
    ASSERT_TRUE(addItem(*items, "d").ok());
    EXPECT_EQ(second->recordCount(), 4);
    ASSERT_TRUE(second->moveFirst().ok());
    ASSERT_TRUE(second->deleteCurrent().ok());
    EXPECT_EQ(items->recordCount(), 3);
    EXPECT_EQ(second->recordCount(), 3);
}

// Cursor calls made after the database is closed, and again after its object is destroyed, return
// errors.
TEST_F(CursorTest, CursorOfAClosedDatabaseFailsCleanly) {
    addThree();
    ASSERT_TRUE(items->moveFirst().ok());
    ASSERT_TRUE(db->close().ok());
    EXPECT_FALSE(items->moveNext().ok());
    EXPECT_FALSE(addItem(*items, "x").ok());
    EXPECT_FALSE(items->positionOf(1).ok());
    db.reset();
    EXPECT_FALSE(items->moveLast().ok());
    EXPECT_FALSE(items->deleteCurrent().ok());
}

TEST_F(CursorTest, ScanGivesFieldsInListOrderWithRowIds) {
    ASSERT_TRUE(addItem(*items, "a", Currency::fromInt(1), 10).ok());
    ASSERT_TRUE(addItem(*items, {}, Currency::fromRaw(5), {}).ok());
    ASSERT_TRUE(addItem(*items, "c", Currency::fromInt(3), 30).ok());

    std::vector<std::int64_t> ids;
    QStringList rows;
    // scan visits rows in rowid order and gives the listed fields by index: 0 is Quante, 1 Nome, 2
    // Importo. For the Null row, integer(0) gives 0 and utf8(1) gives no bytes, so value() no
    // longer equals the converted FieldValue and the last column reads 0; for the other rows it
    // reads 1.
    const kit::Status s = db->scan(
        QStringLiteral("Voci"), {"Quante", "Nome", "Importo"}, [&](const kit::db::RowView& row) {
            ids.push_back(row.rowId());
            rows << QStringLiteral("%1|%2|%3|%4|%5")
                        .arg(row.integer(0))
                        .arg(row.isNull(1) ? "<Null>" : row.text(1))
                        .arg(row.currency(2).raw())
                        .arg(QString::fromUtf8(row.utf8(1).toByteArray()))
                        .arg(row.value(0) == FieldValue(row.integer(0)) &&
                             row.value(2) == FieldValue(row.currency(2)));
            return true;
        });
    ASSERT_TRUE(s.ok()) << s.error().message.toStdString();
    EXPECT_EQ(rows, QStringList({"10|a|10000|a|1", "0|<Null>|5||0", "30|c|30000|c|1"}));
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_TRUE(ids[0] < ids[1] && ids[1] < ids[2]);

    int visited = 0;
    // An empty field list is accepted; the callback returns false on its second call, so the scan
    // stops after two rows and still reports success.
    ASSERT_TRUE(db->scan(QStringLiteral("Voci"), {}, [&](const kit::db::RowView&) {
                      return ++visited < 2;
                  }).ok());
    EXPECT_EQ(visited, 2);
    // An unknown field or an unknown table fails with NotFound.
    EXPECT_EQ(
        db->scan(QStringLiteral("Voci"), {"Manca"}, [](const auto&) { return true; }).error().code,
        Error::Code::NotFound);
    EXPECT_EQ(
        db->scan(QStringLiteral("Assente"), {}, [](const auto&) { return true; }).error().code,
        Error::Code::NotFound);
}

// A length limit for every connection the test makes, so that a value too long for SQLite needs
// no gigabyte of memory: the layer meets it the same way.
int lowerLengthLimit(sqlite3* db, char**, const sqlite3_api_routines*) {
    // Registered as an auto extension, this runs for each connection opened afterwards, so the
    // connection made by reopen gets the 100000-byte limit.
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, 100000);
    return SQLITE_OK;
}

TEST_F(CursorTest, AValueTooLongToStoreIsAnErrorNotANull) {
    ASSERT_TRUE(addItem(*items, "prima").ok());
    // sqlite3_auto_extension takes a pointer of type void(*)(), so the entry point is cast to that
    // type.
    const auto limit = reinterpret_cast<void (*)()>(lowerLengthLimit);
    sqlite3_auto_extension(limit);
    reopen();
    // 150000 copies of é take 300000 UTF-8 bytes, and 150000 z take 150000 bytes; both exceed the
    // limit, so both the add and the edit must fail.
    const kit::Status added = addItem(*items, QString(150000, QChar(0xe9)), Currency::fromInt(2));
    const kit::Status changed = [&] {
        EXPECT_TRUE(items->moveFirst().ok());
        EXPECT_TRUE(items->edit().ok());
        EXPECT_TRUE(items->setField(QStringLiteral("Nome"), QString(150000, QChar('z'))).ok());
        return items->update();
    }();
    // The extension is cancelled before the assertions, so a failing one cannot leave the limit in
    // force for later connections.
    sqlite3_cancel_auto_extension(limit);

    for (const kit::Status& s : {added, changed}) {
        ASSERT_FALSE(s.ok());
        EXPECT_EQ(s.error().code, Error::Code::Constraint);
        EXPECT_TRUE(s.error().message.contains("troppo grande")) << s.error().message.toStdString();
    }
    // The refused update leaves its edit pending, so it is dropped first; the reopen, now without
    // the limit, shows only the first row, unchanged.
    items->cancelUpdate();
    reopen();
    EXPECT_EQ(items->recordCount(), 1);
    ASSERT_TRUE(items->moveFirst().ok());
    EXPECT_EQ(name(), "prima");
}

TEST_F(CursorTest, RunningOutOfMemoryInAScanIsAnError) {
    addThree();
    int calls = 0;
    // The bad_alloc thrown on the first row ends the scan, with one call made, and it returns as
    // an error status rather than an exception.
    const kit::Status failed =
        db->scan(QStringLiteral("Voci"), {QStringLiteral("Nome")}, [&](const auto&) -> bool {
            ++calls;
            throw std::bad_alloc();
        });
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(failed.error().message.contains("Memoria insufficiente"));
    EXPECT_TRUE(
        db->scan(QStringLiteral("Voci"), {QStringLiteral("Nome")}, [](const auto&) { return true; })
            .ok())
        << "the database stays usable";
}

} // namespace
