/*
 * Drives the record table window (Form1) through the application frame and checks what it lists
 * and how it reacts. Each test builds a ledger file with makeLedger, starts the frame, opens the
 * file through the menu, then reads cells from the tree view's model and the two status bars
 * through panel1 and panel2. Clicks and key presses go through QTest to the view's viewport, so
 * the window's own selection and editor handlers run as they would for a user. Several tests then
 * work the editor and check that the list is recalculated only once the editor closes.
 */
#include "framefixture.h"

#include "edita.h"
#include "form1.h"
#include "ui/attesa.h"

#include "calc/recordtablemodel.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>

namespace spesario::test {
namespace {

class Form1Test : public FrameTest {
protected:
    QTreeView* list() const { return frame->recordTable()->listView(); }
    // Reads the display text of a model cell; rows are in listed order, so row 0 is the earliest
    // date, not the first record stored.
    QString cell(int row, int column) const {
        return list()->model()->index(row, column).data().toString();
    }
    // Clicks the centre of the row's column 1 cell; with twice set, a press and a double click
    // follow at the same point, so the window gets a click before the double click.
    void click(int row, bool twice = false) {
        const QRect r = list()->visualRect(list()->model()->index(row, 1));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, r.center());
        if (twice) {
            QTest::mousePress(list()->viewport(), Qt::LeftButton, {}, r.center());
            QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, r.center());
        }
    }
};

TEST_F(Form1Test, ListsRecordsByDateWithRunningBalanceAndTotals) {
    // The records are stored out of date order and include a 1999 entry with no amounts, so the
    // list must sort by date and still show the zero-value row first.
    const QString file =
        makeLedger("conti.mdb", {{"02/01/2005", "Casa", "Luce", "x", "0", "150"},
                                 {"15/12/2004", "Lavoro", "Stipendio", "x", "1000", "0"},
                                 {"10/03/2005", "Casa", "Gas", "x", "0", "100"},
                                 {"31/12/1999", "Casa", "Vecchio", "x", "0", "0"}});
    start();
    openThroughMenu(file);
    ASSERT_NE(frame->recordTable(), nullptr);
    ASSERT_EQ(list()->model()->rowCount(), 4);
    EXPECT_EQ(list()->model()->headerData(4, Qt::Horizontal).toString(), "Entrata");
    const QStringList dates = {cell(0, 0), cell(1, 0), cell(2, 0), cell(3, 0)};
    // Years are listed with two digits, so the 1999 row reads 31/12/99 and still sorts before the
    // 2004 one.
    EXPECT_EQ(dates, (QStringList{"31/12/99", "15/12/04", "02/01/05", "10/03/05"}));
    EXPECT_EQ(cell(1, 4), "1.000,00");
    // Column 6 is the running balance: 0 after the 1999 row, then +1000 gives 1.000,00, -150 gives
    // 850,00 and -100 gives 750,00.
    EXPECT_EQ(cell(1, 6), "1.000,00");
    EXPECT_EQ(cell(2, 6), "850,00");
    EXPECT_EQ(cell(3, 6), "750,00");
    // Only the AlignRight bit of the alignment is compared, so any vertical alignment flag may
    // vary.
    EXPECT_EQ(list()->model()->index(0, 4).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight,
              Qt::AlignRight);

    EXPECT_EQ(panel2(1), "Generale");
    // panel2(3) holds the record count and panel2(5) the current record number, here the first.
    EXPECT_EQ(panel2(3), "4");
    EXPECT_EQ(panel2(5), "1");
    // Totals: income 1000, expense 150+100 = 250, remainder 750; the percentages are 250/1000 =
    // 25% spent and 750/1000 = 75% left.
    EXPECT_EQ(panel1(2), "1.000,00");
    EXPECT_EQ(panel1(4), "250,00");
    EXPECT_EQ(panel1(7), "750,00");
    EXPECT_EQ(panel1(5), "25,00%");
    EXPECT_EQ(panel1(8), "75,00%");
    // With records listed, printing, copying and the per-month and average calculations are
    // enabled, while comparison, chart and income ranking stay off.
    for (const char* on : {"mnuFileStampa", "mnuCopia", "mnuDividi", "mnuMedia"})
        EXPECT_TRUE(act(on)->isEnabled()) << on;
    for (const char* off :
         {"mnuCalcolacomfronta", "mnuVisualizzaGrafico", "mnuCalcolaClassificaEntrate"})
        EXPECT_FALSE(act(off)->isEnabled()) << off;
    EXPECT_TRUE(frame->toolbarAction("stampa")->isEnabled());
    // The wait window was used for the date check and the calculation and comes back fresh.
    EXPECT_EQ(frame->attesa()->text(), Attesa::kRicerca);
}

