/*
 * Tests findRecordForRow, which maps a row of a calculation result, given by its slot, back to the
 * row id of a live record that shows the same values. The FindRecord fixture makes such a row by
 * adding a record and then removing it, so its slot keeps the values but is no longer live. This
 * is the same state a listed row is in after its record changes. The cases cover how dates, names,
 * Null and amounts are compared, and show that the earliest match in table order wins. The last
 * test runs the lookup on rows that CalcoloNormale produced.
 */
#include "calc/selezionarecord.h"

#include "calc/calcolo.h"
#include "support/ledgerbuilder.h"

#include "records/records.h"

#include <gtest/gtest.h>

namespace spesario {
namespace {

using kit::Currency;
using testing::amount;

// Every record built here shares the article "Luce", so the other fields decide whether a row
// matches.
RecordFields rec(std::optional<QString> data, std::optional<QString> categoria,
                 std::optional<QString> descrizione, std::optional<Currency> entrate,
                 std::optional<Currency> uscite) {
    return {data, categoria, QStringLiteral("Luce"), descrizione, entrate, uscite};
}

// The records in a store of their own; a listed row is a slot that holds what the row shows,
// left readable but no longer live, as after a change of its record.
class FindRecord : public ::testing::Test {
protected:
    // setEmpty clears the store but leaves lastRowId alone. A SetUp call inside a test therefore
    // starts a new store without reusing row ids.
    void SetUp() override { store.setEmpty(); }
    std::int64_t add(const RecordFields& f) {
        store.add(++lastRowId, f);
        return lastRowId;
    }
    // The record is added and removed at once, so the returned slot can still be read but can
    // never be the match itself.
    Slot row(const RecordFields& shown) {
        const std::int64_t id = add(shown);
        const Slot slot = *store.liveSlot(id);
        store.remove(id);
        return slot;
    }
    // The row is added after any records the test stored earlier, and then removed. The search
    // therefore sees only those earlier records.
    std::optional<std::int64_t> find(const RecordFields& shown) {
        return findRecordForRow(store, row(shown));
    }

