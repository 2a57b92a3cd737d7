/*
 * Exercises the name pickers, the period menu items and toolbar buttons, and the Opzione periodo
 * dialog against a fixed ledger of seven records. PeriodTest writes the file directly, starts the
 * frame and opens it through the menu. Each test registers an onModal callback for the dialog that
 * a menu or toolbar action will show, triggers the action, then checks table rows, status panels
 * and frame state. The period items and buttons act as exclusive check groups, and a chosen period
 * takes effect only at the next view command.
 */
#include "framefixture.h"

#include "dialog2.h"
#include "form1.h"
#include "pickers.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

namespace spesario::test {
namespace {

using testing::amount;

// Same order as the menu items in tickedItems; pressedPeriod joins the checked keys, so a result
// equal to one key means exactly one button is pressed.
const char* const kPeriodKeys[] = {"periodoglobale",  "periodomese", "periodotrimestre",
                                   "periodosemestre", "periodoanno", "periodoopzione"};

// Today is 15 August 2005 in the scripted window layer.
class PeriodTest : public FrameTest {
protected:
    // Six typed records plus one stored directly with "CASA", all shown in the global view as 7
    // rows; the 1999 record lies outside every 2005 period, and the CASA record checks that name
    // matching ignores case.
    void openLedger() {
        const QString p = path("periodi.mdb");
        {
            auto created = createLedger(p, testing::testKey());
            ASSERT_TRUE(created.ok());
            Ledger& l = *created.value();
            for (const TypedRecord& r : std::initializer_list<TypedRecord>{
                     {"31/07/2005", "Casa", "Affitto", "x", "0", "500"},
                     {"01/08/2005", "Casa", "Luce", "x", "0", "50"},
                     {"15/08/2005", "Lavoro", "Stipendio", "x", "1000", "0"},
                     {"31/08/2005", "Auto", "Benzina", "x", "0", "40"},
                     {"01/09/2005", "Casa", "Luce", "x", "0", "60"},
                     {"10/12/1999", "Casa", "Luce", "x", "0", "10"}})
                testing::addTyped(l, r);
            // A spelling the editor never stores.
            testing::addStored(l, {"20/08/2005", "CASA", "Gas", "x", amount(0), amount(30)});
        }
        start();
        openThroughMenu(p);
        ASSERT_EQ(rows(), 7);
    }

