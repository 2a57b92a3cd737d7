/*
 * Drives the portfolio frame through the today-values dialog, the listing commands, the period
 * dialog and the information windows, and checks the totals each leaves on the status bar and in
 * the frame state. CalcViewsTest builds a portfolio of a fund, a bond and a sale, and its helpers
 * read the listing model, the boxes of a window and how many windows of a type are visible. Each
 * modal dialog is answered by a handler registered with onModal, and that registration must come
 * before the action that opens the dialog. Message boxes go to the scripted window layer ws, and
 * several tests check that its queued answers were all used.
 */
#include "framefixture.h"

#include "dialogazione.h"
#include "dialoginfogenerale.h"
#include "dialoginformazioni.h"
#include "dialogintervallo.h"
#include "dialogodier.h"
#include "edita.h"
#include "frmmain.h"

#include "portfolio/calc/operationtablemodel.h"
#include "support/tablecontents.h"
#include "widgets/intervalpanel.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

namespace quotella::test {
namespace {

// Fields run share, kind, date, gross, fees, net, quotes and quote value. The fund's purchase is
// 10 quotes at 5, so its stored today value starts at 5,000.
const TypedOperation kFund{"Fondo alfa", "Acquisto", "10/01/2005", "50", "1,5", "48,5", "10", "5"};
const TypedOperation kBond{"Btp", "Acquisto", "05/05/2004", "1.000", "0", "1.000", "10", "100"};
// The sale of 4 of the fund's quotes supplies the sale totals (gross 24, fees 0,5) and lowers the
// quotes held.
const TypedOperation kSale{"Fondo alfa", "Vendita", "20/02/2005", "24", "0,5", "23,5", "4", "6"};

// The editor fixture over the frame; tests that open the editor themselves set its editor member
// from frame->editor().
class CalcViewsTest : public kit::test::EditorFixture<FrameTest> {
protected:
    // A portfolio of the fund and the bond, the fund also written "FONDO ALFA" around the editor.
    QString makeShares() {
        // The rows are written through the portfolio records rather than through the window, so
        // each test starts from the same known file.
        const QString p = path("titoli.mdb");
        // EXPECT rather than ASSERT, since gtest's fatal assertions can only be used in functions
        // returning void.
        auto created = createPortfolio(p, testing::testKey());
        EXPECT_TRUE(created.ok());
        Portfolio& portfolio = *created.value();
        testing::addTyped(portfolio, kFund);
        testing::addTyped(portfolio, kBond);
        testing::addTyped(portfolio, kSale);
        // The differently cased row is dated 1999, which later puts "anno 1999" in the period list
        // and a third row in the fund's listing when names are matched ignoring case.
        testing::insertOperation(
            portfolio, {"FONDO ALFA", "Acquisto", "01/03/1999", "20", "1", "19", "2", "10"});
        return p;
    }
    // Opens the file, leaving today's values as they are.
    void openLeavingValues(const QString& file) {
        // Registered before the menu command, because the values dialog comes up as a modal during
        // the open.
        onModal<Dialogodier>([](Dialogodier& values) { values.close(); });
        openThroughMenu(file);
        ASSERT_TRUE(frame->state().databaseOpen);
    }
    QLineEdit* boxOf(QWidget* w, const char* name) const {
        // findChild searches every descendant by object name; a null box fails the test with its
        // name and is still returned.
        auto* box = w->findChild<QLineEdit*>(QString::fromLatin1(name));
        EXPECT_NE(box, nullptr) << name;
        return box;
    }
    const OperationTableModel& model() const { return *frame->recordTable()->model(); }
    // Reads the Data column of each listed row in model order; dates show two-digit years, such as
    // "20/02/05".
    QStringList listedDates() const {
        QStringList out;
        for (int r = 0; r < model().rowCount(); ++r)
            out << model().cellText(r, OperationTableModel::Data);
        return out;
    }
    Portfolio& portfolio() const { return *frame->state().portfolio; }
    // Answers the next share picker by typing the name and pressing OK; it must be called before
    // the command that asks for a share.
    void pickShare(const char* name) {
        onModal<DialogAzione>([name](DialogAzione& picker) {
            picker.nameBox()->setText(QString::fromLatin1(name));
            picker.ok();
        });
    }
    // Only visible windows count, so a window that was closed but still exists is left out.
    template <typename W> int shownWindows() const {
        int n = 0;
        for (W* w : frame->findChildren<W*>())
            n += w->isVisible() ? 1 : 0;
        return n;
    }
};

TEST_F(CalcViewsTest, OpeningAsksForTodaysValuesAndValuesTheHoldingsAtThem) {
    const QString file = makeShares();
    start();
    onModal<Dialogodier>([this](Dialogodier& values) {
        // The values dialog has no close button, and its status bar shows record 1 of the two
        // shares in the today table.
        EXPECT_EQ(values.windowTitle(), "Valore odierno della quota");
        EXPECT_FALSE(values.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_EQ(values.statusBar()->text(1), " Record N°");
        EXPECT_EQ(values.statusBar()->text(2), "1");
        EXPECT_EQ(values.statusBar()->text(4), "2") << "one record per share";
        EXPECT_EQ(boxOf(&values, "Label1")->text(), "Fondo alfa");
        EXPECT_EQ(boxOf(&values, "Label2")->text(), "10/01/2005");
        QLineEdit* value = boxOf(&values, "Text1");
        // The fund's stored today value is its purchase value 5, shown with three decimals and
        // read-only until Modifica.
        EXPECT_EQ(value->text(), "5,000");
        EXPECT_TRUE(value->isReadOnly());
        EXPECT_FALSE(values.item("mnuRecordAggiorna")->isEnabled());

        // Modifica unlocks the box and selects its text, so typing replaces it; the move commands
        // stay disabled until Aggiorna.
        values.item("mnuRecordModifica")->trigger();
        EXPECT_FALSE(value->isReadOnly());
        EXPECT_EQ(value->selectedText(), "5,000");
        EXPECT_FALSE(values.item("mnuRecordSuccessivo")->isEnabled()) << "no moves while typing";
        EXPECT_FALSE(values.button("primo")->isEnabled());
        // QTRY_COMPARE keeps processing events until the status text matches or it times out.
        QTRY_COMPARE(values.statusBar()->text(5), QStringLiteral(" Modifica valore"));
        value->clear();
        // The point key types the decimal comma, so "6.5" shows as "6,5".
        QTest::keyClicks(value, "6.5");
        EXPECT_EQ(value->text(), "6,5");
        values.item("mnuRecordAggiorna")->trigger();
        EXPECT_TRUE(value->isReadOnly());
        // Aggiorna stamps the share with today's date, 15/08/2005 in this run, which also becomes
        // the last archive date checked after the open.
        EXPECT_EQ(boxOf(&values, "Label2")->text(), "15/08/2005");
        EXPECT_TRUE(values.item("mnuRecordSuccessivo")->isEnabled());

        values.item("mnuRecordSuccessivo")->trigger();
        EXPECT_EQ(boxOf(&values, "Label1")->text(), "Btp");
        EXPECT_EQ(values.statusBar()->text(2), "2");
        values.item("mnuRecordSuccessivo")->trigger();
        // Next on the last record leaves the counter at 2.
        EXPECT_EQ(values.statusBar()->text(2), "2") << "the last share stays";
        values.item("mnuRecordPrimo")->trigger();
        EXPECT_EQ(value->text(), "6,500");
        values.close();
    });
    openThroughMenu(file);

    EXPECT_TRUE(ws.messages().empty()) << messageTexts().join('\n').toStdString();
    EXPECT_TRUE(ws.allQueuesEmpty());
    // The fund's three operations, "FONDO ALFA" among them, at 6,50; the bond at 100.
    EXPECT_EQ(panel1(6), "1.052,00") << "(10 + 2 - 4) × 6,5 + 10 × 100";
    // Row 0 of the listing carries the new today value.
    EXPECT_EQ(model().cellText(0, OperationTableModel::Odierno), "6,500");
    EXPECT_EQ(testing::column(portfolio(), tables::TabellaArchivio, "Data").last(), "15/08/2005");
    // The flag raised by the changed value is cleared once the listing has used it.
    EXPECT_FALSE(frame->state().todayValueChanged) << "the listing took it in";

    // The general window opens after the listing, with the capital in it.
    InfoDialog* info = frame->infoWindow();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->objectName(), "DialogInfoGenerale");
    EXPECT_EQ(info->windowTitle(), " Generale");
    // Purchases 50 + 1.000 + 20 = 1.070, plus the sale's 0,50 of fees, give 1.070,50.
    EXPECT_EQ(boxOf(info, "Text1")->text(), "1.070,50") << "purchases and the fees of the sale";
    EXPECT_EQ(boxOf(info, "Text2")->text(), "24,00");
    // 1.070,50 less the sale's gross 24 leaves 1.046,50.
    EXPECT_EQ(boxOf(info, "Text3")->text(), "1.046,50");
    EXPECT_EQ(boxOf(info, "Text4")->text(), "1.052,00");
    // (1.052 − 1.046,50) / 1.046,50 = 0,5256%, shown rounded as 0,53%.
    EXPECT_EQ(boxOf(info, "Text5")->text(), "0,53%") << "5,50 over 10,465";
}

// A negative value is refused and leaves the stored value. An answer of No on the way out stores
// nothing, and Yes from the editor stores the value for the next recalculation.
TEST_F(CalcViewsTest, ARefusedValueWritesNothingAndATypedOneIsAskedAboutOnTheWayOut) {
    const QString file = makePortfolio("uno.mdb", {kFund});
    start();
    onModal<Dialogodier>([&](Dialogodier& values) {
        QLineEdit* value = boxOf(&values, "Text1");
        values.item("mnuRecordModifica")->trigger();
        value->clear();
        QTest::keyClicks(value, "-3");
        values.item("mnuRecordAggiorna")->trigger();
        EXPECT_EQ(messageTexts(), QStringList{"Valore quota non valido."});
        // Because the stored text is selected again, the "7" typed below replaces it.
        EXPECT_EQ(value->text(), "5,000") << "the stored value is back";
        EXPECT_EQ(value->selectedText(), "5,000");
        EXPECT_TRUE(values.item("mnuRecordAggiorna")->isEnabled()) << "still changing";
        QTest::keyClicks(value, "7");
        // The queued No answers the question that Escape raises about the unsaved change, so the
        // dialog closes without writing.
        ws.queueAnswer(kit::ui::Answer::No);
        QTest::keyClick(&values, Qt::Key_Escape);
        EXPECT_FALSE(values.isVisible());
    });
    openThroughMenu(file);
    // One message for the refusal, one for the question.
    ASSERT_EQ(ws.messages().size(), 2u);
    EXPECT_EQ(ws.messages()[0].icon, kit::ui::Icon::Exclamation);
    EXPECT_EQ(ws.messages()[1].text,
              "L'ultimo record non è stato aggiornato! Aggiornare il record?");
    // No stored nothing, so the date stays the purchase date and the archive keeps its single row.
    EXPECT_EQ(testing::column(portfolio(), tables::TabellaOdierno, "Dataodier"),
              QStringList{"10/01/2005"});
    EXPECT_EQ(testing::column(portfolio(), tables::TabellaArchivio, "Data").size(), 1);
    // 10 quotes × 5.
    EXPECT_EQ(panel1(6), "50,00");

    // From the editor's "odierno" button, a typed value kept on the way out is recalculated
    // when the editor closes, without the information window.
    if (InfoDialog* info = frame->infoWindow())
        info->close();
    frame->openEditor();
    editor = frame->editor();
    onModal<Dialogodier>([&](Dialogodier& values) {
        // Opened from the editor, the values dialog is parented to the editor rather than to the
        // frame.
        EXPECT_EQ(values.parentWidget(), editor.data());
        values.item("mnuRecordModifica")->trigger();
        QLineEdit* value = boxOf(&values, "Text1");
        value->clear();
        QTest::keyClicks(value, "8");
        // Yes stores the typed 8 when the dialog closes.
        ws.queueAnswer(kit::ui::Answer::Yes);
        values.close();
    });
    key("odierno");
    EXPECT_TRUE(frame->state().todayValueChanged);
    EXPECT_EQ(panel1(6), "50,00") << "until the editor closes";
    editor->close();
    // Once the editor closes, the listing is recalculated at 10 × 8.
    EXPECT_EQ(panel1(6), "80,00");
    EXPECT_EQ(frame->infoWindow(), nullptr);
    EXPECT_TRUE(ws.allQueuesEmpty());
}

// An empty portfolio opens with no modal dialog and leaves no question unanswered.
TEST_F(CalcViewsTest, APortfolioWithoutSharesShowsNoValuesWindow) {
    start();
    openThroughMenu(makePortfolio("vuoto.mdb"));
    EXPECT_EQ(ws.modalCount(), 0);
    EXPECT_TRUE(ws.unanswered().isEmpty());
}

TEST_F(CalcViewsTest, TheCommandsListTheirKindsAndStartFromZeroTotals) {
    start();
    openLeavingValues(makeShares());
    EXPECT_EQ(panel2(1), " Generale");
    // General totals: purchases 50 + 1.000 + 20 = 1.070,00, and sales 24,00 in panel 4.
    EXPECT_EQ(panel1(2), "1.070,00");
    EXPECT_EQ(panel1(4), "24,00");
    EXPECT_TRUE(act("mnuViewRisultati")->isEnabled());
    ASSERT_NE(frame->infoWindow(), nullptr);

    act("mnuViewAcquisto")->trigger();
    EXPECT_EQ(panel2(1), " Acquisto");
    // The three purchase rows, the 1999 "FONDO ALFA" one among them.
    EXPECT_EQ(panel2(3), "3");
    EXPECT_EQ(panel1(2), "1.070,00");
    EXPECT_EQ(panel1(4), "");
    EXPECT_EQ(panel1(6), "");
    EXPECT_EQ(frame->state().calc.totalSaleGross, kit::Currency()) << "no sale total left over";
    EXPECT_EQ(frame->state().calc.totalSaleFees, kit::Currency());
    // The capital is still the 1.070 of the three purchases.
    EXPECT_EQ(frame->state().calc.capitalAccrued, kit::test::amount(1070));
    EXPECT_FALSE(act("mnuViewRisultati")->isEnabled());
    EXPECT_TRUE(act("mnuFileStampa")->isEnabled());
    EXPECT_EQ(frame->infoWindow(), nullptr) << "it showed the last kind's figures";

    frame->toolbarAction("vendita")->trigger();
    // Only the one sale is listed, and the purchase total is zeroed below.
    EXPECT_EQ(listedDates(), QStringList{"20/02/05"});
    EXPECT_EQ(panel1(4), "24,00");
    EXPECT_EQ(frame->state().calc.totalPurchaseGross, kit::Currency());

    // By share: the picker's name matches ignoring case; the share window follows.
    pickShare("fondo ALFA");
    act("mnuViewAzione")->trigger();
    // The three rows of the fund, each case of its name included, in date order.
    EXPECT_EQ(listedDates(), (QStringList{"01/03/99", "10/01/05", "20/02/05"}));
    EXPECT_EQ(panel2(1), " Azione - fondo ALFA");
    EXPECT_EQ(panel1(6), "40,00") << "(2 + 10 - 4) × 5";
    EXPECT_TRUE(frame->state().calc.shareChosen);
    InfoDialog* info = frame->infoWindow();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->objectName(), "DialogInformazioni");
    EXPECT_EQ(info->windowTitle(), " Imformazioni sul fondo o azione: fondo ALFA");
    EXPECT_EQ(boxOf(info, "Text4")->text(), "12,000") << "quotes bought";
    // 12 bought less the 4 sold.
    EXPECT_EQ(boxOf(info, "Text13")->text(), "8,000") << "quotes held";
    EXPECT_EQ(boxOf(info, "Text14")->text(), "5,000");
    EXPECT_EQ(boxOf(info, "Text15")->text(), "40,00");
    // −6,50 over 46,50 is −13,978%, shown as −13,98%.
    EXPECT_EQ(boxOf(info, "Text16")->text(), "-13,98%") << "40 against 46,50 still invested";
    // The negative percentage is written in dark red.
    EXPECT_EQ(boxOf(info, "Text16")->palette().color(QPalette::Text), QColor(0x80, 0, 0));

