/*
 * Checks the comparison window (Form2), which sets each listed period of a calculation against the
 * one before in a table and a bar chart. openLedger loads three months of records; the tests
 * either open the window from the frame or build one directly from listed rows. The table rows,
 * chart drawings, scroll offsets and the PDFs printed through the scripted workspace are read back
 * and compared with expected text and numbers.
 */
#include "framefixture.h"

#include "form2.h"

#include "support/pdftext.h"
#include "ui/twipcanvas.h"

#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

#include <cmath>
#include <map>

namespace spesario::test {
namespace {

using kit::test::PdfPage;

class Form2Test : public FrameTest {
protected:
    // Months used below: June income 200 and expense 50, July 250 and 0, August 200 and -20.
    void openLedger() {
        settings->setValue("Settings", "Finestra", "False");
        start();
        openThroughMenu(
            makeLedger("confronto.mdb", {{"15/06/2005", "Lavoro", "Paga", "x", "200", "50"},
                                         {"15/07/2005", "Lavoro", "Paga", "x", "250", "0"},
                                         {"20/08/2005", "Spesa", "Latte", "x", "200", "-20"}}));
    }
    Form2* form() const {
        return frame->comparison() ? qobject_cast<Form2*>(frame->comparison()->widget()) : nullptr;
    }
    // Joins the first five columns of each top-level item with '|' so a whole row compares as one
    // string.
    static QStringList rows(QTreeWidget* list) {
        QStringList out;
        for (int r = 0; r < list->topLevelItemCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < 5; ++c)
                cells << list->topLevelItem(r)->text(c);
            out << cells.join(u'|');
        }
        return out;
    }
    // Rebuilds the printed lines of a PDF page: words are grouped by their top edge rounded to a
    // whole unit, and within each group the ordered map sorts them by left edge.
    static QStringList printedLines(const PdfPage& page) {
        std::map<long, std::map<double, QString>> lines;
        for (const auto& w : page.words)
            lines[std::lround(w.yMin)][w.xMin] = w.text;
        QStringList out;
        for (const auto& [y, words] : lines) {
            QStringList line;
            for (const auto& [x, text] : words)
                line << text;
            out << line.join(u' ');
        }
        return out;
    }
};

TEST_F(Form2Test, ComparesTheListedMonthsInATableAndAChart) {
    settings->setValue("Settings", "Comfronto1", "3000");
    openLedger();
    EXPECT_FALSE(frame->toolbarAction("comfronta")->isEnabled()); // records are listed
    // Dividing by month gives a calculation the comparison can use, which enables its button.
    act("mnuDividi")->trigger();
    frame->toolbarAction("comfronta")->trigger();
    Form2* f = form();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(frame->comparison()->isMaximized());
    EXPECT_EQ(frame->comparison()->windowTitle().toStdString(),
              " Confronto valori " + frame->state().calc.calcDescription.toLower().toStdString());
    EXPECT_TRUE(f->tableShown());
    // Income change: July 250 against June 200 is +25%, August 200 against 250 is -20%; the first
    // month has nothing before it and shows 0%.
    EXPECT_EQ(rows(f->listView()),
              (QStringList{"giu  2005|200,00|0%|50,00|0%", "lug  2005|250,00|25,000%|0,00|0%",
                           "ago  2005|200,00|-20,000%|-20,00|0%"}));
    // The Comfronto1 setting of 3000 twips sizes column 2.
    EXPECT_EQ(f->listView()->columnWidth(2), kit::ui::twipsToPixels(3000, f));

    // The chart: a negative expense goes below the zero line, inside the plot.
    f->action("grafico")->trigger();
    EXPECT_FALSE(f->tableShown());
    EXPECT_FALSE(f->action("stampa")->isEnabled());
    EXPECT_FALSE(f->action("mnuFileImpostaStampante")->isEnabled());
    // August's -20 expense gives a bar of negative height, and the chart has one scale line below
    // zero.
    EXPECT_EQ(f->chart().linesBelow, 1);
    EXPECT_EQ(f->chart().bars[2].expenseHeight, -6);
    EXPECT_EQ(f->names()->drawing().texts(), (QStringList{"giu  2005", "lug  2005", "ago  2005"}));
    EXPECT_TRUE(f->scale()->drawing().texts().contains("100000"));
    EXPECT_TRUE(f->scale()->drawing().texts().contains("-1000"));
    // The zero line is in view: the vertical bar stands at its end.
    QTRY_VERIFY(f->verticalBar()->maximum() > 0);
    EXPECT_EQ(f->verticalBar()->value(), f->verticalBar()->maximum());
    EXPECT_EQ(f->plot()->scrollOffset(), f->scale()->scrollOffset());
    // Moving the vertical bar scrolls the plot and the scale together.
    f->verticalBar()->setValue(1000);
    EXPECT_EQ(f->plot()->scrollOffset(), 1000);
    EXPECT_EQ(f->scale()->scrollOffset(), 1000);
    f->action("tabella")->trigger();
    EXPECT_TRUE(f->tableShown());
    EXPECT_TRUE(f->action("mnuFileStampa")->isEnabled());

    // While it is the active window Ctrl+P prints its table, not the record table.
    EXPECT_TRUE(act("mnuFileStampa")->shortcut().isEmpty());
    EXPECT_EQ(f->action("mnuFileStampa")->shortcut(), QKeySequence("Ctrl+P"));

    // The Format menu reaches its list too.
    act("mnuZize(8)")->trigger();
    EXPECT_EQ(f->listView()->font().pointSize(), 20);

    // Printed in portrait: the title, the page label, the headers and the rows.
    f->action("stampa")->trigger();
    const auto pages = kit::test::readPdfWords(ws.lastPdfPath());
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_LT(pages[0].width, pages[0].height);
    const QString caption = frame->comparison()->windowTitle();
    // Words are rejoined with single spaces, so the double space in the month labels reads as one
    // in the printed lines.
    EXPECT_EQ(printedLines(pages[0]).join(u'\n').toStdString(),
              (QStringList{"Spesario -" + caption + " 1 di 1",
                           "Data Entrata Variazione da precedente Uscita Variazione da precedente",
                           "giu 2005 200,00 0% 50,00 0%", "lug 2005 250,00 25,000% 0,00 0%",
                           "ago 2005 200,00 -20,000% -20,00 0%"})
                  .join(u'\n')
                  .toStdString());

    // A new calculation closes it, and its column widths go to the settings.
    f->listView()->setColumnWidth(0, kit::ui::twipsToPixels(2500, f));
    act("mnuVisualizzaGenerale")->trigger();
    QTRY_VERIFY(!frame->comparison());
    // With the comparison closed, the frame's print item has Ctrl+P again.
    EXPECT_EQ(act("mnuFileStampa")->shortcut(), QKeySequence("Ctrl+P"));
    // The widths are stored in twips; the 20-twip tolerance covers pixel rounding.
    EXPECT_NEAR(settings->number("Settings", "Data").value_or(0), 2500, 20);
    EXPECT_NEAR(settings->number("Settings", "Comfronto1").value_or(0), 3000, 20);
    EXPECT_TRUE(settings->number("Settings", "UsciteVar").has_value());
    EXPECT_FALSE(frame->toolbarAction("comfronta")->isEnabled());
    EXPECT_TRUE(ws.unanswered().isEmpty()) << ws.unanswered().join(u'\n').toStdString();
}

TEST_F(Form2Test, TotalsShowTheChartOnly) {
    // Totals per category: Lavoro income 200+250 = 450 and Spesa 200.
    openLedger();
    act("mnuVisualizzaTotali")->trigger();
    act("mnuCalcolacomfronta")->trigger();
    Form2* f = form();
    ASSERT_NE(f, nullptr);
    // A totals calculation gives no table, so the list stays empty and every print and view switch
    // is off.
    EXPECT_FALSE(f->tableShown());
    EXPECT_EQ(f->listView()->topLevelItemCount(), 0);
    for (const char* name :
         {"stampa", "tabella", "grafico", "mnuFileStampa", "mnuFileImpostaStampante",
          "mnuVisualizzaTabella", "mnuVisualizzaGrafico"})
        EXPECT_FALSE(f->action(name)->isEnabled()) << name;
    EXPECT_EQ(f->names()->drawing().texts(), (QStringList{"Lavoro", "Spesa"}));
    EXPECT_EQ(f->chart().bars[0].x, 400);
    EXPECT_EQ(f->chart().bars[0].incomeHeight, 135); // 450 / 3.333
    // print returns false and sends no job.
    EXPECT_FALSE(f->print());
    EXPECT_EQ(ws.printJobCount(), 0);
    f->action("esci")->trigger();
    QTRY_VERIFY(!frame->comparison());
}

TEST_F(Form2Test, SixtyTwoRowsPrintOnTwoPagesAndTheSetUpMayCancel) {
    openLedger();
    act("mnuDividi")->trigger();
    std::vector<TextRow> listed;
    for (int i = 1; i <= 62; ++i) {
        TextRow row;
        row[RecordTableModel::Data] = QStringLiteral("P%1").arg(i);
        row[RecordTableModel::Entrata] = QStringLiteral("%1,00").arg(i);
        row[RecordTableModel::Uscita] = QStringLiteral("0,00");
        listed.push_back(row);
    }
    // The window is built directly from 62 rows of rising income, without the frame's calculation.
    Form2 f(*frame, listed, 11, QStringLiteral("Generale - per mese"));
    // The printer set-up is answered first with cancel, which prints nothing, then with accept,
    // which prints one job.
    ws.queuePrinterSetup(false);
    f.action("mnuFileImpostaStampante")->trigger();
    EXPECT_EQ(ws.printJobCount(), 0);
    ws.queuePrinterSetup(true);
    f.action("mnuFileImpostaStampante")->trigger();
    ASSERT_EQ(ws.printJobCount(), 1);
    const auto pages = kit::test::readPdfWords(ws.lastPdfPath());
    ASSERT_EQ(pages.size(), 2u);
    const QStringList first = printedLines(pages[0]);
    // The first page holds the title and header lines plus 61 rows, leaving row 62 for a second
    // page with its own title and header.
    ASSERT_EQ(first.size(), 2 + 61);
    EXPECT_EQ(first[0], "Spesario - Confronto valori generale - per mese 1 di 2");
    // 61 against 60 is +1,667%; on the next page 62 against 61 is +1,639%.
    EXPECT_EQ(first.last(), "P61 61,00 1,667% 0,00 0%");
    EXPECT_EQ(printedLines(pages[1]),
              (QStringList{"Spesario - Confronto valori generale - per mese 2 di 2",
                           "Data Entrata Variazione da precedente Uscita Variazione da precedente",
                           "P62 62,00 1,639% 0,00 0%"}));
    // 62 bars are wider than the window: the names scroll with the plot.
    f.resize(800, 600);
    f.show();
    f.mnuVisualizzaGrafico();
    QTRY_VERIFY(f.horizontalBar()->isVisible());
    f.horizontalBar()->setValue(20);
    // A bar value of 20 gives both the plot and the names a horizontal offset of 1400.
    EXPECT_EQ(f.plot()->horizontalOffset(), 1400);
    EXPECT_EQ(f.names()->horizontalOffset(), 1400);
}

} // namespace
} // namespace spesario::test
