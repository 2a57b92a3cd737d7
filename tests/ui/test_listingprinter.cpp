/*
 * Listings are printed through a scripted window service that writes a PDF, and each page's words
 * are read back with their boxes. rowsModel builds numbered rows "r1", "r2"… and print passes them
 * to printWindowList. read sorts each page's words into row names and an "n di m" label. The tests
 * check pagination, the closing line, landscape cuts, fitting texts to their room, and the
 * yes/no/cancel title question.
 */
#include "support/pdftext.h"
#include "support/scriptedwindowservice.h"
#include "ui/listingprinter.h"
#include "ui/tableprinter.h"

#include <QStandardItemModel>

#include <gtest/gtest.h>

namespace {

using kit::test::PdfPage;
using kit::test::readPdfWords;
using kit::test::ScriptedWindowService;
using namespace kit::ui;

// A list of `rows` rows "r1", "r2", ... under the heads "Nome" and "Valore".
std::unique_ptr<QStandardItemModel> rowsModel(int rows) {
    auto model = std::make_unique<QStandardItemModel>(rows, 2);
    model->setHorizontalHeaderLabels({QStringLiteral("Nome"), QStringLiteral("Valore")});
    for (int r = 0; r < rows; ++r) {
        model->setItem(r, 0, new QStandardItem(QStringLiteral("r%1").arg(r + 1)));
        model->setItem(r, 1, new QStandardItem(QStringLiteral("v%1").arg(r + 1)));
    }
    return model;
}

// The rows printed on each page, and whether every word sits inside its page.
struct Printed {
    // One list per page, in page order, of the words that look like row names.
    std::vector<QStringList> rowsByPage;
    QStringList labels; // "n di m" of each page
    // Turns false as soon as any word's box reaches past its page's width or height.
    bool allInside = true;
};

Printed read(const std::vector<PdfPage>& pages) {
    Printed out;
    for (const PdfPage& page : pages) {
        QStringList rows;
        QString label;
        for (std::size_t i = 0; i < page.words.size(); ++i) {
            const auto& w = page.words[i];
            if (w.yMax > page.height || w.xMax > page.width)
                out.allInside = false;
            // Only "r" followed by a digit counts, so the heads and the "v1" value cells are not
            // taken for rows.
            if (w.text.size() > 1 && w.text[0] == u'r' && w.text[1].isDigit())
                rows << w.text;
            // The label is rebuilt from the words on either side of "di", e.g. "2", "di", "3"
            // gives "2 di 3"; a page without "di" keeps an empty label.
            if (w.text == QStringLiteral("di") && i > 0 && i + 1 < page.words.size())
                label = page.words[i - 1].text + QStringLiteral(" di ") + page.words[i + 1].text;
        }
        out.rowsByPage.push_back(rows);
        out.labels << label;
    }
    return out;
}

class ListingPrinterTest : public ::testing::Test {
protected:
    ScriptedWindowService ws;

