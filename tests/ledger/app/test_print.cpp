#include "framefixture.h"

#include "ui/tableprinter.h"

#include "support/pdftext.h"

#include <QPageLayout>

namespace spesario::test {
namespace {

using kit::test::PdfPage;
using kit::ui::Answer;

constexpr double kTolerance = 2.5; // points; 20 twips are a point
// 65 wide letters: more than the column has room for in the printer's font.
const std::string kWide(65, 'M');
// Twelve short words and one that the cut after 65 characters leaves as "codap".
const std::string kLong = [] {
    std::string text;
    for (int i = 0; i < 12; ++i)
        text += "ilil ";
    return text + "codaparola";
}();

// A ledger of `count` records, one a day from 1 January 2005, each with an expense of 10,00
// except the first, an income of 1.000,00; the last two have long descriptions.
class PrintTest : public FrameTest {
protected:
    void openLedger(int count) {
        const QString p = path("stampa.mdb");
        {
            auto created = createLedger(p, testing::testKey());
            ASSERT_TRUE(created.ok());
            for (int i = 0; i < count; ++i) {
                const QByteArray date =
                    QDate(2005, 1, 1).addDays(i).toString("dd/MM/yyyy").toLatin1();
                const char* description = i == count - 1   ? kLong.c_str()
                                          : i == count - 2 ? kWide.c_str()
                                                           : "x";
                testing::addTyped(*created.value(), {date.constData(), "Casa", "Luce", description,
                                                     i == 0 ? "1000" : "0", i == 0 ? "0" : "10"});
            }
        }
        settings->setValue("Settings", "Finestra", "False"); // no results window after the opening
        start();
        openThroughMenu(p);
    }
    std::vector<PdfPage> print(std::initializer_list<Answer> answers,
                               std::optional<QString> title = std::nullopt) {
        for (Answer a : answers)
            ws.queueAnswer(a);
        if (title)
            ws.queueInput(title);
        const int jobs = ws.printJobCount();
        act("mnuFileStampa")->trigger();
        EXPECT_TRUE(ws.unanswered().isEmpty()) << ws.unanswered().join(u'\n').toStdString();
        if (ws.printJobCount() == jobs)
            return {};
        return kit::test::readPdfWords(ws.lastPdfPath());
    }
    // The words printed on the line of a word, left to right.
    static QString lineOf(const PdfPage& page, const QString& word) {
        const auto* w = page.find(word);
        if (!w)
            return {};
        std::vector<const kit::test::PdfWord*> line;
        for (const auto& other : page.words) {
            if (std::abs(other.yMin - w->yMin) < kTolerance)
                line.push_back(&other);
        }
        std::sort(line.begin(), line.end(), [](auto* a, auto* b) { return a->xMin < b->xMin; });
        QStringList texts;
        for (const auto* l : line)
            texts << l->text;
        return texts.join(u' ');
    }
    // The top of a word in twips from the top of the first word on the page ("the head").
    static double yOf(const PdfPage& page, const QString& word, const QString& from) {
        const auto* w = page.find(word);
        const auto* f = page.find(from);
        EXPECT_TRUE(w && f) << word.toStdString() << " / " << from.toStdString();
        return w && f ? (w->yMin - f->yMin) * 20 : -1;
    }
};

TEST_F(PrintTest, HeadsRowsAndTotalsWithoutATitle) {
    openLedger(48);
    const std::vector<PdfPage> pages = print({Answer::No});
    ASSERT_EQ(pages.size(), 2u);
    const PdfPage& first = pages[0];
    // Head line at 100, headers at 400, first row at 700, rows 220 apart.
    EXPECT_NEAR(yOf(first, "Categoria", "Calcolo"), 300, kTolerance * 20);
    EXPECT_NEAR(yOf(first, "01/01/05", "Calcolo"), 600, kTolerance * 20);
    EXPECT_NEAR(yOf(first, "02/01/05", "01/01/05"), 220, kTolerance * 20);
    // 47 rows on the first page: the 47th at 10820 ends it.
    EXPECT_NE(first.find("16/02/05"), nullptr);
    EXPECT_EQ(first.find("17/02/05"), nullptr);
    EXPECT_NE(first.find("Saldo"), nullptr);
    const PdfPage& second = pages[1];
    EXPECT_NE(second.find("17/02/05"), nullptr);
    EXPECT_NE(second.find("saldo"), nullptr); // later pages write it in lower case
    EXPECT_EQ(second.find("Saldo"), nullptr);
    // The head line, with the page label at its right.
    EXPECT_EQ(lineOf(first, "Calcolo"), "Spesario - Calcolo generale 1 di 2");
    EXPECT_EQ(lineOf(second, "Calcolo"), "Spesario - Calcolo generale 2 di 2");
    // The description is cut after 65 characters.
    EXPECT_TRUE(lineOf(second, "17/02/05").contains(QStringLiteral("Ilil ilil")));
    EXPECT_NE(second.find("codap"), nullptr) << lineOf(second, "17/02/05").toStdString();
    EXPECT_EQ(second.find("codaparola"), nullptr);
    // A description never runs into the Entrata column (the wide one is on 16/02/05).
    const kit::test::PdfWord* letters = nullptr;
    for (const auto& w : first.words) {
        if (w.text.startsWith(QStringLiteral("MMM"), Qt::CaseInsensitive))
            letters = &w;
    }
    ASSERT_NE(letters, nullptr);
    const kit::test::PdfWord* income = nullptr;
    for (const auto& w : first.words) {
        if (w.text == "0,00" && std::abs(w.yMin - letters->yMin) < kTolerance)
            income = &w;
    }
    ASSERT_NE(income, nullptr);
    EXPECT_LT(letters->text.size(), 65);
    EXPECT_LT(letters->xMax, income->xMin);
    // The totals: 1.000,00 in, 470,00 out, with the status bar's percentages.
    EXPECT_NE(second.find("1.000,00"), nullptr);
    EXPECT_NE(second.find("470,00"), nullptr);
    EXPECT_NE(second.find("530,00"), nullptr);
    EXPECT_NE(second.find("(47,00%)"), nullptr);
    EXPECT_NE(second.find("(53,00%)"), nullptr);
    EXPECT_NEAR(yOf(second, "Totale", "17/02/05"), 220 + 200, kTolerance * 20);
}

TEST_F(PrintTest, ATitleGoesOnTopOfEveryPage) {
    openLedger(46);
    const std::vector<PdfPage> pages = print({Answer::Yes}, QStringLiteral("Bilancio"));
    // With a title the first page holds rows 1000 to 10680 and 10900: 46 rows, then the totals'
    // page.
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_NEAR(yOf(pages[0], "Calcolo", "Bilancio"), 300, kTolerance * 20);
    EXPECT_NEAR(yOf(pages[0], "Categoria", "Bilancio"), 600, kTolerance * 20);
    EXPECT_NEAR(yOf(pages[0], "01/01/05", "Bilancio"), 900, kTolerance * 20);
    EXPECT_NE(pages[1].find("Bilancio"), nullptr);
    // The totals' page: the title, the head, and the dashes at 1000 with the totals below.
    EXPECT_NEAR(yOf(pages[1], "Totale", "Bilancio"), 1100, kTolerance * 20);
    EXPECT_EQ(kit::ui::tablePages(46, true), 2);
    EXPECT_EQ(kit::ui::tablePages(45, true), 1);
    EXPECT_EQ(kit::ui::tablePages(47, false), 2);
    EXPECT_EQ(kit::ui::tablePages(46, false), 1);
}

TEST_F(PrintTest, NothingIsPrintedWhenTheUserCancels) {
    openLedger(3);
    EXPECT_TRUE(print({Answer::Cancel}).empty());
    ws.queuePrinterSetup(false);
    act("mnuFileImpostaStampante")->trigger();
    EXPECT_EQ(ws.printJobCount(), 0);
    // The printer set-up, accepted, goes on to print.
    ws.queuePrinterSetup(true);
    ws.queueAnswer(Answer::No);
    act("mnuFileImpostaStampante")->trigger();
    EXPECT_EQ(ws.printJobCount(), 1);
}

} // namespace
} // namespace spesario::test