TEST_F(Form1Test, ClickSelectsTheFirstOfIdenticalRecordsAndDoubleClickOpensTheEditor) {
    // Records 2 and 4 differ only in how their date is written, so once stored they list as two
    // identical rows at the end.
    const QString file =
        makeLedger("doppi.mdb", {{"01/01/2005", "Casa", "Luce", "x", "0", "10"},
                                 {"05/05/2005", "Auto", "Bollo", "Doppio", "0", "99"},
                                 {"03/03/2005", "Casa", "Gas", "x", "0", "20"},
                                 {"05/05/05", "Auto", "Bollo", "Doppio", "0", "99"}});
    start();
    openThroughMenu(file);
    ASSERT_EQ(list()->model()->rowCount(), 4);
    EXPECT_EQ(cell(3, 3), "Doppio");
    click(3); // the second of the two identical rows
    // Clicking the later identical row still selects record 2, the first of the pair in storage
    // order.
    EXPECT_EQ(frame->state().currentRecordNumber, 2);
    EXPECT_EQ(panel2(5), "2");
    click(1);
    // Row 1 is Gas, the third record stored.
    EXPECT_EQ(frame->state().currentRecordNumber, 3);

    list()->setCurrentIndex(list()->model()->index(3, 0));
    QTest::keyClick(list(), Qt::Key_Return); // Enter opens the editor as a double click does
    Edita* editor = frame->editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(frame->state().editorOpen);
    EXPECT_EQ(editor->findChild<QLineEdit*>("Text3")->text(), "Doppio");
    // The editor's status bar shows the record it opened: number 2 again for the last identical
    // row.
    EXPECT_EQ(editor->statusBar()->text(2), "2");

    editor->close();
    // A double click on row 0 opens the editor on record 1, the earliest date.
    click(0, true);
    ASSERT_NE(frame->editor(), nullptr);
    EXPECT_EQ(frame->editor()->statusBar()->text(2), "1");
}

TEST_F(Form1Test, ARowWhoseRecordIsGoneSaysSo) {
    const QString file = makeLedger("via.mdb", {{"01/01/2005", "Casa", "Luce", "x", "0", "10"},
                                                {"02/01/2005", "Casa", "Gas", "x", "0", "20"}});
    start();
    openThroughMenu(file);
    // The last stored record is deleted straight from the ledger table, so the list still shows
    // it; clicking its row (row 1, the later date) must report the change.
    kit::db::Table& t = *frame->state().ledger->generale;
    ASSERT_TRUE(t.moveLast().ok());
    ASSERT_TRUE(deleteRecord(*frame->state().ledger, t.currentRowId()).ok());
    click(1);
    ASSERT_EQ(ws.messages().size(), 1u);
    EXPECT_EQ(ws.messages()[0].text, "Il record selezionato è stato modificato o eliminato.");
    EXPECT_EQ(ws.messages()[0].icon, kit::ui::Icon::Information);
}

TEST_F(Form1Test, ACalculationThatOverflowsLeavesTheFiguresOfAnEmptySelection) {
    // The small ledger is opened first so that totals and the print item are set; opening the huge
    // one must clear them rather than leave the previous file's figures.
    const QString small =
        makeLedger("piccolo.mdb", {{"01/01/2005", "Casa", "Luce", "x", "0", "10"}});
    const QString huge =
        makeLedger("enorme.mdb", {{"01/01/2005", "Lavoro", "Premio", "x", "600000000000000", "0"},
                                  {"02/01/2005", "Lavoro", "Premio", "x", "600000000000000", "0"}});
    start();
    openThroughMenu(small);
    ASSERT_EQ(panel1(4), "10,00");
    ASSERT_TRUE(act("mnuFileStampa")->isEnabled());

    ws.clearMessages();
    openThroughMenu(huge);
    ASSERT_EQ(ws.messages().size(), 1u);
    EXPECT_EQ(ws.messages()[0].icon, kit::ui::Icon::Exclamation);
    // After the overflow the list is empty and every total reads zero, as for a selection with no
    // records.
    EXPECT_EQ(list()->model()->rowCount(), 0);
    EXPECT_EQ(panel2(3), "0");
    for (int p : {2, 4, 7})
        EXPECT_EQ(panel1(p), "0,00") << p;
    for (int p : {5, 8})
        EXPECT_EQ(panel1(p), "0,00%") << p;
    for (const char* off : {"mnuFileStampa", "mnuCopia", "mnuDividi", "mnuMedia"})
        EXPECT_FALSE(act(off)->isEnabled()) << off;
}