    Printed print(int rows, const ListingLayout& layout = {}) {
        const auto model = rowsModel(rows);
        EXPECT_TRUE(printWindowList(ws, *model, QStringLiteral("Classifica"), {200, 3000}, layout));
        return read(readPdfWords(ws.lastPdfPath()));
    }
};

TEST_F(ListingPrinterTest, EveryRowIsPrintedOnceOnPagesThatCountThemselves) {
    struct Case {
        const char* name;
        QPageSize::PageSizeId paper;
        int rows;
    };
    // The cases sit around the page break: 61 rows fill one A4 page, as the last check asserts,
    // and 62 need a second. Letter, shorter than A4, breaks earlier, and 150 rows on Letter make
    // three pages.
    const Case cases[] = {
        {"a full A4 page", QPageSize::A4, 61},
        {"one more on A4", QPageSize::A4, 62},
        {"Letter is shorter than the break", QPageSize::Letter, 61},
        {"three pages of Letter", QPageSize::Letter, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ws.setPaper(c.paper);
        const Printed printed = print(c.rows);
        EXPECT_TRUE(printed.allInside);
        QStringList all;
        for (const QStringList& page : printed.rowsByPage) {
            // A break placed just after the last row would leave an empty trailing page.
            EXPECT_FALSE(page.isEmpty()) << "no page without rows";
            all += page;
        }
        // Every row must appear exactly once across the pages, so nothing is lost or repeated at a
        // break.
        ASSERT_EQ(all.size(), c.rows);
        EXPECT_EQ(all.first(), QStringLiteral("r1"));
        EXPECT_EQ(all.last(), QStringLiteral("r%1").arg(c.rows));
        const int pages = int(printed.rowsByPage.size());
        for (int p = 0; p < pages; ++p)
            EXPECT_EQ(printed.labels[p], QStringLiteral("%1 di %2").arg(p + 1).arg(pages));
    }
    ws.setPaper(QPageSize::A4);
    EXPECT_EQ(print(61).rowsByPage.size(), 1u) << "A4 holds the 61 rows the layout gives";
}

TEST_F(ListingPrinterTest, AClosingLineFollowsTheRowsAndTakesAPageOnlyWhenItNeedsOne) {
    const auto model = rowsModel(61);
    Listing listing;
    listing.title = QStringLiteral("Rendimento");
    listing.columns = columnsOf(*model, {200, 1700});
    listing.rowCount = 61;
    listing.cell = cellsOf(*model);
    listing.closing = ClosingLine{200, 70, QStringLiteral("Chiusura"), true};
    ASSERT_TRUE(printListing(ws, {}, listing));
    const std::vector<PdfPage> pages = readPdfWords(ws.lastPdfPath());
    // With 61 rows the page is full, so the closing line goes to a second page that repeats the
    // heads; with 60 rows it fits on the first.
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(read(pages).labels, (QStringList{"1 di 2", "2 di 2"}));
    EXPECT_NE(pages[1].find(QStringLiteral("Chiusura")), nullptr);
    EXPECT_NE(pages[1].find(QStringLiteral("Valore")), nullptr) << "the heads are on it";

    listing.rowCount = 60;
    ASSERT_TRUE(printListing(ws, {}, listing));
    EXPECT_EQ(readPdfWords(ws.lastPdfPath()).size(), 1u);
}

TEST_F(ListingPrinterTest, ALandscapeListCutsItsLongTexts) {
    const auto model = rowsModel(1);
    model->setItem(0, 1, new QStandardItem(QStringLiteral("abcdefghij")));
    Listing listing;
    listing.title = QStringLiteral("Elenco scadenze");
    listing.columns = columnsOf(*model, {100, 2100});
    // The second column is cut to 4 characters, so only "abcd" may appear.
    listing.columns[1].cut = 4;
    listing.rowCount = 1;
    listing.cell = cellsOf(*model);
    ListingLayout layout;
    layout.orientation = Orientation::Landscape;
    layout.labelX = 14500;
    layout.rowFontSize = 8;
    ASSERT_TRUE(printListing(ws, layout, listing));
    const std::vector<PdfPage> pages = readPdfWords(ws.lastPdfPath());
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_GT(pages[0].width, pages[0].height);
    EXPECT_NE(pages[0].find(QStringLiteral("abcd")), nullptr);
    EXPECT_EQ(pages[0].find(QStringLiteral("abcdefghij")), nullptr);
}

// Texts that would run past their room, or past the paper, are cut there in the printer's font,
// and a text of several lines prints on its row's one line.
TEST_F(ListingPrinterTest, ColumnsFitTheirTextsToTheirRoomOnOneLine) {
    // The first row mixes "\n" and "\r\n" line breaks, the third uses U+2028, and the 300-letter W
    // text and the 80-letter M text are too wide for their rooms.
    const QString wide(300, u'W');
    const std::vector<QStringList> rows = {
        {QStringLiteral("prima riga\nseconda\r\nterza"), wide},
        {wide, QStringLiteral("corto")},
        {QString(80, u'M'), QStringLiteral("a\u2028b")},
    };
    Listing listing;
    listing.title = QStringLiteral("Elenco");
    // Positions and rooms are in twips: the first column starts at 100 with 3000 of room, and the
    // second starts at 6500 and runs to the paper's edge.
    listing.columns = {{100, QStringLiteral("Uno"), 0, 3000},
                       {6500, QStringLiteral("Due"), 0, ListingColumn::kToPageEdge}};
    listing.rowCount = int(rows.size());
    listing.cell = [&](int r, int c) { return rows[std::size_t(r)][c]; };
    ListingLayout layout;
    layout.orientation = Orientation::Landscape;
    layout.rowFontSize = 8;
    for (QPageSize::PageSizeId paper : {QPageSize::A4, QPageSize::Letter}) {
        ws.setPaper(paper);
        ASSERT_TRUE(printListing(ws, layout, listing));
        const std::vector<PdfPage> pages = readPdfWords(ws.lastPdfPath());
        ASSERT_EQ(pages.size(), 1u);
        const PdfPage& page = pages[0];
        // PDF coordinates are points and a twip is a twentieth of a point, so 6500 twips sit at
        // 325 points.
        const double pointsPerTwip = 1.0 / 20;
        QStringList words;
        for (const auto& w : page.words)
            words << w.text;
        for (const char* line : {"prima", "riga", "seconda", "terza"}) {
            const auto* w = page.find(QString::fromLatin1(line));
            ASSERT_NE(w, nullptr) << line;
            // All four pieces of the first cell must share one top within half a point, which
            // means one printed line.
            EXPECT_NEAR(w->yMin, page.find(QStringLiteral("prima"))->yMin, 0.5) << line;
        }
        EXPECT_TRUE(words.contains(QStringLiteral("a"))) << "a line separator is a blank too";
        int wideWords = 0;
        for (const auto& w : page.words) {
            if (!w.text.startsWith(u'W') && !w.text.startsWith(u'M'))
                continue;
            ++wideWords;
            EXPECT_LT(w.text.size(), 300);
            // There are three W/M texts: two in the first column, cut to its room, and one in the
            // second, cut at the paper. Each must be shortened but keep more than 10 letters.
            EXPECT_GT(w.text.size(), 10);
            // Which limit applies depends on where the word starts: left of 6500 twips it is the
            // first column's.
            if (w.xMin < 6500 * pointsPerTwip) {
                EXPECT_LE(w.xMax, w.xMin + 3000 * pointsPerTwip + 1) << "inside its room";
                EXPECT_LE(w.xMax, 6500 * pointsPerTwip);
            } else {
                EXPECT_LE(w.xMax, page.width) << "inside the paper";
                // The cut text must end within two inches (2 × 1440 twips) of the paper's right
                // side, showing it was cut at the edge rather than early.
                EXPECT_GT(w.xMax, page.width - 2 * 1440 * pointsPerTwip) << "up to its edge";
            }
        }
        EXPECT_EQ(wideWords, 3);
    }
}

// Cancel sets cancelled. No gives no title. Yes followed by a cancelled input box still gives a
// title, an empty one.
TEST(TitleQuestion, YesNoOrCancel) {
    ScriptedWindowService ws;
    ws.queueAnswer(Answer::Cancel);
    EXPECT_TRUE(askPrintTitle(ws).cancelled);
    ws.queueAnswer(Answer::No);
    const PrintTitle none = askPrintTitle(ws);
    EXPECT_FALSE(none.cancelled);
    EXPECT_FALSE(none.title.has_value());
    ws.queueAnswer(Answer::Yes);
    ws.queueInput(std::nullopt);
    const PrintTitle empty = askPrintTitle(ws);
    ASSERT_TRUE(empty.title.has_value()) << "a cancelled input box still gives a title";
    EXPECT_TRUE(empty.title->isEmpty());
    ASSERT_FALSE(ws.messages().empty());
    EXPECT_EQ(ws.messages().back().text, "Vuoi aggiungere un titolo alla stampa?");
    EXPECT_EQ(ws.messages().back().title, "Titolo della stampa");
}

} // namespace
