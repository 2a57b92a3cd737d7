/*
 * Checks how the main window's list switches between records, monthly and yearly breakdowns and
 * category or article totals, and how the status bar panels, calculation type and enabled actions
 * follow. Each test opens a ledger of four records, three in 2005 and one in December 1999, then
 * fires menu and toolbar actions and reads the listed rows through rows(). The editor test also
 * drives the record editor through EditorDriver to store a record while a breakdown is listed.
 */
#include "framefixture.h"

#include "support/editordriver.h"

#include "edita.h"
#include "form1.h"

#include <QLineEdit>
#include <QTest>
#include <QTreeView>

namespace spesario::test {
namespace {

// Today is 15 August 2005 in the scripted window layer.
class ViewsTest : public FrameTest, protected kit::test::EditorDriver<Edita> {
protected:
    void openLedger() {
        start();
        openThroughMenu(
            makeLedger("viste.mdb", {{"20/07/2005", "Casa", "Affitto", "x", "0", "500"},
                                     {"15/08/2005", "Lavoro", "Stipendio", "x", "1000", "0"},
                                     {"31/08/2005", "Casa", "Luce", "x", "0", "50"},
                                     {"10/12/1999", "Casa", "Luce", "x", "0", "10"}}));
        // Four records must be listed before any breakdown is tried.
        ASSERT_EQ(rows().size(), 4);
    }
    // Data|Categoria|Entrata|Uscita|Saldo of each listed row.
    QStringList rows() const {
        QStringList out;
        const auto* model = frame->recordTable()->listView()->model();
        for (int r = 0; r < model->rowCount(); ++r) {
            QStringList cells;
            // Columns 2 and 3 are skipped, keeping date, category, income, expense and balance.
            for (int c : {0, 1, 4, 5, 6})
                cells << model->index(r, c).data().toString();
            out << cells.join(u'|');
        }
        return out;
    }
    bool on(const char* key) const {
        return frame->toolbarAction(QString::fromLatin1(key))->isEnabled();
    }
};

TEST_F(ViewsTest, ABreakdownReplacesTheRecordsAndFollowsThePeriod) {
    start();
    EXPECT_FALSE(act("mnuDividi")->isEnabled()); // no file, no records listed
    // The frame is dropped so that openLedger can start a fresh one.
    frame.reset();
    openLedger();
    EXPECT_TRUE(on("mesi"));

    frame->toolbarAction("mesi")->trigger();
    EXPECT_EQ(frame->state().calc.calcType, 11);
    // Saldo runs on from row to row: -10, then -10 - 500 = -510, then -510 + 1000 - 50 = 440.
    EXPECT_EQ(rows(), (QStringList{"dic  1999|Generale|0,00|10,00|-10,00",
                                   "lug  2005|Generale|0,00|500,00|-510,00",
                                   "ago  2005|Generale|1.000,00|50,00|440,00"}));
    EXPECT_EQ(panel2(1), "Generale mensile");
    EXPECT_EQ(panel2(3), "3");
    EXPECT_EQ(panel1(2), "1.000,00");
    // Expense over all four records: 500 + 50 + 10.
    EXPECT_EQ(panel1(4), "560,00");
    EXPECT_EQ(panel1(7), "440,00");
    // Three months have records from December 1999 to August 2005.
    EXPECT_EQ(frame->state().calc.averageIncome, kit::Currency::fromRaw(3333333));
    EXPECT_TRUE(act("mnuMedia")->isEnabled());
    EXPECT_FALSE(act("mnuCopia")->isEnabled());

    // A click on a period selects the first record.
    const QModelIndex august = frame->recordTable()->listView()->model()->index(2, 0);
    // The view's clicked signal is emitted directly, as a mouse click on the August row would.
    frame->recordTable()->listView()->clicked(august);
    EXPECT_EQ(panel2(5), "1");
    EXPECT_EQ(frame->state().currentRecordNumber, 1);

    // With the month ticked, the same breakdown within the current month.
    act("mnuCalcolaPeriodoCalcoloMese")->trigger();
    act("mnuAnni")->trigger();
    EXPECT_EQ(frame->state().calc.calcType, 22);
    // Only August counts: 1.000,00 in and 50,00 out leave 950,00; July and 1999 are outside the
    // month.
    EXPECT_EQ(rows(), QStringList{"anno 2005|Generale|1.000,00|50,00|950,00"});
    EXPECT_EQ(panel2(1), "Generale annuale agosto 2005");
    EXPECT_TRUE(ws.messages().empty());
}

TEST_F(ViewsTest, TotalsTurnTheBreakdownsOffUntilTheNextRecordList) {
    openLedger();
    act("mnuVisualizzaTotali")->trigger();
    EXPECT_EQ(frame->state().calc.calcType, 31);
    // Totals leave date and balance empty; Casa adds 500 + 50 + 10.
    EXPECT_EQ(rows(), (QStringList{"|Casa|0,00|560,00|", "|Lavoro|1.000,00|0,00|"}));
    EXPECT_EQ(panel2(1), "Totale categorie");
    EXPECT_FALSE(on("mesi"));
    EXPECT_FALSE(act("mnuAnni")->isEnabled());
    act("mnuDividi")->trigger(); // off: nothing happens
    EXPECT_EQ(frame->state().calc.calcType, 31);

    act("mnuVisualizzaGenerale")->trigger();
    EXPECT_EQ(rows().size(), 4);
    EXPECT_TRUE(on("mesi"));

    act("mnuCalcolaPeriodoCalcoloAnno")->trigger();
    act("mnuVisualizzaTotaliArticoli")->trigger();
    EXPECT_EQ(frame->state().calc.calcType, 34);
    EXPECT_EQ(panel2(1), "Totale articoli anno 2005");
    // Articles within 2005 only: the 1999 Luce expense of 10 is not counted, so Luce shows 50,00.
    EXPECT_EQ(rows(), (QStringList{"||0,00|500,00|", "||0,00|50,00|", "||1.000,00|0,00|"}));
}

TEST_F(ViewsTest, ClosingTheEditorCountsTheStoredRecordInTheBreakdown) {
    openLedger();
    // The monthly breakdown is listed before the editor opens.
    act("mnuDividi")->trigger();
    act("mnuEdita")->trigger();
    editor = frame->editor();
    ASSERT_NE(editor, nullptr);
    item("mNuovo");
    type(1, "Casa");
    type(2, "Gas");
    type(3, "x");
    type(5, "20");
    type(6, "02/09/2005");
    item("mAggiorna");
    ASSERT_TRUE(ws.messages().empty()) << ws.messages().front().text.toStdString();

    // A breakdown waits while a record is typed.
    item("mNuovo");
    act("mnuAnni")->trigger();
    // The yearly breakdown asked for while typing does not replace the monthly one.
    EXPECT_EQ(frame->state().calc.calcType, 11);
    item("mAnnulla");

    editor->close();
    EXPECT_EQ(frame->state().calc.calcType, 11);
    // Closing recomputes the monthly breakdown with the new September record: 440 - 20 = 420, a
    // fourth row, still type 11.
    EXPECT_EQ(rows().last(), "set  2005|Generale|0,00|20,00|420,00");
    EXPECT_EQ(panel2(3), "4");
}

} // namespace
} // namespace spesario::test