TEST_F(Form1Test, ColumnWidthsComeFromSettingsAndGoBack) {
    // "largo" is not a number, so Descrizione keeps its design width, while Categoria's 3000 twips
    // size column 1.
    settings->setValue("Settings", "Descrizione", "largo");
    settings->setValue("Settings", "Categoria", "3000");
    const QString file = makeLedger("larghezze.mdb");
    start();
    openThroughMenu(file);
    // kDesignWidths[3] is column 3's width in twips, converted to pixels for this view.
    const int designed = kit::ui::twipsToPixels(Form1::kDesignWidths[3], list());
    EXPECT_EQ(list()->columnWidth(3), designed);
    EXPECT_EQ(list()->columnWidth(1), kit::ui::twipsToPixels(3000, list()));

    list()->setColumnWidth(0, kit::ui::twipsToPixels(2400, list()));
    // Closing the file writes the widths back in twips; the 20-twip tolerance allows for the round
    // trip through whole pixels.
    act("mnuFileChiudi")->trigger();
    EXPECT_TRUE(settings->number("Settings", "Descrizione").has_value());
    EXPECT_NEAR(*settings->number("Settings", "Descrizione"), Form1::kDesignWidths[3], 20);
    EXPECT_NEAR(*settings->number("Settings", "Data"), 2400, 20);
    EXPECT_EQ(settings->value("Settings", "Grassetto"), "False");
}

TEST_F(Form1Test, EditorChangesAreListedWhenItCloses) {
    const QString file = makeLedger("agg.mdb", {{"01/01/2005", "Casa", "Luce", "x", "0", "10"}});
    start();
    openThroughMenu(file);
    act("mnuEdita")->trigger();
    Edita* editor = frame->editor();
    editor->item("mNuovo")->trigger();
    editor->findChild<QLineEdit*>("Text1")->setText("Lavoro");
    editor->findChild<QLineEdit*>("Text4")->setText("500");
    editor->findChild<QLineEdit*>("Text6")->setText("01/02/2005");
    editor->item("mAggiorna")->trigger();
    EXPECT_EQ(list()->model()->rowCount(), 1); // nothing is recalculated while it is open
    editor->close();
    EXPECT_EQ(list()->model()->rowCount(), 2);
    // Remainder after the refresh: the new income of 500 minus the expense of 10 gives 490,00.
    EXPECT_EQ(panel1(7), "490,00");
}

