/*
 * PagePrinter is driven through the scripted service's PDF output, and the places where words land
 * are compared with the twip positions asked for. printed starts a printer, records the top left
 * of its printable area in points, runs the test's body, ends the document and reads the PDF back.
 * Expected positions are then origin plus twips / 20, within the tolerance. Line advance, bold and
 * size, landscape, new pages, font fallback and a printer that cannot start are covered as well.
 */
#include "support/pdftext.h"
#include "support/scriptedwindowservice.h"
#include "ui/pageprinter.h"

#include <QFontDatabase>
#include <QPageLayout>
#include <QPrinter>

#include <gtest/gtest.h>

namespace {

using kit::test::PdfPage;
using kit::test::readPdfWords;
using kit::test::ScriptedWindowService;
using namespace kit::ui;

// Largest allowed distance, in points, between a word's box in the PDF and the position computed
// from twips.
constexpr double tolerance = 2.5; // points

class PagePrinterTest : public ::testing::Test {
protected:
    ScriptedWindowService ws;

    // Prints with `body`, ends the document and reads it back. `origin` gets the top left corner
    // of the printable area in points, where twips 0,0 sits.
    std::vector<PdfPage> printed(Orientation orientation,
                                 const std::function<void(PagePrinter&)>& body,
                                 QPointF* origin = nullptr) {
        auto printer = ws.startPrinting(orientation, QStringLiteral("Prova"));
        // With no printer the test stops here with no pages instead of calling body.
        EXPECT_TRUE(printer && printer->isActive());
        if (!printer)
            return {};
        if (origin)
            *origin = printer->printer().pageLayout().paintRect(QPageLayout::Point).topLeft();
        body(*printer);
        EXPECT_TRUE(printer->endDoc().ok());
        return readPdfWords(ws.lastPdfPath());
    }
};

TEST_F(PagePrinterTest, TextSitsWhereTheTwipsSay) {
    QPointF origin;
    const auto pages = printed(
        Orientation::Portrait,
        [](PagePrinter& p) {
            p.printAt(0, 0, QStringLiteral("Angolo"));
            p.printAt(1440, 2880, QStringLiteral("Pollice"));
            p.setCurrentX(6000);
            p.setCurrentY(10700);
            p.print(QStringLiteral("Descrizione"));
        },
        &origin);
    ASSERT_EQ(pages.size(), 1u);
    const struct {
        const char* word;
        double x, y;
    } cases[] = {{"Angolo", 0, 0}, {"Pollice", 1440, 2880}, {"Descrizione", 6000, 10700}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        const auto* word = pages[0].find(QString::fromUtf8(c.word));
        ASSERT_NE(word, nullptr);
        // For example, "Pollice" at 1440, 2880 twips should start 72 and 144 points from the
        // origin, one and two inches.
        EXPECT_NEAR(word->xMin, origin.x() + c.x / 20, tolerance);
        EXPECT_NEAR(word->yMin, origin.y() + c.y / 20, tolerance);
    }
}

TEST_F(PagePrinterTest, PrintMovesToTheStartOfTheNextLine) {
    double lineHeight = 0;
    QPointF origin;
    const auto pages = printed(
        Orientation::Portrait,
        [&](PagePrinter& p) {
            p.setFontSize(12);
            lineHeight = p.textHeight();
            p.printAt(3000, 500, QStringLiteral("Prima"));
            // After printing, the cursor returns to x 0 one textHeight lower, so "Seconda" lands
            // at origin.x and 500 + lineHeight twips.
            EXPECT_EQ(p.currentX(), 0);
            EXPECT_DOUBLE_EQ(p.currentY(), 500 + lineHeight);
            p.print(QStringLiteral("Seconda"));
        },
        &origin);
    // 12 points of type need a line of at least 12 points, and not much more.
    EXPECT_GT(lineHeight, 12 * 20);
    // lineHeight is in twips: 12 points are 240 twips, so the line must measure between 240 and
    // 360.
    EXPECT_LT(lineHeight, 12 * 20 * 1.5);
    ASSERT_EQ(pages.size(), 1u);
    const auto* second = pages[0].find(QStringLiteral("Seconda"));
    ASSERT_NE(second, nullptr);
    EXPECT_NEAR(second->xMin, origin.x(), tolerance);
    EXPECT_NEAR(second->yMin, origin.y() + (500 + lineHeight) / 20, tolerance);
}

TEST_F(PagePrinterTest, BoldAndSizeChangeTheWidthOfText) {
    const QString text = QStringLiteral("Totale entrate");
    double normal = 0, bold = 0, large = 0;
    const auto pages = printed(Orientation::Portrait, [&](PagePrinter& p) {
        p.setFontSize(10);
        normal = p.textWidth(text);
        p.printAt(500, 500, QStringLiteral("Normale"));
        p.setFontBold(true);
        bold = p.textWidth(text);
        p.printAt(500, 1000, QStringLiteral("Normale"));
        p.setFontBold(false);
        p.setFontSize(20);
        large = p.textWidth(text);
        p.printAt(500, 1500, QStringLiteral("Normale"));
    });
    EXPECT_GT(bold, normal);
    // Going from size 10 to 20 should double the width within 15 percent; bold only has to be
    // wider.
    EXPECT_NEAR(large / normal, 2.0, 0.15);
    ASSERT_EQ(pages.size(), 1u);
    // The words come back in print order, so indexes 0, 1 and 2 are the normal, bold and large
    // "Normale".
    ASSERT_EQ(pages[0].words.size(), 3u);
    const double w0 = pages[0].words[0].xMax - pages[0].words[0].xMin;
    const double w1 = pages[0].words[1].xMax - pages[0].words[1].xMin;
    const double w2 = pages[0].words[2].xMax - pages[0].words[2].xMin;
    EXPECT_GT(w1, w0);
    EXPECT_NEAR(w2 / w0, 2.0, 0.15);
}

TEST_F(PagePrinterTest, TextWidthMatchesWhatIsPrinted) {
    const QString word = QStringLiteral("Rendiconto");
    double width = 0;
    const auto pages = printed(Orientation::Portrait, [&](PagePrinter& p) {
        p.setFontSize(14);
        width = p.textWidth(word);
        p.printAt(1000, 1000, word);
    });
    ASSERT_EQ(pages.size(), 1u);
    const auto* printedWord = pages[0].find(word);
    ASSERT_NE(printedWord, nullptr);
    // textWidth is in twips, so dividing by 20 gives the points the PDF reports.
    EXPECT_NEAR(printedWord->xMax - printedWord->xMin, width / 20, tolerance);
}

TEST_F(PagePrinterTest, LandscapePagesAreWiderThanTall) {
    double scaleWidth = 0, scaleHeight = 0;
    const auto pages = printed(Orientation::Landscape, [&](PagePrinter& p) {
        scaleWidth = p.scaleWidth();
        scaleHeight = p.scaleHeight();
        p.printAt(14500, 100, QStringLiteral("Pagina"));
    });
    EXPECT_GT(scaleWidth, scaleHeight);
    // The ledger's report puts its last column at 14200 twips.
    EXPECT_GT(scaleWidth, 15000);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_GT(pages[0].width, pages[0].height);
    EXPECT_NE(pages[0].find(QStringLiteral("Pagina")), nullptr);
}

TEST_F(PagePrinterTest, NewPageStartsAgainAtTheTop) {
    QPointF origin;
    const auto pages = printed(
        Orientation::Portrait,
        [](PagePrinter& p) {
            p.printAt(200, 9000, QStringLiteral("Uno"));
            // newPage puts the cursor back at 0,0 and counts the page, so "Due" starts at the
            // printable top of page two.
            p.newPage();
            EXPECT_EQ(p.currentX(), 0);
            EXPECT_EQ(p.currentY(), 0);
            EXPECT_EQ(p.pageCount(), 2);
            p.print(QStringLiteral("Due"));
        },
        &origin);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_NE(pages[0].find(QStringLiteral("Uno")), nullptr);
    EXPECT_EQ(pages[0].find(QStringLiteral("Due")), nullptr);
    const auto* two = pages[1].find(QStringLiteral("Due"));
    ASSERT_NE(two, nullptr);
    EXPECT_NEAR(two->yMin, origin.y(), tolerance);
}

TEST_F(PagePrinterTest, AFontThatIsNotInstalledFallsBackToSansSerif) {
    auto printer = ws.startPrinting(Orientation::Portrait, QStringLiteral("Prova"));
    ASSERT_TRUE(printer);
    printer->setFontName(QStringLiteral("MS Sans Serif"));
    // fontName keeps the name as it was set, while font().family() is the family actually used: an
    // installed, proportional one.
    EXPECT_EQ(printer->fontName(), QStringLiteral("MS Sans Serif"));
    const QString family = printer->font().family();
    EXPECT_TRUE(QFontDatabase::families().contains(family)) << family.toStdString();
    EXPECT_FALSE(QFontDatabase::isFixedPitch(family));

    // A family that is installed is used as it is.
    const QString installed = QFontDatabase::families().constFirst();
    printer->setFontName(installed);
    EXPECT_EQ(printer->font().family(), installed);
    EXPECT_TRUE(printer->endDoc().ok());
}

TEST(PagePrinter, ReportsAPrinterThatCannotStart) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The folder does not exist, so the printer cannot open its output.
    printer.setOutputFileName(QStringLiteral("/nonexistent-folder/stampa.pdf"));
    PagePrinter page(printer, Orientation::Portrait);
    EXPECT_FALSE(page.isActive());
    // Printing on the inactive printer still lets endDoc run, and endDoc reports an Io error.
    page.print(QStringLiteral("Riga"));
    const kit::Status status = page.endDoc();
    EXPECT_FALSE(status.ok());
    EXPECT_EQ(status.error().code, kit::Error::Code::Io);
}

} // namespace
