/*
 * Drives the main window through its menus and toolbar to check the results window, the income and
 * expense ranking, its printout, the bar and pie charts and the legend colours, all over one small
 * ledger. Each test starts the window through start(), opens a ledger built by makeLedger, then
 * fires actions and reads back dialog fields, list rows, PDF words or drawn chart texts. Modal
 * dialogs are answered by handlers given to onModal before the action that opens them, and ws
 * counts modals and print jobs so a test can tell whether a step opened or printed anything. The
 * "Finestra" setting decides whether a modal results dialog follows each calculation.
 */
#include "framefixture.h"

#include "dialclassifica.h"
#include "dialrisultati.h"
#include "form1.h"
#include "grafici.h"

#include "support/pdftext.h"
#include "ui/twipcanvas.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTreeWidget>

#include <cmath>
#include <map>

namespace spesario::test {
namespace {

// Today is 15 August 2005 in the scripted window layer.
class ReportsTest : public FrameTest {
protected:
    // A ledger of two categories over two months; the results window starts switched off
    // unless a test wants it.
    void openLedger(bool resultsWindow = false) {
        // Written before start(), as in the first test, so the choice is in place when opening the
        // ledger runs its first calculation.
        settings->setValue("Settings", "Finestra", resultsWindow ? "True" : "False");
        start();
        // Income is 1.000,00 and expense 520,50 (120 + 400 + 0,5), so expense is 52,05% of income;
        // the records span July and August 2005 and three categories.
        openThroughMenu(
            makeLedger("report.mdb", {{"15/07/2005", "Spesa", "Pane", "x", "0", "120"},
                                      {"15/08/2005", "Lavoro", "Paga", "x", "1000", "0"},
                                      {"20/08/2005", "Spesa", "Latte", "x", "0", "400"},
                                      {"21/08/2005", "Auto", "Olio", "x", "0", "0,5"}}));
    }
    static QString box(QWidget& w, const char* name) {
        // A missing field yields "(none)", so a wrong name fails the comparison with readable text
        // instead of dereferencing null.
        auto* b = w.findChild<QLineEdit*>(QString::fromLatin1(name));
        return b ? b->text() : QStringLiteral("(none)");
    }
    static QStringList listed(QTreeWidget* list) {
        QStringList out;
        // Each top-level item becomes its first four columns joined by '|', for example
        // "1|Lavoro|1.000,00|100,00%".
        for (int r = 0; r < list->topLevelItemCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < 4; ++c)
                cells << list->topLevelItem(r)->text(c);
            out << cells.join(u'|');
        }
        return out;
    }
    // The words of a page as lines, top to bottom and left to right.
    static QStringList printedLines(const kit::test::PdfPage& page) {
        // The outer map keys on the word's top rounded to a whole point and the inner one on its
        // left edge, so both maps' ordering gives lines top to bottom and words left to right.
        std::map<long, std::map<double, QString>> lines;
        for (const auto& w : page.words)
            lines[std::lround(w.yMin)][w.xMin] = w.text;
        QStringList out;
        for (const auto& [y, words] : lines) {
            QStringList line;
            for (const auto& [x, text] : words)
                line << text;
            // The single-glyph "fi" ligature that text extraction can return is spelt out, so
            // lines compare with plain strings such as "Classifica".
            out << line.join(u' ').replace(QChar(0xFB01), QStringLiteral("fi"));
        }
        return out;
    }
    bool enabled(const char* key) const {
        return frame->toolbarAction(QString::fromLatin1(key))->isEnabled();
    }
};

TEST_F(ReportsTest, ResultsOpenAfterEveryCalculationWithTheAveragesOfTheBreakdown) {
    settings->setValue("Settings", "Finestra", "True");
    start();
    struct Seen {
        QString caption, income, expense, balance, expensePercent, restPercent, average;
        bool averagesShown = false;
        QColor restColour;
    } seen;
    // Every field is copied into seen inside the handler, while the dialog is open, and checked
    // after the triggering action returns.
    auto look = [&seen](DialRisultati& d) {
        seen.caption = d.windowTitle();
        seen.income = box(d, "Label4");
        seen.expense = box(d, "Label5");
        seen.balance = box(d, "Label6");
        seen.expensePercent = box(d, "Label15");
        seen.restPercent = box(d, "Label16");
        auto* frame2 = d.findChild<QGroupBox*>("Frame2");
        seen.averagesShown = frame2->isVisibleTo(&d);
        seen.average = frame2->title() + " " + box(d, "Label9") + " " + box(d, "Label10");
        seen.restColour = d.findChild<QLineEdit*>("Label16")->palette().color(QPalette::Text);
    };
    // The handler is given before the opening, whose calculation brings up the first modal.
    onModal<DialRisultati>(look);
    openThroughMenu(makeLedger("report.mdb", {{"15/07/2005", "Spesa", "Pane", "x", "0", "1250"},
                                              {"15/08/2005", "Lavoro", "Paga", "x", "1000", "0"}}));
    EXPECT_EQ(ws.modalCount(), 1);
    EXPECT_EQ(seen.caption, "Generale");
    EXPECT_EQ(seen.income, "1.000,00");
    EXPECT_EQ(seen.expense, "1.250,00");
    EXPECT_EQ(seen.balance, "-250,00");
    // Unlike the status bar, which caps them at 100 and -100.
    EXPECT_EQ(seen.expensePercent, "125,00%");
    EXPECT_EQ(seen.restPercent, "-25,00%");
    // A negative rest is shown in dark red; test two sees black for a positive one.
    EXPECT_EQ(seen.restColour, QColor(0x80, 0, 0));
    EXPECT_EQ(panel1(5), "100,00%");
    EXPECT_FALSE(seen.averagesShown);
    // The calculation state keeps the uncapped -25, not the status bar's -100.
    EXPECT_EQ(frame->state().calc.restPercent, kit::Currency::fromInt(-25));

    onModal<DialRisultati>(look);
    // Both records fall in the third quarter of 2005, so the one-quarter average equals the
    // totals.
    act("mnuCalcolaDividiTrimestre")->trigger();
    EXPECT_EQ(ws.modalCount(), 2);
    EXPECT_TRUE(seen.averagesShown);
    EXPECT_EQ(seen.average, "Media trimestrale 1.000,00 1.250,00");

    onModal<DialRisultati>(look);
    // Two months, July and August, halve the totals: 1.000 / 2 = 500 and 1.250 / 2 = 625.
    act("mnuDividi")->trigger();
    EXPECT_EQ(seen.average, "Media mensile 500,00 625,00");

    // Unticked and closed: no more after the next calculations, and so at the next start.
    onModal<DialRisultati>([](DialRisultati& d) {
        d.findChild<QCheckBox*>("Check1")->setChecked(false);
        d.accept();
    });
    act("mnuVisualizzaTotali")->trigger();
    // Four modals: the opening, the quarter, the month and these totals.
    EXPECT_EQ(ws.modalCount(), 4);
    EXPECT_FALSE(frame->state().showResultsAfterCalc);
    EXPECT_EQ(settings->value("Settings", "Finestra"), "False");
    // With the box unticked this calculation opens no dialog, so the count stays at 4.
    act("mnuVisualizzaGenerale")->trigger();
    EXPECT_EQ(ws.modalCount(), 4);
    EXPECT_TRUE(ws.unanswered().isEmpty()) << ws.unanswered().join('\n').toStdString();
}

TEST_F(ReportsTest, ResultsOnDemandAreNotModalAndHideTheAveragesOfTotals) {
    openLedger();
    EXPECT_EQ(ws.modalCount(), 0);
    act("mnuVisualizzaTotali")->trigger();
    // With results off at start, the "media" tool opens the window without a calculation.
    ASSERT_TRUE(enabled("media"));
    frame->toolbarAction("media")->trigger();
    auto* results = frame->findChild<DialRisultati*>();
    ASSERT_NE(results, nullptr);
    EXPECT_TRUE(results->isVisible());
    EXPECT_FALSE(results->isModal());
    EXPECT_EQ(results->windowTitle(), "Totale categorie");
    // Totals hide the averages group, and the box is unticked because the setting was "False".
    EXPECT_FALSE(results->findChild<QGroupBox*>("Frame2")->isVisibleTo(results));
    EXPECT_FALSE(results->findChild<QCheckBox*>("Check1")->isChecked());
    // 520,50 of 1.000,00 is 52,05%; the rest, 47,95%, is positive and stays black.
    EXPECT_EQ(box(*results, "Label15"), "52,05%");
    EXPECT_EQ(results->findChild<QLineEdit*>("Label16")->palette().color(QPalette::Text),
              QColor(Qt::black));
    // Kept to show later that the averages group, once shown, makes the window taller.
    const int shortHeight = results->height();
    results->close();
    // The window goes only after events run, so the check polls.
    QTRY_COMPARE(frame->findChild<DialRisultati*>(), nullptr);

    act("mnuDividi")->trigger(); // off: totals are listed
    // General, then the yearly breakdown, then the averages on demand.
    act("mnuVisualizzaGenerale")->trigger();
    act("mnuAnni")->trigger();
    act("mnuMedia")->trigger();
    results = frame->findChild<DialRisultati*>();
    ASSERT_NE(results, nullptr);
    EXPECT_GT(results->height(), shortHeight);
    // All records are in 2005, so the average over one year equals the 1.000,00 income.
    EXPECT_EQ(box(*results, "Label9"), "1.000,00");
    // A new calculation takes it away.
    act("mnuVisualizzaGenerale")->trigger();
    QTRY_COMPARE(frame->findChild<DialRisultati*>(), nullptr);
    EXPECT_EQ(ws.modalCount(), 0);
}

TEST_F(ReportsTest, RankingByIncomeAndExpenseOfTheListedTotals) {
    openLedger();
    // The ranking tool needs totals or a breakdown listed.
    EXPECT_FALSE(enabled("entrate")); // records are listed
    act("mnuVisualizzaTotali")->trigger();
    ASSERT_TRUE(enabled("entrate"));
    QStringList income, expense;
    QString caption, nameHeader;
    onModal<DialClassifica>([&](DialClassifica& d) {
        income = listed(d.listView());
        // "uscite" re-ranks the open list by expense, read back in the same handler.
        d.action("uscite")->trigger();
        expense = listed(d.listView());
        caption = d.windowTitle();
        nameHeader =
            d.listView()->headerItem()->text(1) + "/" + d.listView()->headerItem()->text(2);
        EXPECT_TRUE(d.action("mnuFileUscite")->isChecked());
        EXPECT_FALSE(d.action("mnuFileEntrate")->isChecked());
        EXPECT_EQ(d.action("mnuFileInposta")->text(), "Inposta &stampante");
        d.action("esci")->trigger();
    });
    frame->toolbarAction("entrate")->trigger();
    // Auto and Spesa tie at 0,00 and keep that order; by expense, 520 / 520,50 gives 99,90% and
    // 0,50 / 520,50 gives 0,10%.
    EXPECT_EQ(income, (QStringList{"1|Lavoro|1.000,00|100,00%", "2|Auto|0,00|0,00%",
                                   "3|Spesa|0,00|0,00%"}));
    EXPECT_EQ(expense,
              (QStringList{"1|Spesa|520,00|99,90%", "2|Auto|0,50|0,10%", "3|Lavoro|0,00|0,00%"}));
    EXPECT_EQ(caption, " Classifica uscite - Totale categorie");
    EXPECT_EQ(nameHeader, "Categoria/Uscita");

    // The first mnuDividi does nothing under totals; the second, after the general list, makes the
    // monthly breakdown whose periods get ranked.
    act("mnuDividi")->trigger();
    act("mnuVisualizzaGenerale")->trigger();
    act("mnuDividi")->trigger();
    onModal<DialClassifica>([&](DialClassifica& d) {
        income = listed(d.listView());
        nameHeader = d.listView()->headerItem()->text(1);
    });
    act("mnuCalcolaClassificaEntrate")->trigger();
    EXPECT_EQ(nameHeader, "Periodo");
    EXPECT_EQ(income, (QStringList{"1|ago  2005|1.000,00|100,00%", "2|lug  2005|0,00|0,00%"}));
}

TEST_F(ReportsTest, RankingPrintsPagesOfSixtyOneRows) {
    openLedger();
    act("mnuVisualizzaTotali")->trigger();
    std::vector<TextRow> rows;
    // Income rises with the number, so the ranking lists them in reverse: Voce62 first.
    for (int i = 1; i <= 62; ++i) {
        TextRow row;
        row[RecordTableModel::Categoria] = QStringLiteral("Voce%1").arg(i);
        row[RecordTableModel::Entrata] = QStringLiteral("%1,00").arg(i);
        rows.push_back(row);
    }
    DialClassifica ranking(*frame, rows, QStringLiteral("Totale categorie"), frame.get());
    // Printed straight from the dialog, with no modal and no set-up.
    ASSERT_TRUE(ranking.print());
    const auto pages = kit::test::readPdfWords(ws.lastPdfPath());
    ASSERT_EQ(pages.size(), 2u);
    const QStringList first = printedLines(pages[0]);
    const QStringList second = printedLines(pages[1]);
    // A head line, the column header and 61 rows; the 62nd row goes to page two under both head
    // lines again.
    ASSERT_EQ(first.size(), 2 + 61);
    EXPECT_EQ(first[0], "Spesario - Classifica entrate - Totale categorie 1 di 2");
    EXPECT_EQ(first[1], "Posizione Categoria Entrata Percentuale");
    // Percentages are taken against the ledger's 1.000,00 income, not the rows' sum of 1.953: 62 /
    // 1000 = 6,20%, 2 / 1000 = 0,20%.
    EXPECT_EQ(first[2], "1 Voce62 62,00 6,20%");
    EXPECT_EQ(first.last(), "61 Voce2 2,00 0,20%");
    EXPECT_EQ(second,
              (QStringList{"Spesario - Classifica entrate - Totale categorie 2 di 2",
                           "Posizione Categoria Entrata Percentuale", "62 Voce1 1,00 0,10%"}));
    // Rows stand 250 twips apart (12.5 points), the first at 700 below the head at 100.
    const auto* top = pages[0].find("Voce62");
    const auto* next = pages[0].find("Voce61");
    ASSERT_TRUE(top && next);
    // 250 twips at 20 twips a point is 12,5 points.
    EXPECT_NEAR(next->yMin - top->yMin, 12.5, 0.5);

    // The printer set-up first; cancelled, nothing is printed.
    const int jobs = ws.printJobCount();
    // A cancelled set-up prints nothing; an accepted one prints a job.
    ws.queuePrinterSetup(false);
    ranking.action("mnuFileInposta")->trigger();
    EXPECT_EQ(ws.printJobCount(), jobs);
    ws.queuePrinterSetup(true);
    ranking.action("mnuFileInposta")->trigger();
    EXPECT_EQ(ws.printJobCount(), jobs + 1);
}

TEST_F(ReportsTest, ChartsOpenOnTheListedRowsAndCloseWithTheNextCalculation) {
    openLedger();
    // Neither chart is offered while records are listed.
    EXPECT_FALSE(enabled("grafico"));
    EXPECT_FALSE(enabled("graficotorta"));
    // The monthly breakdown gives the chart a July and an August row.
    act("mnuDividi")->trigger();
    frame->toolbarAction("grafico")->trigger();
    QMdiSubWindow* bars = frame->barChart();
    ASSERT_NE(bars, nullptr);
    EXPECT_TRUE(bars->isMaximized());
    EXPECT_EQ(bars->windowTitle(), frame->state().currentDatabasePath + " - (Grafico a barre)");
    auto* barre = qobject_cast<GraficoBarre*>(bars->widget());
    ASSERT_NE(barre, nullptr);
    // July: no income, 120 of 520,50 expense; August: all the income and 400,50.
    EXPECT_EQ(barre->plot()->drawing().texts(),
              (QStringList{"lug  2005", "0,00%", "23,05%", "100,00%", "-100,00%", "ago  2005",
                           "100,00%", "76,95%", "40,05%", "59,95%"}));
    EXPECT_TRUE(barre->header()->drawing().texts().contains("% resto entrata"));

    act("mnuVisualizzaGraficoTorta")->trigger();
    QMdiSubWindow* pie = frame->pieChart();
    ASSERT_NE(pie, nullptr);
    EXPECT_EQ(pie->windowTitle(), frame->state().currentDatabasePath + " - (Grafico a torta)");
    auto* torta = qobject_cast<GraficoTorta*>(pie->widget());
    ASSERT_NE(torta, nullptr);
    const QStringList texts = torta->plot()->drawing().texts();
    EXPECT_TRUE(texts.contains("52,05%  Uscite"));
    EXPECT_TRUE(texts.contains("47,95%  Resto entrate"));
    EXPECT_TRUE(texts.contains("Entrata% - Uscita% - Mese"));
    // The expense and rest sectors' lines add up to 360 between them.
    EXPECT_EQ(torta->chart().expenseSector.lines + torta->chart().restSector.lines, 360);

    // Asked again, the open chart comes to the front as it is.
    act("mnuVisualizzaGrafico")->trigger();
    // The same subwindow is returned and made active, not built again.
    EXPECT_EQ(frame->barChart(), bars);
    EXPECT_EQ(frame->mdiArea()->activeSubWindow(), bars);

    act("mnuVisualizzaTotali")->trigger();
    // Changing the calculation closes both charts; polled because the closing finishes in the
    // event loop.
    QTRY_VERIFY(!frame->barChart() && !frame->pieChart());
    act("mnuVisualizzaGrafico")->trigger();
    barre = qobject_cast<GraficoBarre*>(frame->barChart()->widget());
    EXPECT_EQ(barre->chart().nameX, 3240);
    // Over totals the header has no rest-of-income column.
    EXPECT_FALSE(barre->header()->drawing().texts().contains("% resto entrata"));
    act("mnuVisualizzaGenerale")->trigger();
    QTRY_VERIFY(!frame->barChart());
    EXPECT_FALSE(enabled("grafico"));
}

TEST_F(ReportsTest, LegendColoursGoOnFromOneChartToTheNext) {
    openLedger();
    act("mnuVisualizzaTotali")->trigger();
    act("mnuVisualizzaGraficoTorta")->trigger();
    act("mnuVisualizzaGenerale")->trigger();
    act("mnuVisualizzaTotali")->trigger();
    // Two pie charts, each over the three category totals.
    act("mnuVisualizzaGraficoTorta")->trigger();
    // Two charts of three rows each drew the first six colours of the run.
    LegendColours run;
    // Six colours drawn by two charts of three rows each.
    for (int i = 0; i < 6; ++i)
        (void)run.next();
    const LegendColour expected = run.next();
    // This call also takes the seventh colour from the frame's run.
    const LegendColour next = frame->state().legendColours.next();
    EXPECT_EQ(next.red, expected.red);
    EXPECT_EQ(next.green, expected.green);
    EXPECT_EQ(next.blue, expected.blue);
}

} // namespace
} // namespace spesario::test