    RecordStore store;
    std::int64_t lastRowId = 0;
};

TEST_F(FindRecord, DatesCompareAsDatesAndOtherTextsExactly) {
    const RecordFields listed = rec("15/08/2005", "Casa", "a", amount(0), amount(10));
    struct Case {
        const char* stored; // the Data of the only record; nullptr for Null
        const char* shown;  // the Data of the listed row
        bool found;
    };
    // Dates that parse compare by value, so a one-digit month or a two-digit year still matches
    // the full form, while another century does not. Texts that are not dates must match exactly,
    // letter case included. A date that does not exist, such as 31 February, falls back to exact
    // text and matches itself.
    const Case cases[] = {
        {"15/08/2005", "15/08/2005", true},
        {"15/08/05", "15/08/2005", true},
        {"15/8/2005", "15/08/2005", true},
        {"15/08/1905", "15/08/2005", false},
        {"", "15/08/2005", false},
        {"boh", "boh", true},
        {"Boh", "boh", false},
        {nullptr, "", true},
        {"", nullptr, true},
        {"31/02/2005", "31/02/2005", true},
    };
    for (const Case& c : cases) {
        // Each case restarts with an empty store, so the record of an earlier case cannot be the
        // one found.
        SetUp();
        RecordFields stored = listed;
        stored.data = c.stored ? std::optional<QString>(QString::fromUtf8(c.stored)) : std::nullopt;
        const std::int64_t id = add(stored);
        RecordFields shown = listed;
        shown.data = c.shown ? std::optional<QString>(QString::fromUtf8(c.shown)) : std::nullopt;
        EXPECT_EQ(find(shown), c.found ? std::optional<std::int64_t>(id) : std::nullopt)
            << (c.stored ? c.stored : "Null") << " / " << (c.shown ? c.shown : "Null");
    }
}

TEST_F(FindRecord, NamesExactlyAndAmountsAsShown) {
    const std::int64_t id =
        add(rec("20/08/2005", "Casa", "c", Currency::fromRaw(100040), std::nullopt));
    // This second record has Null category and description and zero Uscite. It is id + 1, which
    // the last check expects to find.
    add(rec("20/08/2005", std::nullopt, std::nullopt, amount(1), amount(0)));
    EXPECT_EQ(find(rec("20/08/2005", "Casa", "c", amount(10), std::nullopt)), id)
        << "10,004 shows as 10,00";
    EXPECT_EQ(find(rec("20/08/2005", "Casa", "c", amount(10, 1), std::nullopt)), std::nullopt);
    EXPECT_EQ(find(rec("20/08/2005", "Casa", "c", amount(10), Currency())), std::nullopt)
        << "a Null amount is not 0,00";
    // Names are compared with letter case, unlike in the calculation's selection.
    EXPECT_EQ(find(rec("20/08/2005", "casa", "c", amount(10), std::nullopt)), std::nullopt)
        << "names match exactly";
    EXPECT_EQ(find(rec("20/08/2005", "", "", amount(1), amount(0))), id + 1)
        << "an empty text shows as Null does";
}

// Two identical records are separated by other records. A lookup from the later one's own live
// slot still returns the earlier one.
TEST_F(FindRecord, TheFirstMatchInTableOrderWins) {
    add(rec("01/08/2005", "Casa", "altro", amount(0), amount(5)));
    const std::int64_t first = add(rec("15/08/2005", "Casa", "bolletta", amount(0), amount(50)));
    add(rec("16/08/2005", "Casa", "altro", amount(0), amount(5)));
    const std::int64_t second = add(rec("15/08/2005", "Casa", "bolletta", amount(0), amount(50)));
    EXPECT_EQ(findRecordForRow(store, *store.liveSlot(second)), first);
    // position is one-based in table order, so the first identical record sits second, after the
    // one added before it.
    EXPECT_EQ(store.position(first), 2);

    // Another form of the same date, stored first, is found first.
    SetUp();
    const std::int64_t older = add(rec("15/8/2005", "Casa", "x", amount(1), std::nullopt));
    const std::int64_t newer = add(rec("15/08/2005", "Casa", "x", amount(1), std::nullopt));
    // The short and full forms of a date count as equal, so the record stored earlier wins even
    // though its text differs.
    EXPECT_EQ(findRecordForRow(store, *store.liveSlot(newer)), older);
}

TEST_F(FindRecord, AChangedOrDeletedRecordIsNotFound) {
    const std::int64_t changed = add(rec("15/08/2005", "Casa", "a", amount(0), amount(10)));
    const std::int64_t deleted = add(rec("15/08/2005", "Casa", "b", amount(0), amount(10)));
    const Slot changedRow = *store.liveSlot(changed);
    const Slot deletedRow = *store.liveSlot(deleted);
    // The slots are taken while live. After the change and the delete, no live record holds their
    // values any more.
    store.change(changed, rec("15/08/2005", "Casa", "a", amount(0), amount(11)));
    store.remove(deleted);
    EXPECT_EQ(findRecordForRow(store, changedRow), std::nullopt);
    EXPECT_EQ(findRecordForRow(store, deletedRow), std::nullopt);
    // Changed back, the record matches its old row again.
    store.change(changed, rec("15/08/2005", "Casa", "a", amount(0), amount(10)));
    // Matching goes by values, not by identity, so restoring the old values makes the old row
    // match again.
    EXPECT_EQ(findRecordForRow(store, changedRow), changed);
}

class SelezionaRecord : public testing::LedgerTest {};

TEST_F(SelezionaRecord, RowsOfTheCalculationFindTheirRecordsInTheFile) {
    const auto altro = add({"01/08/2005", "Casa", "Luce", "altro", amount(0), amount(5)});
    const auto first = add({"15/08/2005", "Casa", "Luce", "bolletta", amount(0), amount(50)});
    const auto unreadable = add({"prima o poi", "Casa", "Gas", "d", amount(1), amount(0)});
    const auto nullDate = add({std::nullopt, std::nullopt, "Gas", "e", amount(1), amount(0)});
    const auto second = add({"15/08/05", "Casa", "Luce", "bolletta", amount(0), amount(50)});
    // With the default state, the five rows come out with the unreadable date first, then the Null
    // date, then the dated records in date order. The two "bolletta" records are last, and both
    // map to the first one.
    auto r = CalcoloNormale(records(), CalcState());
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(r->rows.size(), 5u);
    const RecordStore& store = ledger->records;
    std::vector<std::int64_t> found;
    for (const CalcRow& row : r->rows)
        found.push_back(findRecordForRow(store, row.slot).value_or(0));
    EXPECT_EQ(found, (std::vector<std::int64_t>{unreadable, nullDate, altro, first, first}));
    // The last row still holds the second record's own slot, even though the lookup resolves it to
    // the first.
    EXPECT_EQ(store.rowId(r->rows[4].slot), second);
    EXPECT_EQ(store.position(first), 2);
    // recordPosition counts from one in table order, so the fifth record added is at 5.
    EXPECT_EQ(*recordPosition(*ledger, second), 5);

    // After deleting the first identical record, the same row resolves to the one that is left.
    // After deleting that too, it resolves to nothing.
    ASSERT_TRUE(deleteRecord(*ledger, first).ok());
    EXPECT_EQ(findRecordForRow(store, r->rows[3].slot), second)
        << "the identical record that is left";
    ASSERT_TRUE(deleteRecord(*ledger, second).ok());
    EXPECT_EQ(findRecordForRow(store, r->rows[3].slot), std::nullopt);
}

} // namespace
} // namespace spesario
