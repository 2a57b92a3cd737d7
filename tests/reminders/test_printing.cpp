/*
 * Checks the printouts of the deadline and notes lists by reading back the PDF of the last print
 * job and recovering its words with their positions. The helpers regroup those words into three
 * forms: page labels found by a "di" to the right of x 600, lines bucketed by rounded bottom edge
 * and sorted left to right, and words filtered by prefix. The tests cover paging at 42 rows,
 * column offsets given in twips, cutting long descriptions on two paper sizes, and the notes
 * printout. They also cover when printing is off, and that a print only follows an accepted
 * printer set-up.
 */
#include "form1fixture.h"

#include "edita.h"

#include "core/dates.h"
#include "support/pdftext.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <map>

namespace scadella::test {
namespace {

using kit::test::PdfPage;
using kit::test::readPdfWords;

// n deadlines, none due yet: "Scadenza k" on day k of 2030 onwards, in order.
std::vector<Deadline> deadlines(int n) {
    // Day k is 1 January 2030 plus k-1 days, so the names sort in the same order as the dates.
    // "Scadenza%1" has no space, so each name is one word that starts with the column head's text.
    std::vector<Deadline> out;
    for (int k = 1; k <= n; ++k)
        out.push_back({kit::formatDate(QDate(2030, 1, 1).addDays(k - 1)),
                       QStringLiteral("Scadenza%1").arg(k), QStringLiteral("x")});
    return out;
}

class PrintingTest : public ScadellaTest {
protected:
    // The pages of the last printout, read back from its PDF.
    std::vector<PdfPage> printed() const { return readPdfWords(ws.lastPdfPath()); }