    // A cancelled picker leaves the list and the totals as they were.
    onModal<DialogAzione>([](DialogAzione& picker) { picker.annulla(); });
    act("mnuViewVenditaAzione")->trigger();
    // Cancelling the picker runs nothing: the rows, the kind and the share total are those of the
    // by-share listing.
    EXPECT_EQ(listedDates().size(), 3);
    EXPECT_EQ(frame->state().calc.calcType, 4);
    EXPECT_EQ(panel1(6), "40,00");

    pickShare("Btp");
    act("mnuViewAcquistoAzione")->trigger();
    // Only the bond's purchase is listed. After this command shareChosen is false even though a
    // share was picked.
    EXPECT_EQ(listedDates(), QStringList{"05/05/04"});
    EXPECT_EQ(panel2(1), " Acquisto azione");
    EXPECT_FALSE(frame->state().calc.shareChosen);
    EXPECT_TRUE(ws.allQueuesEmpty());
}

TEST_F(CalcViewsTest, ThePeriodDialogRefusesAndRemembers) {
    start();
    openLeavingValues(makeShares());
    onModal<DialogIntervallo>([this](DialogIntervallo& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Opzione periodo");
        kit::widgets::IntervalPanel* panel = dialog.panel();
        EXPECT_EQ(panel->intervalFrame()->title(), "GG/MM/AA");
        // Option 1 is checked on the first opening, and no period is filled in yet.
        EXPECT_TRUE(dialog.optionButton(1)->isChecked());
        EXPECT_EQ(dialog.optionButton(5)->text(), "Acquisto azione");
        EXPECT_EQ(panel->from(), "") << "no period chosen yet";
        QStringList years;
        for (int i = 0; i < panel->list()->count(); ++i)
            years << panel->list()->item(i)->text();
        // One entry per year found among the operations, in ascending order.
        EXPECT_EQ(years, (QStringList{"anno 1999", "anno 2004", "anno 2005"}));

        QTest::keyClicks(boxOf(&dialog, "Text1"), "1/1/05");
        // Month 13 is not a date, so OK warns and the dialog stays open.
        QTest::keyClicks(boxOf(&dialog, "Text2"), "31/13/05");
        dialog.ok();
        ASSERT_EQ(ws.messages().size(), 1u);
        EXPECT_EQ(ws.messages()[0].text, "La data non è stata inserita correttamente.");
        EXPECT_EQ(ws.messages()[0].title, "Intervallo non valido");
        EXPECT_EQ(ws.messages()[0].icon, kit::ui::Icon::Exclamation);
        EXPECT_TRUE(dialog.isVisible());

        // Choosing a year fills both ends with its first and last day.
        panel->list()->setCurrentRow(0);
        EXPECT_EQ(panel->from(), "01/01/1999");
        EXPECT_EQ(panel->to(), "31/12/1999");
        // The end is pushed to 2005, and the two-digit year is read as 2005 in the title.
        boxOf(&dialog, "Text2")->setText("31/12/05");
        // Option 3 lists purchases, as the title below shows.
        dialog.optionButton(3)->click();
        dialog.ok();
    });
    act("mnuViewIntervallo")->trigger();
    EXPECT_EQ(panel2(1), " Acquisto dal 01/01/1999 al 31/12/2005");
    // The three purchases between the dates; the 2005 sale is not a purchase and is left out.
    EXPECT_EQ(listedDates(), (QStringList{"01/03/99", "05/05/04", "10/01/05"}));
    EXPECT_EQ(frame->state().calc.calcType, 7);

    // Opened again, it shows the last period and kind. "Azione" asks for the share; a cancelled
    // picker keeps the dialog open, and Annulla then runs nothing.
    onModal<DialogIntervallo>([this](DialogIntervallo& dialog) {
        EXPECT_EQ(dialog.panel()->from(), "01/01/1999");
        EXPECT_EQ(dialog.panel()->to(), "31/12/2005");
        EXPECT_TRUE(dialog.optionButton(3)->isChecked());
        // Option 2 asks for a share at OK. The picker handler registered below is cancelled, so
        // the dialog stays open, and reject then closes it without running anything.
        dialog.optionButton(2)->click();
        dialog.ok();
        EXPECT_TRUE(dialog.isVisible());
        dialog.reject();
    });
    onModal<DialogAzione>([](DialogAzione& picker) { picker.annulla(); });
    act("mnuViewIntervallo")->trigger();
    // Nothing ran, so the kind and the three rows are those of the previous OK.
    EXPECT_EQ(frame->state().calc.calcType, 7);
    EXPECT_EQ(listedDates().size(), 3);

    onModal<DialogIntervallo>([](DialogIntervallo& dialog) {
        EXPECT_TRUE(dialog.optionButton(2)->isChecked()) << "the option of the last OK";
        dialog.ok();
    });
    // "BTP" matches the stored "Btp" ignoring case.
    pickShare("BTP");
    act("mnuViewIntervallo")->trigger();
    EXPECT_EQ(panel2(1), " Azione dal 01/01/1999 al 31/12/2005");
    EXPECT_EQ(listedDates(), QStringList{"05/05/04"});
    // A calculation by share opens the share window rather than the general one.
    ASSERT_NE(frame->infoWindow(), nullptr);
    EXPECT_EQ(frame->infoWindow()->objectName(), "DialogInformazioni");
    EXPECT_TRUE(ws.allQueuesEmpty());
}

TEST_F(CalcViewsTest, ASecondCalculationRefreshesTheOpenWindow) {
    start();
    openLeavingValues(makeShares());
    QPointer<InfoDialog> first = frame->infoWindow();
    ASSERT_NE(first, nullptr);
    // 8 quotes × 5 + 10 × 100 = 1.040.
    EXPECT_EQ(boxOf(first, "Text4")->text(), "1.040,00");
    // Stored amounts are scaled by 10.000 (the editor tests store 1000,5 as 10005000), so 60000 is
    // a quote value of 6; refreshAll reloads the records after the direct write.
    kit::test::exec(*portfolio().db, "UPDATE TabellaOdierno SET Valoreodier = 60000 "
                                     "WHERE Azioneodier = 'Fondo alfa'");
    portfolio().refreshAll();
    act("mnuViewGenerale")->trigger();
    EXPECT_EQ(frame->infoWindow(), first.data()) << "the same window";
    EXPECT_EQ(shownWindows<DialogInfoGenerale>(), 1);
    // 8 × 6 + 1.000 = 1.048, shown in the same window.
    EXPECT_EQ(boxOf(first, "Text4")->text(), "1.048,00");

    // Unticked and closed, it stays closed after later calculations, and "Risultati" opens it.
    first->findChild<QCheckBox*>("Check1")->setChecked(false);
    first->close();
    EXPECT_FALSE(frame->state().infoWindowEnabled);
    EXPECT_EQ(settings->value("Settings", "Finestra"), "False");
    act("mnuViewGenerale")->trigger();
    EXPECT_EQ(frame->infoWindow(), nullptr);
    // Risultati opens the window even so, with its box still unticked.
    act("mnuViewRisultati")->trigger();
    ASSERT_NE(frame->infoWindow(), nullptr);
    EXPECT_FALSE(frame->infoWindow()->findChild<QCheckBox*>("Check1")->isChecked());
    act("mnuViewRisultati")->trigger();
    EXPECT_EQ(shownWindows<DialogInfoGenerale>(), 1) << "asked again, the open one";
    // Closing the file takes the window with it.
    act("mnuFileChiudi")->trigger();
    EXPECT_EQ(frame->infoWindow(), nullptr) << "it goes with the file";
}

// After editing, the same kind of calculation is redone for the same share, without the picker
// and without opening the information window.
TEST_F(CalcViewsTest, ClosingTheEditorRedoesTheSameKindAndShare) {
    start();
    openLeavingValues(makeShares());
    pickShare("Fondo alfa");
    act("mnuViewAzione")->trigger();
    ASSERT_NE(frame->infoWindow(), nullptr);
    frame->infoWindow()->close();
    // The modal count before editing; if it is unchanged after the editor closes, no picker was
    // shown.
    const int modals = ws.modalCount();
    frame->openEditor();
    editor = frame->editor();
    item("mNuovo");
    item("mAcquisto");
    // Share, date, gross, fees, net, quotes and value, in the order of boxes 1 to 7.
    const char* texts[] = {"Fondo alfa", "01/06/2005", "30", "0", "30", "3", "6"};
    for (int i = 0; i < 7; ++i)
        type(i + 1, QString::fromLatin1(texts[i]));
    item("mAggiorna");
    editor->close();
    EXPECT_EQ(ws.modalCount(), modals);
    EXPECT_EQ(panel2(1), " Azione - Fondo alfa");
    EXPECT_EQ(listedDates(), (QStringList{"01/03/99", "10/01/05", "20/02/05", "01/06/05"}));
    // The fund's purchases 50 + 20 + 30 = 100.
    EXPECT_EQ(panel1(2), "100,00");
    EXPECT_EQ(frame->infoWindow(), nullptr);
    // The flag that held back the window is cleared after the recalculation.
    EXPECT_FALSE(frame->state().suppressInfoWindow);
}

} // namespace
} // namespace quotella::test