    int rows() const { return frame->recordTable()->listView()->model()->rowCount(); }
    // Column 0 shows two-digit years (10/12/99) and rows come in date order, so the 1999 record is
    // first.
    QStringList dates() const {
        QStringList out;
        const auto* model = frame->recordTable()->listView()->model();
        for (int r = 0; r < model->rowCount(); ++r)
            out << model->index(r, 0).data().toString();
        return out;
    }
    // Two checked keys would join into a string that equals no single key, so the equality checks
    // also catch a group that failed to uncheck.
    QString pressedPeriod() const {
        QString pressed;
        for (const char* key : kPeriodKeys) {
            if (frame->toolbarAction(QString::fromLatin1(key))->isChecked())
                pressed += QString::fromLatin1(key);
        }
        return pressed;
    }
    // Same idea for the menu: a one-element list means exactly one item is ticked.
    QStringList tickedItems() const {
        QStringList ticked;
        for (const char* name :
             {"mnuCalcolaPeriodoCalcoloGlobale", "mnuCalcolaPeriodoCalcoloMese",
              "mnuCalcolaPeriodoCalcoloTrimestre", "mnuCalcolaPeriodoCalcoloSemestre",
              "mnuCalcolaPeriodoCalcoloAnno", "mnuCalcolaPeriodoCalcoloOpzione"}) {
            if (act(name)->isChecked())
                ticked << QString::fromLatin1(name);
        }
        return ticked;
    }
    static void pick(NamePicker& p, int column, const QString& name) {
        const auto found = p.listBox(column)->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        p.listBox(column)->setCurrentItem(found.first());
    }
    static void clickOk(QDialog& d) {
        d.findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
    }
    static void typeInto(QDialog& d, const char* box, const QString& text) {
        auto* edit = d.findChild<QLineEdit*>(QString::fromLatin1(box));
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    // The pop-up is a top-level window found by object name; once hidden or closed this returns
    // null, which the QTRY loops poll.
    QWidget* helpOpzione() const {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String("frmHelpOpzione") && w->isVisible())
                return w;
        }
        return nullptr;
    }
};

// Casa matches Casa and CASA: 31/07 500, 01/08 50, 20/08 30, 01/09 60 and 10/12/1999 10, giving 5
// rows and 650,00 in panel 1 slot 4; the typed "  casa " is trimmed and shown as typed.
TEST_F(PeriodTest, PickersSelectByNameIgnoringCase) {
    openLedger();
    onModal<Dialog1>([&](Dialog1& p) {
        EXPECT_EQ(p.windowTitle(), "Calcola categoria");
        EXPECT_EQ(p.listBox()->count(), 3);
        pick(p, 0, "Casa");
        EXPECT_EQ(p.textBox()->text(), "Casa");
        typeInto(p, "Text1", "  casa ");
        clickOk(p);
    });
    act("mnuVisualizzaSingola")->trigger();
    EXPECT_EQ(frame->state().calc.calcType, 3);
    EXPECT_EQ(panel2(1), "casa");
    EXPECT_EQ(dates(), (QStringList{"10/12/99", "31/07/05", "01/08/05", "20/08/05", "01/09/05"}));
    EXPECT_EQ(panel1(4), "650,00");

    // An empty pick does nothing and the picker stays until Annulla; the list stays too.
    onModal<Dialog1>([&](Dialog1& p) {
        QSignalSpy accepted(&p, &QDialog::accepted);
        clickOk(p);
        EXPECT_EQ(accepted.count(), 0);
        EXPECT_TRUE(p.isVisible());
        p.findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
    });
    frame->toolbarAction("categoria")->trigger();
    EXPECT_EQ(panel2(1), "casa");
    EXPECT_EQ(rows(), 5);

    // A double click on an article is OK.
    onModal<DialArt>([&](DialArt& p) {
        EXPECT_EQ(p.windowTitle(), "Calcola articolo");
        const auto found = p.listBox()->findItems(QStringLiteral("Luce"), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        const QRect r = p.listBox()->visualItemRect(found.first());
        QTest::mouseClick(p.listBox()->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(p.listBox()->viewport(), Qt::LeftButton, {}, r.center());
    });
    act("mnuVisualizzaArticolo")->trigger();
    EXPECT_EQ(panel2(1), "Luce");
    EXPECT_EQ(rows(), 3);

    // Both names are needed.
    onModal<DialCombi>([&](DialCombi& p) {
        EXPECT_EQ(p.windowTitle(), "Calcola categoria\\articolo");
        EXPECT_EQ(p.findChild<QLabel*>(QStringLiteral("Label1"))->text(), "Categoria");
        EXPECT_EQ(p.findChild<QLabel*>(QStringLiteral("Label2"))->text(), "Articolo");
        pick(p, 0, "Casa");
        QSignalSpy accepted(&p, &QDialog::accepted);
        clickOk(p);
        EXPECT_EQ(accepted.count(), 0);
        // A double click is no OK here.
        const QRect r = p.listBox(1)->visualItemRect(p.listBox(1)->item(0));
        QTest::mouseDClick(p.listBox(1)->viewport(), Qt::LeftButton, {}, r.center());
        EXPECT_EQ(accepted.count(), 0);
        pick(p, 1, "Luce");
        clickOk(p);
        EXPECT_EQ(accepted.count(), 1);
    });
    act("mnuVisualizzaCombi")->trigger();
    EXPECT_EQ(frame->state().calc.calcType, 7);
    EXPECT_EQ(panel2(1), "Casa / Luce");
    EXPECT_EQ(dates(), (QStringList{"10/12/99", "01/08/05", "01/09/05"}));
    EXPECT_TRUE(ws.allQueuesEmpty());
    EXPECT_TRUE(ws.messages().empty());
}

TEST_F(PeriodTest, CurrentPeriodsApplyAtTheNextViewCommand) {
    openLedger();
    EXPECT_EQ(tickedItems(), QStringList{"mnuCalcolaPeriodoCalcoloGlobale"});
    EXPECT_EQ(pressedPeriod(), "periodoglobale");

    // Pressing the month button only changes the ticks; panel 2 and the 7 rows stay until a view
    // command.
    frame->toolbarAction("periodomese")->trigger();
    EXPECT_EQ(tickedItems(), QStringList{"mnuCalcolaPeriodoCalcoloMese"});
    EXPECT_EQ(pressedPeriod(), "periodomese");
    EXPECT_EQ(panel2(1), "Generale");
    EXPECT_EQ(rows(), 7);
    // Triggering the ticked item again keeps it ticked instead of leaving the group empty.
    act("mnuCalcolaPeriodoCalcoloMese")->trigger(); // ticked again, still the one
    EXPECT_EQ(tickedItems(), QStringList{"mnuCalcolaPeriodoCalcoloMese"});

    onModal<Dialog1>([&](Dialog1& p) {
        typeInto(p, "Text1", "casa");
        clickOk(p);
    });
    act("mnuVisualizzaSingola")->trigger();
    EXPECT_EQ(frame->state().calc.calcType, 4);
    // The month is the one holding today, August 2005; Casa there has 01/08 50 and 20/08 30, so
    // expenses 80,00, income 0,00 and balance -80,00.
    EXPECT_EQ(panel2(1), "casa agosto 2005");
    EXPECT_EQ(dates(), (QStringList{"01/08/05", "20/08/05"}));
    EXPECT_EQ(panel2(3), "2");
    EXPECT_EQ(panel1(2), "0,00");
    EXPECT_EQ(panel1(4), "80,00");
    EXPECT_EQ(panel1(7), "-80,00");
    EXPECT_EQ(panel1(5), "100,00%");
    EXPECT_EQ(panel1(8), "-100,00%");
    EXPECT_EQ(frame->state().lastCalcChoice, 2);

    act("mnuCalcolaPeriodoCalcoloTrimestre")->trigger();
    act("mnuVisualizzaGenerale")->trigger();
    // Third quarter 2005 holds every record but the 1999 one: income 1000, expenses
    // 500+50+40+60+30 = 680, so 68,00% spent and 32,00% left.
    EXPECT_EQ(panel2(1), "Generale 3 trimestre 05");
    EXPECT_EQ(dates(), (QStringList{"31/07/05", "01/08/05", "15/08/05", "20/08/05", "31/08/05",
                                    "01/09/05"}));
    EXPECT_EQ(panel1(2), "1.000,00");
    EXPECT_EQ(panel1(4), "680,00");
    EXPECT_EQ(panel1(5), "68,00%");
    EXPECT_EQ(panel1(8), "32,00%");

    act("mnuCalcolaPeriodoCalcoloSemestre")->trigger();
    act("mnuVisualizzaGenerale")->trigger();
    EXPECT_EQ(panel2(1), "Generale 2 semestre 05");
    act("mnuCalcolaPeriodoCalcoloAnno")->trigger();
    EXPECT_EQ(pressedPeriod(), "periodoanno");
    act("mnuVisualizzaGenerale")->trigger();
    EXPECT_EQ(panel2(1), "Generale anno 2005");
    // Year 2005 also drops only the 1999 record, leaving 6 rows.
    EXPECT_EQ(rows(), 6);

    act("mnuCalcolaPeriodoCalcoloGlobale")->trigger();
    act("mnuVisualizzaGenerale")->trigger();
    EXPECT_EQ(panel2(1), "Generale");
    EXPECT_EQ(rows(), 7);
    EXPECT_TRUE(ws.messages().empty());
}

TEST_F(PeriodTest, TheDialogListsPeriodsByFullDateAndRefusesWhatIsNotChosen) {
    openLedger();
    onModal<Dialog2>([&](Dialog2& d) {
        EXPECT_EQ(d.windowTitle(), "Opzione periodo");
        // First opening: an interval, nothing in the boxes yet, Generale.
        EXPECT_TRUE(d.periodOption(periodkind::Interval)->isChecked());
        EXPECT_TRUE(d.calcOption(calcchoice::Generale)->isChecked());
        EXPECT_FALSE(d.periodList()->isVisible());
        EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("Text1"))->text(), "");

        d.periodOption(periodkind::Month)->click();
        EXPECT_TRUE(d.periodList()->isVisible());
        QStringList months;
        for (int i = 0; i < d.periodList()->count(); ++i)
            months << d.periodList()->item(i)->text();
        // Only months holding records are listed, in date order with the full year.
        EXPECT_EQ(months,
                  (QStringList{"dicembre 1999", "luglio 2005", "agosto 2005", "settembre 2005"}));
        // OK with a month period but no row selected shows the warning and keeps the dialog open.
        clickOk(d);
        ASSERT_EQ(ws.messages().size(), 1u);
        EXPECT_EQ(ws.messages()[0].text, "Attenzione! Il mese non è stato selezionato.");
        EXPECT_EQ(ws.messages()[0].title, "Mese non valido");
        EXPECT_EQ(ws.messages()[0].icon, kit::ui::Icon::Exclamation);
        EXPECT_TRUE(d.isVisible());

        // Selecting row 0 turns "dicembre 1999" into its first and last day.
        d.periodList()->setCurrentRow(0);
        EXPECT_EQ(d.choice().from, "01/12/1999");
        EXPECT_EQ(d.choice().to, "31/12/1999");

        // Down and Up go through the calculation options, wrapping at both ends.
        d.periodList()->setFocus();
        QTest::keyClick(d.periodList(), Qt::Key_Up);
        EXPECT_TRUE(d.calcOption(calcchoice::TotaleArticoli)->isChecked());
        QTest::keyClick(d.calcOption(calcchoice::TotaleArticoli), Qt::Key_Down);
        EXPECT_TRUE(d.calcOption(calcchoice::Generale)->isChecked());
        QTest::keyClick(d.calcOption(calcchoice::Generale), Qt::Key_Down);
        EXPECT_TRUE(d.calcOption(calcchoice::Categoria)->isChecked());

        d.periodOption(periodkind::Interval)->click();
        d.findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
    });
    act("mnuViselezionaData")->trigger();
    // Annulla leaves the period and the tick as they were.
    EXPECT_EQ(tickedItems(), QStringList{"mnuCalcolaPeriodoCalcoloGlobale"});
    EXPECT_EQ(frame->state().calc.periodKind, periodkind::Interval);
    EXPECT_EQ(frame->state().lastCalcChoice, 1);
    EXPECT_FALSE(frame->state().optionPeriod.remembered());
    EXPECT_EQ(helpOpzione(), nullptr);

    // The first "Opzione periodo" opens the dialog; cancelling it keeps the previous tick.
    act("mnuCalcolaPeriodoCalcoloMese")->trigger();
    onModal<Dialog2>([&](Dialog2& d) {
        EXPECT_TRUE(d.periodOption(periodkind::Interval)->isChecked());
        d.reject();
    });
    frame->toolbarAction("periodoopzione")->trigger();
    EXPECT_EQ(tickedItems(), QStringList{"mnuCalcolaPeriodoCalcoloMese"});
    EXPECT_EQ(pressedPeriod(), "periodomese");
    EXPECT_TRUE(ws.allQueuesEmpty());
}

TEST_F(PeriodTest, AFreeIntervalIsRememberedAndNamedByThePopUp) {
    openLedger();
    onModal<Dialog2>([&](Dialog2& d) {
        // "1/8/05" is read as 01/08/2005, and Command2 copies the picker's date into Text2 in full
        // form.
        typeInto(d, "Text1", "1/8/05");
        d.findChild<QDateEdit*>(QStringLiteral("DTPicker2"))->setDate(QDate(2005, 8, 31));
        d.findChild<QToolButton*>(QStringLiteral("Command2"))->click();
        EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("Text2"))->text(), "31/08/2005");
        clickOk(d);
    });
    act("mnuViselezionaData")->trigger();
    EXPECT_EQ(tickedItems(), QStringList{"mnuCalcolaPeriodoCalcoloOpzione"});
    EXPECT_EQ(pressedPeriod(), "periodoopzione");
    EXPECT_EQ(frame->state().calc.calcType, 2);
    // The general view over 1–31 August has four records; expenses are 50 + 30 + 40 = 120,00.
    EXPECT_EQ(panel2(1), "Generale dal 01/08/2005 al 31/08/2005");
    EXPECT_EQ(dates(), (QStringList{"01/08/05", "15/08/05", "20/08/05", "31/08/05"}));
    EXPECT_EQ(panel1(4), "120,00");
    EXPECT_EQ(frame->state().periodPickerTo, QDate(2005, 8, 31));

    QWidget* help = helpOpzione();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->findChild<QLabel*>(QStringLiteral("Label1"))->text(),
              "Periodo di calcolo....\ndal  01/08/2005  fino a  31/08/2005");
    const auto* timer = help->findChild<QTimer*>(QStringLiteral("Timer1"));
    ASSERT_NE(timer, nullptr);
    // The pop-up names the interval and closes itself on a 2500 ms timer, well inside the 5000 ms
    // wait.
    EXPECT_EQ(timer->interval(), 2500);
    QTRY_VERIFY_WITH_TIMEOUT(helpOpzione() == nullptr, 5000);

    // "Opzione periodo" now ticks at once, and a view command calculates over the interval.
    act("mnuCalcolaPeriodoCalcoloGlobale")->trigger();
    // With an interval remembered the Opzione item ticks at once and shows the pop-up again, which
    // a mouse click closes.
    act("mnuCalcolaPeriodoCalcoloOpzione")->trigger();
    EXPECT_EQ(tickedItems(), QStringList{"mnuCalcolaPeriodoCalcoloOpzione"});
    ASSERT_NE(helpOpzione(), nullptr);
    QTest::mouseClick(helpOpzione(), Qt::LeftButton);
    QTRY_VERIFY(helpOpzione() == nullptr);
    onModal<DialArt>([&](DialArt& p) {
        typeInto(p, "Text1", "luce");
        clickOk(p);
    });
    act("mnuVisualizzaArticolo")->trigger();
    EXPECT_EQ(panel2(1), "luce dal 01/08/2005 al 31/08/2005");
    // Luce inside 1–31 August is only 01/08.
    EXPECT_EQ(dates(), QStringList{"01/08/05"});
    EXPECT_EQ(frame->state().lastCalcChoice, 3);

    // Reopened, the dialog shows the interval and the last choice; Categoria asks for its
    // category once the dialog has gone.
    onModal<Dialog2>([&](Dialog2& d) {
        EXPECT_TRUE(d.periodOption(periodkind::Interval)->isChecked());
        EXPECT_TRUE(d.calcOption(calcchoice::Articolo)->isChecked());
        EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("Text1"))->text(), "01/08/2005");
        d.periodOption(periodkind::Quarter)->click();
        // Only quarters holding records are listed: the fourth of 1999 at row 0 and the third of
        // 2005 at row 1.
        ASSERT_EQ(d.periodList()->count(), 2);
        EXPECT_EQ(d.periodList()->item(0)->text(), "4 trimestre 1999");
        d.periodList()->setCurrentRow(1);
        d.calcOption(calcchoice::Categoria)->click();
        clickOk(d);
    });
    // The Categoria choice opens the category picker only after Dialog2 has closed, so its
    // callback is registered second.
    onModal<Dialog1>([&](Dialog1& p) {
        typeInto(p, "Text1", "Casa");
        clickOk(p);
    });
    act("mnuViselezionaData")->trigger();
    EXPECT_TRUE(ws.allQueuesEmpty());
    EXPECT_EQ(panel2(1), "Casa 3 trimestre 2005");
    EXPECT_EQ(frame->state().optionPeriod.optionPeriodText, "3 trimestre 2005");
    EXPECT_EQ(frame->state().calc.calcType, 4);
    // Casa in the third quarter of 2005: 31/07, 01/08, 20/08 and 01/09.
    EXPECT_EQ(rows(), 4);
}

