#include "core/pagination.h"

#include <gtest/gtest.h>

namespace {

using kit::RowPlacement;

// The placements the programs print with: a report window's portrait list, the reminder lists,
// and the record table without and with a title.
constexpr RowPlacement kPortrait{700, 250, 15500};
constexpr RowPlacement kReminders{700, 250, 10701};
constexpr RowPlacement kTable{700, 220, 10700};
constexpr RowPlacement kTableTitled{1000, 220, 10700};

TEST(Pagination, PagesOfRowsThatFillAPageExactlyOrOneMore) {
    struct Case {
        const char* name;
        RowPlacement rows;
        int rowCount;
        bool closing;
        int pages;
    };
    const Case cases[] = {
        {"an empty list still prints its heads", kPortrait, 0, false, 1},
        {"one row", kPortrait, 1, false, 1},
        {"a portrait page holds 61 rows", kPortrait, 61, false, 1},
        {"the 62nd begins a page", kPortrait, 62, false, 2},
        {"two full pages", kPortrait, 122, false, 2},
        {"and one more", kPortrait, 123, false, 3},
        {"41 reminders", kReminders, 41, false, 1},
        {"42 fill the page and begin no empty one", kReminders, 42, false, 1},
        {"43 reminders", kReminders, 43, false, 2},
        {"the totals fit below 46 rows", kTable, 46, true, 1},
        {"the 47th row ends the page: the totals go on the next", kTable, 47, true, 2},
        {"without totals nothing follows the 47th", kTable, 47, false, 1},
        {"a title leaves room for 45 rows and the totals", kTableTitled, 45, true, 1},
        {"46 rows under a title", kTableTitled, 46, true, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kit::pageCount(c.rows, c.rowCount, c.closing), c.pages) << c.name;
}

TEST(Pagination, RowsAndTheClosingAreCountedAndPlacedAlike) {
    EXPECT_EQ(kit::rowsPerPage(kPortrait), 61);
    EXPECT_EQ(kit::rowsPerPage(kReminders), 42);
    EXPECT_EQ(kit::rowsPerPage(kTable), 47);
    // The last row of a page stands at or below the break, the next one starts the next page.
    const kit::PagePosition last = kit::placeRow(kTable, 46);
    EXPECT_EQ(last.page, 1);
    EXPECT_DOUBLE_EQ(last.y, 10820);
    const kit::PagePosition next = kit::placeRow(kTable, 47);
    EXPECT_EQ(next.page, 2);
    EXPECT_DOUBLE_EQ(next.y, 700);
    // Whatever the count, the place after the last row is on the last page counted.
    for (int rows = 0; rows < 200; ++rows)
        EXPECT_EQ(kit::placeRow(kTable, rows).page, kit::pageCount(kTable, rows, true)) << rows;
}

TEST(Pagination, TheLastRowOfAPageFitsOnTheSheet) {
    // A sheet whose printable height ends above the last row: rows up to 14700 still fit a line
    // of 200 twips in 15000.
    const RowPlacement letter = kit::fittedToPage(kPortrait, 15000, 200);
    EXPECT_EQ(kit::rowsPerPage(letter), 57);
    EXPECT_LE(kit::placeRow(letter, 56).y + 200, 15000);
    EXPECT_EQ(kit::pageCount(letter, 58, false), 2);
    // A sheet with room keeps the placement as it is.
    const RowPlacement a4 = kit::fittedToPage(kPortrait, 16000, 200);
    EXPECT_EQ(kit::rowsPerPage(a4), 61);
    // A sheet lower than a single row still prints one a page.
    EXPECT_EQ(kit::rowsPerPage(kit::fittedToPage(kPortrait, 500, 200)), 1);
}

} // namespace
