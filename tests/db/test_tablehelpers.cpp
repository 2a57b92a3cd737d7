/*
 * Tests the row helpers of db/tablehelpers.h on the Voci table from ItemsTest. addRow and writeRow
 * set named fields and update as one step, leaving nothing pending on failure. addKeyIfMissing,
 * tableHas and columnTexts write and read by column value. openCheckedTable compares a table in
 * the file with a definition.
 */
#include "dbtest.h"

#include "db/tablehelpers.h"

#include <QTemporaryDir>

namespace dbtest {
namespace {

class TableHelpersTest : public ItemsTest {};

TEST_F(TableHelpersTest, RowsAreWrittenWholeOrNotAtAll) {
    ASSERT_TRUE(kit::db::addRow(*items, {{QStringLiteral("Nome"), QStringLiteral("pane")},
                                         {QStringLiteral("Importo"), Currency::fromInt(2)}})
                    .ok());
    // Success leaves no edit pending.
    EXPECT_FALSE(items->editPending());
    EXPECT_EQ(items->field(QStringLiteral("Quante")), FieldValue()) << "unset fields are Null";

    // An empty text is refused by the update, an unknown field by its setting: neither leaves a
    // row half written or an edit pending.
    for (const kit::db::FieldWrites& refused :
         {kit::db::FieldWrites{{QStringLiteral("Nome"), QStringLiteral("")}},
          kit::db::FieldWrites{{QStringLiteral("Nome"), QStringLiteral("latte")},
                               {QStringLiteral("Manca"), QStringLiteral("x")}}}) {
        EXPECT_FALSE(kit::db::addRow(*items, refused).ok());
        EXPECT_FALSE(items->editPending());
    }
    EXPECT_EQ(items->recordCount(), 1);

    ASSERT_TRUE(items->moveFirst().ok());
    ASSERT_TRUE(items->edit().ok());
    // writeRow works on a row already put in edit mode and commits it; fields it does not name
    // keep their values.
    ASSERT_TRUE(kit::db::writeRow(*items, {{QStringLiteral("Quante"), 3}}).ok());
    // Currency::fromInt(2) is stored raw as 20000, and the unnamed Quante now reads 3.
    EXPECT_EQ(queryText(*db, "SELECT Nome || '|' || Importo || '|' || Quante FROM Voci"),
              "pane|20000|3");
}

TEST_F(TableHelpersTest, KeysAreAddedOnceAndListedInTableOrder) {
    // The repeated "05" is stored once and the empty key adds no row, since the listing shows only
    // "05" and "04".
    for (const char* key : {"05", "04", "05", ""})
        ASSERT_TRUE(
            kit::db::addKeyIfMissing(*db, *items, QStringLiteral("Nome"), QString::fromLatin1(key))
                .ok());
    ASSERT_TRUE(addItem(*items, FieldValue()).ok());
    EXPECT_EQ(*kit::db::tableHas(*db, QStringLiteral("Voci"), QStringLiteral("Nome"), "04"), true);
    // Matching is by exact text: "4" does not find "04".
    EXPECT_EQ(*kit::db::tableHas(*db, QStringLiteral("Voci"), QStringLiteral("Nome"), "4"), false);
    EXPECT_EQ(*kit::db::columnTexts(*db, QStringLiteral("Voci"), QStringLiteral("Nome")),
              (QStringList{"05", "04"}))
        << "Null is left out";
    EXPECT_FALSE(kit::db::columnTexts(*db, QStringLiteral("Assente"), QStringLiteral("Nome")).ok());
}

TEST_F(TableHelpersTest, ATableWithOtherFieldsIsNotOpenedAsTheProgramsOwn) {
    TableDef other = itemsDef();
    // Changing only the second field's type to Integer is enough for the stored table to be
    // refused with NotADatabase.
    other.fields[1].type = kit::db::FieldType::Integer;
    auto opened = kit::db::openCheckedTable(*db, other);
    ASSERT_FALSE(opened.ok());
    EXPECT_EQ(opened.error().code, kit::Error::Code::NotADatabase);
    EXPECT_TRUE(kit::db::openCheckedTable(*db, itemsDef()).ok());
}

} // namespace
} // namespace dbtest