// One key, one step: a key that a box leaves to the frames around it is not seen again there,
// and the control still gets it.
TEST_F(PeriodTest, AnArrowKeyInTheIntervalFrameStepsTheCalculationOptionOnce) {
    openLedger();
    onModal<Dialog2>([&](Dialog2& d) {
        auto* picker = d.findChild<QDateEdit*>(QStringLiteral("DTPicker1"));
        ASSERT_NE(picker->findChild<QLineEdit*>(), nullptr);
        QWidget* const controls[] = {d.findChild<QLineEdit*>(QStringLiteral("Text1")),
                                     d.findChild<QToolButton*>(QStringLiteral("Command2")),
                                     picker->findChild<QLineEdit*>()};
        // Relies on the calculation choices being consecutive numbers, so each Down moves expected
        // one step past Generale.
        int expected = calcchoice::Generale;
        for (QWidget* w : controls) {
            QTest::keyClick(w, Qt::Key_Down);
            ++expected;
            EXPECT_TRUE(d.calcOption(expected)->isChecked()) << w->objectName().toStdString();
        }
        // The picker keeps its own date after receiving Down.
        EXPECT_EQ(picker->date(), QDate(2005, 8, 14));
        d.reject();
    });
    act("mnuViselezionaData")->trigger();
    EXPECT_TRUE(ws.allQueuesEmpty());
}

TEST_F(PeriodTest, ViewCommandsWaitForAPendingRecord) {
    // Turning off the results window means the opening shows no modal, so the count below starts
    // from zero.
    settings->setValue("Settings", "Finestra", "False"); // no results window after the opening
    openLedger();
    // While a record is being added in the editor, both view commands do nothing: no picker or
    // dialog opens and no question is asked.
    frame->state().editorAdding = true;
    act("mnuVisualizzaSingola")->trigger();
    act("mnuViselezionaData")->trigger();
    frame->state().editorAdding = false;
    EXPECT_EQ(ws.modalCount(), 0);
    EXPECT_TRUE(ws.unanswered().isEmpty());
}

} // namespace
} // namespace spesario::test
