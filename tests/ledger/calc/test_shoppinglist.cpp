/*
 * Tests the shopping list helpers. shoppingInsertPosition keeps rows grouped by category.
 * shoppingClipboardText lays entries out two to a line under each category heading, using a
 * caller-supplied text width. shoppingPages places each heading and entry at page coordinates and
 * breaks pages before a given foot. The printout constants kHeadingX, kLeftX, kRightX, kFirstY,
 * kNextPageY, kLine and kPageEnd come from the shoppingprint namespace. The tests check positions
 * against those constants, not against fixed numbers.
 */
#include "calc/shoppinglist.h"

#include <gtest/gtest.h>

namespace spesario {
namespace {

using namespace shoppingprint;

// A test helper that turns pairs of category and article into rows in the order given.
std::vector<ShoppingRow> rowsOf(std::initializer_list<std::pair<const char*, const char*>> list) {
    std::vector<ShoppingRow> rows;
    for (const auto& [c, a] : list)
        rows.push_back({QString::fromLatin1(c), QString::fromLatin1(a)});
    return rows;
}

// Each row is inserted at the position the helper returns. The result sorts categories without
// regard to letter case and keeps equal categories in the order they arrived, so "casa" lands
// after "Casa".
TEST(ShoppingList, RowsKeepTheirCategoryOrderAndTheOrderTheyCameIn) {
    std::vector<ShoppingRow> rows;
    for (const auto& [c, a] : {std::pair{"Casa", "Sapone"},
                               {"alimentari", "Pane"},
                               {"Generale", "Sale"},
                               {"casa", "Detersivo"},
                               {"Alimentari", "Latte"}}) {
        const ShoppingRow row{QString::fromLatin1(c), QString::fromLatin1(a)};
        rows.insert(rows.begin() + std::ptrdiff_t(shoppingInsertPosition(rows, row.categoria)),
                    row);
    }
    EXPECT_EQ(rows, rowsOf({{"alimentari", "Pane"},
                            {"Alimentari", "Latte"},
                            {"Casa", "Sapone"},
                            {"casa", "Detersivo"},
                            {"Generale", "Sale"}}));
}

TEST(ShoppingList, ClipboardTextPutsTwoEntriesToALineUnderTheirCategory) {
    // Every character is 100 twips wide: "Detersivo" (900) needs 27 blanks to pass 3500.
    const auto width = [](const QString& text) { return text.size() * 100.0; };
    // The line break is passed in explicitly, so the test controls the exact text it compares
    // against.
    const QString cr(QChar(10));
    // Every entry is indented by six blanks. The second entry of a line starts at character 44 in
    // both expected strings: 6 + 9 + 29 for "Detersivo" and 6 + 4 + 34 for "Olio", which is 4400
    // with this width function.
    EXPECT_EQ(shoppingClipboardText(rowsOf({{"Casa", "Detersivo"}, {"Casa", "Sapone"}}), width,
                                    cr),
              cr + "Casa" + cr + QString(6, u' ') + "Detersivo" + QString(29, u' ') + "Sapone" +
                  cr);
    // Each category after the first is preceded by an empty line. An odd entry ends its line
    // alone, as "Filtro" does.
    EXPECT_EQ(
        shoppingClipboardText(
            rowsOf({{"Casa", "Sapone"}, {"Auto", "Olio"}, {"Auto", "Gomme"}, {"Auto", "Filtro"}}),
            width, cr),
        cr + "Casa" + cr + "      Sapone" + cr + cr + "Auto" + cr + "      Olio" +
            QString(34, u' ') + "Gomme" + cr + "      Filtro" + cr);
    // An entry wider than the column gets at most 100 blanks more than it measured.
    const auto wide = [](const QString&) { return 100.0; };
    // The constant width ignores the text, so the gap no longer depends on the entry's length.
    EXPECT_TRUE(shoppingClipboardText(rowsOf({{"C", "a"}, {"C", "b"}}), wide, cr)
                    .contains("a" + QString(102, u' ') + "b"));
}

TEST(ShoppingList, PrintoutPutsEntriesInTwoColumnsUnderBoldHeadings) {
    const auto pages =
        shoppingPages(rowsOf({{"Casa", "Detersivo"}, {"Casa", "Sapone"}, {"Casa", "Spugne"}}));
    ASSERT_EQ(pages.size(), 1u);
    // The bold heading takes the first line. The entries fill the left column and then the right
    // column on each following line, so the third entry starts a new line on the left.
    EXPECT_EQ(pages[0], (std::vector<PrintedText>{{kHeadingX, kFirstY + kLine, "Casa", true},
                                                  {kLeftX, kFirstY + 2 * kLine, "Detersivo", false},
                                                  {kRightX, kFirstY + 2 * kLine, "Sapone", false},
                                                  {kLeftX, kFirstY + 3 * kLine, "Spugne", false}}));
}

TEST(ShoppingList, PagesBreakBeforeTheFootAndNeverAfterALoneHeading) {
    // One category per line of entries: a heading and one entry take three lines each.
    std::vector<ShoppingRow> rows;
    // Forty one-entry categories give 80 printed texts. These cannot fit on one page, which forces
    // at least one break.
    for (int i = 0; i < 40; ++i)
        rows.push_back({QStringLiteral("Cat%1").arg(i), QStringLiteral("Voce%1").arg(i)});
    const auto pages = shoppingPages(rows);
    ASSERT_GT(pages.size(), 1u);
    std::size_t printed = 0;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p);
        ASSERT_FALSE(pages[p].empty());
        // A page that ended on a bold text would leave a heading cut off from its entries. Every
        // page after the first also starts with a heading here, because each category has just one
        // entry.
        EXPECT_FALSE(pages[p].back().bold) << "a heading ends the page";
        for (const PrintedText& t : pages[p]) {
            EXPECT_LT(t.y, kPageEnd);
            EXPECT_GE(t.y, p == 0 ? kFirstY : kNextPageY);
        }
        EXPECT_TRUE(pages[p].front().bold);
        printed += pages[p].size();
    }
    EXPECT_EQ(printed, 80u);

    // A long category runs on over the page break in its columns.
    std::vector<ShoppingRow> one;
    // A single category with 120 entries is printed as the heading plus 120 texts, 121 in all. The
    // page break falls inside the category without repeating the heading.
    for (int i = 0; i < 120; ++i)
        one.push_back({QStringLiteral("Casa"), QStringLiteral("Voce%1").arg(i)});
    const auto long_ = shoppingPages(one);
    ASSERT_EQ(long_.size(), 2u);
    // The continued list starts on the left column at the next page's top line.
    EXPECT_EQ(long_[1].front(), (PrintedText{kLeftX, kNextPageY, long_[1].front().text, false}));
    EXPECT_EQ(long_[0].size() + long_[1].size(), 121u);

    // A shorter sheet ends its pages earlier and loses nothing.
    const auto shorter = shoppingPages(one, 6000);
    ASSERT_EQ(shorter.size(), 4u); // 38 entries, then 40 a page
    std::size_t kept = 0;
    for (const auto& page : shorter) {
        for (const PrintedText& t : page)
            EXPECT_LT(t.y, 6000);
        kept += page.size();
    }
    EXPECT_EQ(kept, 121u);
}

} // namespace
} // namespace spesario