    // "n di m" as printed at the top right of each page.
    static QStringList labels(const std::vector<PdfPage>& pages) {
        QStringList out;
        for (const PdfPage& page : pages) {
            QString label;
            // The bounds keep words[i-1] and words[i+1] inside the page. A later match overwrites
            // an earlier one, and a page with no match still adds an empty label, so labels stay
            // aligned with pages.
            for (std::size_t i = 1; i + 1 < page.words.size(); ++i) {
                if (page.words[i].text == QStringLiteral("di") && page.words[i].xMin > 600)
                    label =
                        page.words[i - 1].text + QStringLiteral(" di ") + page.words[i + 1].text;
            }
            out << label;
        }
        return out;
    }
    // The printed lines of a page from the top, each its words from the left.
    static QStringList lines(const PdfPage& page) {
        std::map<int, std::vector<const kit::test::PdfWord*>> byLine;
        for (const auto& w : page.words)
            byLine[int(std::lround(w.yMax))].push_back(&w);
        QStringList out;
        for (auto& [y, words] : byLine) {
            std::sort(words.begin(), words.end(),
                      [](const auto* a, const auto* b) { return a->xMin < b->xMin; });
            QStringList texts;
            for (const auto* w : words)
                texts << w->text;
            out << texts.join(u' ');
        }
        return out;
    }
    // The words that begin with prefix, page by page.
    static std::vector<QStringList> wordsOf(const std::vector<PdfPage>& pages,
                                            const QString& prefix) {
        std::vector<QStringList> out;
        for (const PdfPage& page : pages) {
            QStringList words;
            for (const auto& w : page.words) {
                if (w.text.startsWith(prefix))
                    words << w.text;
            }
            out.push_back(words);
        }
        return out;
    }
};

// 42 rows fill a page and the next row begins another; no page is printed without rows.
TEST_F(PrintingTest, TheDeadlineListPrintsFortyTwoRowsAPageWithItsPageLabels) {
    // 41 and 42 rows fit one page, 43 puts one row on a second page, and 84 fills exactly two
    // pages with no empty third.
    const struct {
        int rows;
        QStringList labels;
    } cases[] = {
        {41, {"1 di 1"}},
        {42, {"1 di 1"}},
        {43, {"1 di 2", "2 di 2"}},
        {84, {"1 di 2", "2 di 2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        seed(deadlines(c.rows));
        ASSERT_TRUE(start());
        act("mnuFileStampa")->trigger();
        const std::vector<PdfPage> pages = printed();
        ASSERT_EQ(labels(pages), c.labels);
        // A landscape page is wider than it is tall.
        EXPECT_GT(pages[0].width, pages[0].height) << "landscape";
        const std::vector<QStringList> rows = wordsOf(pages, QStringLiteral("Scadenza"));
        int all = 0;
        for (std::size_t p = 0; p < pages.size(); ++p) {
            // The head "Scadenza" and the rows.
            EXPECT_EQ(rows[p].first(), "Scadenza");
            // Minus one for the head repeated on each page. With 43 rows this gives 42 + 1.
            all += int(rows[p].size()) - 1;
            EXPECT_NE(pages[p].find(QStringLiteral("Descrizione")), nullptr);
        }
        EXPECT_EQ(all, c.rows);
        EXPECT_EQ(rows.back().last(), QStringLiteral("Scadenza%1").arg(c.rows));
        EXPECT_EQ(rows[0][1], "Scadenza1");
        form->close();
        form.reset();
        // Deleting the file lets the next case's seed start from an empty database.
        QFile::remove(databasePath());
    }
    EXPECT_TRUE(ws.messages().empty());
}

TEST_F(PrintingTest, APageCarriesTheTitleTheHeadsAndTheRowsAsListed) {
    seed({{"05/03/2030", "Bollo", "Auto"}, {"02/01/2030", "Gas", "Bolletta"}});
    ASSERT_TRUE(start());
    act("mnuFileStampa")->trigger();
    const std::vector<PdfPage> pages = printed();
    ASSERT_EQ(pages.size(), 1u);
    const PdfPage& page = pages[0];
    // Rows print in date order, not in seeded order: Gas on 2 January comes before Bollo on 5
    // March.
    EXPECT_EQ(lines(page),
              (QStringList{"Scadella - Elenco scadenze 1 di 1", "Scadenza Oggetto Descrizione",
                           "2 gennaio 2030 Gas Bolletta", "5 marzo 2030 Bollo Auto"}));
    // The title is centred, the label stands at 14500 twips, the heads at 100, 2100, 6500.
    const auto* title = page.find(QStringLiteral("Scadella"));
    const auto* last = page.find(QStringLiteral("scadenze"));
    EXPECT_NEAR((title->xMin + last->xMax) / 2, page.width / 2, 20);
    // A twip is 1/20 point, so heads at 100, 2100 and 6500 twips give 2000/20 = 100 and 6400/20 =
    // 320 points from the first column.
    EXPECT_NEAR(page.find(QStringLiteral("Oggetto"))->xMin - page.find("Scadenza")->xMin,
                2000 / 20.0, 1);
    EXPECT_NEAR(page.find(QStringLiteral("Descrizione"))->xMin - page.find("Scadenza")->xMin,
                6400 / 20.0, 1);
}

// A long description is cut where the paper ends, in the printer's font, and one of several
// lines prints on its row's line.
TEST_F(PrintingTest, LongAndMultiLineDescriptionsStayOnTheirLineAndThePaper) {
    // 200 W's are wider than the paper, while 200 i's are narrow enough to fit. Width therefore
    // cuts the first, and the 130-character limit cuts the second.
    const QString wide(200, u'W');
    const QString narrow(200, u'i');
    seed({{"01/01/2030", "Largo", wide},
          {"02/01/2030", "Stretto", narrow},
          {"03/01/2030", "Righe", QStringLiteral("prima riga\nseconda riga")},
          {"04/01/2030", "Dopo", QStringLiteral("ultima")}});
    // The database is seeded once. Each paper size gets a fresh window, which the loop closes at
    // its end.
    for (QPageSize::PageSizeId paper : {QPageSize::A4, QPageSize::Letter}) {
        ws.setPaper(paper);
        ASSERT_TRUE(start());
        // Calling the print slot directly reports whether a job was made.
        ASSERT_TRUE(form->mnuFileStampa());
        const std::vector<PdfPage> pages = printed();
        ASSERT_EQ(pages.size(), 1u);
        const PdfPage& page = pages[0];
        const kit::test::PdfWord* w = nullptr;
        // The last word beginning with W is the printed part of the wide description.
        for (const auto& word : page.words) {
            if (word.text.startsWith(u'W'))
                w = &word;
        }
        ASSERT_NE(w, nullptr);
        EXPECT_LE(w->xMax, page.width) << "on the paper";
        // A length between 40 and 130 shows the paper width ended the text, not the 130-character
        // limit.
        EXPECT_LT(w->text.size(), 130);
        EXPECT_GT(w->text.size(), 40);
        // Narrow letters are cut at the 130 characters the list keeps.
        EXPECT_NE(page.find(QString(130, u'i')), nullptr);
        // Both lines of the two-line description share their row's y, within half a point, and so
        // does the object column. The next row lies more than 10 points lower.
        const double line = page.find(QStringLiteral("prima"))->yMin;
        EXPECT_NEAR(page.find(QStringLiteral("seconda"))->yMin, line, 0.5);
        EXPECT_NEAR(page.find(QStringLiteral("Righe"))->yMin, line, 0.5);
        EXPECT_GT(page.find(QStringLiteral("ultima"))->yMin, line + 10) << "the next row below";
        form->close();
        form.reset();
    }
}

// The notes print whenever there are notes, with no deadline at all.
TEST_F(PrintingTest, TheNotesPrintInTheNotesViewWithoutDeadlines) {
    seed({},
         {{"Seconda", "02/01/2026"}, {"Prima", "30/12/2025"}, {QString(200, u'i'), "01/01/2024"}});
    ASSERT_TRUE(start());
    // With no deadlines, printing is off in the deadline view and the slot returns false. It turns
    // on once the notes view has notes.
    EXPECT_FALSE(act("mnuFileStampa")->isEnabled()) << "no deadline to print";
    EXPECT_FALSE(form->mnuFileStampa());
    act("mnuScadellaAppunti")->trigger();
    EXPECT_TRUE(act("mnuFileStampa")->isEnabled());
    act("mnuFileStampa")->trigger();
    ASSERT_EQ(ws.printJobCount(), 1);
    const std::vector<PdfPage> pages = printed();
    ASSERT_EQ(pages.size(), 1u);
    // The 200-character note prints 190 characters, more than the 130 a deadline description
    // keeps.
    EXPECT_EQ(lines(pages[0]), (QStringList{"Scadella - Elenco appunti 1 di 1", "Data Descrizione",
                                            "1 gennaio 2024 " + QString(190, u'i'),
                                            "30 dicembre 2025 Prima", "2 gennaio 2026 Seconda"}));
    EXPECT_NE(pages[0].find(QString(190, u'i')), nullptr) << "190 characters of a note";

    // The calendar view prints nothing.
    act("mnuScadellaCalendario")->trigger();
    // The calendar view refuses to print, so the job count stays at the one notes printout.
    EXPECT_FALSE(form->mnuFileStampa());
    EXPECT_EQ(ws.printJobCount(), 1);
}

TEST_F(PrintingTest, NothingPrintsWhileARecordIsTypedAndTheSetUpComesFirst) {
    seed(deadlines(3));
    ASSERT_TRUE(start());
    key("aggiungi")->trigger();
    ASSERT_NE(form->editor(), nullptr);
    // While the editor holds a new record, both print and printer set-up do nothing. annulla
    // leaves that state so the later triggers work.
    form->editor()->nuovo();
    act("mnuFileStampa")->trigger();
    act("mnuFileImpostaStampante")->trigger();
    EXPECT_EQ(ws.printJobCount(), 0);
    EXPECT_EQ(ws.printerSetupCount(), 0);
    form->editor()->annulla();

    // Each queued set-up result answers one set-up. false cancels it, while true lets the printout
    // follow.
    ws.queuePrinterSetup(false);
    act("mnuFileImpostaStampante")->trigger();
    EXPECT_EQ(ws.printerSetupCount(), 1);
    EXPECT_EQ(ws.printJobCount(), 0) << "a cancelled set-up prints nothing";
    ws.queuePrinterSetup(true);
    act("mnuFileImpostaStampante")->trigger();
    EXPECT_EQ(ws.printJobCount(), 1);
    EXPECT_EQ(labels(printed()), QStringList{"1 di 1"});
    // Every queued answer was consumed.
    EXPECT_TRUE(ws.unanswered().isEmpty());
}

} // namespace
} // namespace scadella::test