TEST_F(Form1Test, ARefreshListsTheNewRecordInItsPlaceAndKeepsScrollAndSelection) {
    // Twenty-eight records, one for each day of January, each an expense of 10, so the running
    // balance falls by 10 per row.
    std::vector<QByteArray> dates;
    for (int day = 1; day <= 28; ++day)
        dates.push_back(QStringLiteral("%1/01/2005").arg(day, 2, 10, QLatin1Char('0')).toUtf8());
    const QString file = path("molti.mdb");
    {
        // The ledger created in this block gets the records directly; leaving the block ends that
        // handle before the application opens the file.
        auto created = createLedger(file, ledgerEngineKey(kDefaultLedgerKey));
        ASSERT_TRUE(created.ok());
        for (const QByteArray& d : dates) {
            RecordInput in{"Casa", "Luce", "x", "0", "10", QString::fromUtf8(d), {}};
            ASSERT_TRUE(AggiungiDato(*created.value(),
                                     *normaliseRecord(in, *created.value(), QDate(2005, 8, 15)))
                            .ok());
        }
    }
    start();
    openThroughMenu(file);
    ASSERT_EQ(list()->model()->rowCount(), 28);
    // A 200-pixel view cannot show 28 rows, so scrolling to the bottom gives a nonzero bar value
    // to compare after the refresh.
    list()->resize(list()->width(), 200);
    list()->scrollToBottom();
    const int scrolled = list()->verticalScrollBar()->value();
    ASSERT_GT(scrolled, 0);
    // Row 20 is 21 January, the record whose selection must survive the refresh.
    list()->setCurrentIndex(list()->model()->index(20, 2));
    EXPECT_EQ(cell(20, 0), "21/01/05");

    act("mnuEdita")->trigger();
    Edita* editor = frame->editor();
    editor->item("mNuovo")->trigger();
    editor->findChild<QLineEdit*>("Text1")->setText("Lavoro");
    editor->findChild<QLineEdit*>("Text4")->setText("1000");
    editor->findChild<QLineEdit*>("Text6")->setText("10/01/2005");
    editor->item("mAggiorna")->trigger();
    editor->close();

    // After the record already listed on its day, with every later balance moved.
    ASSERT_EQ(list()->model()->rowCount(), 29);
    // The new 10/01 record goes after the existing one of that day at row 9, so it lands at row
    // 10.
    EXPECT_EQ(cell(10, 0), "10/01/05");
    EXPECT_EQ(cell(10, 1), "Lavoro");
    // Balances: ten expenses up to day 10 give -100, the new income brings 900, and each of the 18
    // later rows takes 10 off, ending at 720.
    EXPECT_EQ(cell(9, 6), "-100,00");
    EXPECT_EQ(cell(10, 6), "900,00");
    EXPECT_EQ(cell(11, 6), "890,00");
    EXPECT_EQ(cell(28, 6), "720,00");
    EXPECT_EQ(panel1(2), "1.000,00");
    EXPECT_EQ(panel2(3), "29");
    EXPECT_EQ(list()->verticalScrollBar()->value(), scrolled);
    // One row is inserted above the selection, so the same record moves from row 20 to row 21.
    EXPECT_EQ(list()->currentIndex().row(), 21) << "the same record stays selected";
    EXPECT_EQ(cell(list()->currentIndex().row(), 0), "21/01/05");
}

TEST_F(Form1Test, ListedRowsStayAsCalculatedWhileTheEditorChangesRecords) {
    // Three expenses of 10, 20 and 5 leave -35 on the last row.
    const QString file = makeLedger("vecchi.mdb", {{"01/01/2005", "Casa", "Luce", "x", "0", "10"},
                                                   {"02/01/2005", "Casa", "Gas", "x", "0", "20"},
                                                   {"03/01/2005", "Casa", "Acqua", "x", "0", "5"}});
    start();
    openThroughMenu(file);
    ASSERT_EQ(list()->model()->rowCount(), 3);
    act("mnuEdita")->trigger();
    Edita* editor = frame->editor();
    ASSERT_NE(editor, nullptr);
    Ledger& ledger = *frame->state().ledger;
    kit::db::Table& t = *ledger.generale;

    // The editor acts on the table's current record, so the first record is made current before
    // the change and the last before the cut, whose confirmation gets the queued Yes.
    ASSERT_TRUE(t.moveFirst().ok());
    editor->BoxText();
    editor->item("mModifica")->trigger();
    editor->findChild<QLineEdit*>("Text3")->setText("cambiata");
    editor->item("mAggiorna")->trigger();
    ASSERT_TRUE(t.moveLast().ok());
    ws.queueAnswer(kit::ui::Answer::Yes);
    editor->item("mTaglia")->trigger();
    ASSERT_EQ(t.recordCount(), 2);

    EXPECT_EQ(list()->model()->rowCount(), 3);
    EXPECT_EQ(cell(0, 3), "x") << "the changed record keeps its listed values";
    EXPECT_EQ(cell(2, 2), "Acqua") << "the deleted one too";
    EXPECT_EQ(cell(2, 6), "-35,00");
    ws.clearMessages();
    // Row 0's record was changed, so clicking it warns; row 1's record is untouched and selects
    // without a further message.
    click(0);
    ASSERT_EQ(ws.messages().size(), 1u);
    EXPECT_EQ(ws.messages()[0].text, "Il record selezionato è stato modificato o eliminato.");
    click(1);
    EXPECT_EQ(ws.messages().size(), 1u);
    EXPECT_EQ(frame->state().currentRecordNumber, 2);

    editor->close();
    // Closing the editor recalculates: two rows, the description stored with an initial capital,
    // and the balance now -(10+20) = -30,00.
    ASSERT_EQ(list()->model()->rowCount(), 2);
    EXPECT_EQ(cell(0, 3), "Cambiata");
    EXPECT_EQ(cell(1, 6), "-30,00");
}

} // namespace
} // namespace spesario::test
