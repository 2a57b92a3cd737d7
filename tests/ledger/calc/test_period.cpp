/*
 * Checks how periods are worked out and chosen. PeriodoCorrente gives the month, quarter, semester
 * or year around a date, or the period remembered from the dialog. listedPeriods and ledgerPeriods
 * turn period keys into dated periods. The PeriodChoice functions model the dialog's state from
 * its opening, through kind switches and clicks, to a refusal or a ConfirmedPeriod. Dates are
 * compared as dd/MM/yyyy text so a failure prints readable dates.
 */
#include "calc/calcolo.h"
#include "calc/period.h"
#include "calc/perioddialog.h"

#include "support/ledgerbuilder.h"

#include <gtest/gtest.h>

namespace spesario {
namespace {

// Takes day, month and year in the order the expected dates are written, the reverse of QDate's
// constructor.
QDate d(int day, int month, int year) {
    return QDate(year, month, day);
}

std::string at(const QDate& day) {
    return day.toString(QStringLiteral("dd/MM/yyyy")).toStdString();
}

// Each case gives the period containing today. Month ends follow the Gregorian leap rule, so
// February has 29 days in 2000, 2004 and 2032 but 28 in 2005 and 2100, and today may fall on
// either bound. Month and year titles carry four-digit years while quarter and semester titles
// carry two, e.g. 15/08/2005 as a quarter runs from 1/7 to 30/9 and is titled 3 trimestre 05.
TEST(PeriodoCorrente, BoundsAndTitleOfEachCurrentPeriod) {
    struct Case {
        PeriodItem item;
        QDate today;
        QDate start, end;
        int kind;
        const char* label;
    };
    const Case cases[] = {
        {PeriodItem::Mese, d(15, 8, 2005), d(1, 8, 2005), d(31, 8, 2005), periodkind::Month,
         "agosto 2005"},
        {PeriodItem::Mese, d(10, 2, 2004), d(1, 2, 2004), d(29, 2, 2004), periodkind::Month,
         "febbraio 2004"},
        {PeriodItem::Mese, d(28, 2, 2005), d(1, 2, 2005), d(28, 2, 2005), periodkind::Month,
         "febbraio 2005"},
        {PeriodItem::Mese, d(1, 2, 2000), d(1, 2, 2000), d(29, 2, 2000), periodkind::Month,
         "febbraio 2000"},
        {PeriodItem::Mese, d(30, 4, 2005), d(1, 4, 2005), d(30, 4, 2005), periodkind::Month,
         "aprile 2005"},
        {PeriodItem::Mese, d(31, 12, 2005), d(1, 12, 2005), d(31, 12, 2005), periodkind::Month,
         "dicembre 2005"},
        {PeriodItem::Mese, d(1, 1, 2006), d(1, 1, 2006), d(31, 1, 2006), periodkind::Month,
         "gennaio 2006"},
        {PeriodItem::Trimestre, d(15, 8, 2005), d(1, 7, 2005), d(30, 9, 2005), periodkind::Quarter,
         "3 trimestre 05"},
        {PeriodItem::Trimestre, d(31, 3, 2005), d(1, 1, 2005), d(31, 3, 2005), periodkind::Quarter,
         "1 trimestre 05"},
        {PeriodItem::Trimestre, d(1, 10, 2005), d(1, 10, 2005), d(31, 12, 2005),
         periodkind::Quarter, "4 trimestre 05"},
        {PeriodItem::Trimestre, d(30, 6, 2005), d(1, 4, 2005), d(30, 6, 2005), periodkind::Quarter,
         "2 trimestre 05"},
        {PeriodItem::Semestre, d(15, 8, 2005), d(1, 7, 2005), d(31, 12, 2005), periodkind::Semester,
         "2 semestre 05"},
        {PeriodItem::Semestre, d(30, 6, 2005), d(1, 1, 2005), d(30, 6, 2005), periodkind::Semester,
         "1 semestre 05"},
        {PeriodItem::Semestre, d(1, 1, 2006), d(1, 1, 2006), d(30, 6, 2006), periodkind::Semester,
         "1 semestre 06"},
        {PeriodItem::Anno, d(15, 8, 2005), d(1, 1, 2005), d(31, 12, 2005), periodkind::Year,
         "anno 2005"},
        {PeriodItem::Anno, d(31, 12, 1999), d(1, 1, 1999), d(31, 12, 1999), periodkind::Year,
         "anno 1999"},
        // After 2029 the years stay what they are.
        {PeriodItem::Mese, d(15, 2, 2032), d(1, 2, 2032), d(29, 2, 2032), periodkind::Month,
         "febbraio 2032"},
        {PeriodItem::Mese, d(15, 2, 2100), d(1, 2, 2100), d(28, 2, 2100), periodkind::Month,
         "febbraio 2100"},
        {PeriodItem::Trimestre, d(15, 11, 2031), d(1, 10, 2031), d(31, 12, 2031),
         periodkind::Quarter, "4 trimestre 31"},
        {PeriodItem::Anno, d(1, 1, 2030), d(1, 1, 2030), d(31, 12, 2030), periodkind::Year,
         "anno 2030"},
    };
    for (const Case& c : cases) {
        // An empty remembered period is passed; each item here is computed from today alone.
        const std::optional<Period> p = PeriodoCorrente(c.item, c.today, {});
        ASSERT_TRUE(p.has_value()) << at(c.today);
        EXPECT_EQ(at(p->start), at(c.start)) << at(c.today);
        EXPECT_EQ(at(p->end), at(c.end)) << at(c.today);
        EXPECT_EQ(p->kind, c.kind) << at(c.today);
        EXPECT_EQ(p->label, QString::fromUtf8(c.label)) << at(c.today);
    }
}

// Globale has no bounds, and Opzione has none until the dialog has remembered a period. Once it
// has, that period comes back unchanged whatever today is, with its option kind mapped to a period
// kind, and an interval is kept even with its start after its end.
TEST(PeriodoCorrente, GlobaleAndTheRememberedDialogPeriod) {
    EXPECT_FALSE(PeriodoCorrente(PeriodItem::Globale, d(15, 8, 2005), {}));
    EXPECT_FALSE(PeriodoCorrente(PeriodItem::Opzione, d(15, 8, 2005), {}));

    const OptionPeriod quarter{optionkind::Quarter, d(1, 1, 1999), d(31, 3, 1999),
                               "1 trimestre 1999"};
    EXPECT_EQ(PeriodoCorrente(PeriodItem::Opzione, d(15, 8, 2005), quarter),
              (Period{d(1, 1, 1999), d(31, 3, 1999), periodkind::Quarter, "1 trimestre 1999"}));
    const OptionPeriod interval{optionkind::Interval, d(10, 3, 2005), d(5, 3, 2005),
                                intervalText(d(10, 3, 2005), d(5, 3, 2005))};
    EXPECT_EQ(interval.optionPeriodText, "dal  10/03/2005  fino a  05/03/2005");
    const std::optional<Period> p = PeriodoCorrente(PeriodItem::Opzione, d(1, 1, 2040), interval);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->kind, periodkind::Interval);
    EXPECT_EQ(p->start, d(10, 3, 2005));

    // The title of a calculation over it reads the bounds, not the text.
    CalcState s;
    // Type 2 is what periodCalcType gives for Generale, hence the title's first word.
    s.calcType = 2;
    applyPeriod(s, *p);
    EXPECT_EQ(calcDescription(s), "Generale dal 10/03/2005 al 05/03/2005");
}

// Each period kind and dialog option kind must round-trip through optionKindOf and periodKindOf.
// Choices are numbered consecutively up to TotaleArticoli and the type table is indexed by choice
// minus one. Only choices 2 to 4 need a picker.
TEST(PeriodoCorrente, KindsAndChoicesMapBothWays) {
    const std::pair<int, int> kinds[] = {{periodkind::Month, optionkind::Month},
                                         {periodkind::Quarter, optionkind::Quarter},
                                         {periodkind::Semester, optionkind::Semester},
                                         {periodkind::Year, optionkind::Year},
                                         {periodkind::Interval, optionkind::Interval}};
    for (const auto& [period, option] : kinds) {
        EXPECT_EQ(optionKindOf(period), option);
        EXPECT_EQ(periodKindOf(option), period);
    }
    const int calcTypes[] = {2, 4, 6, 8, 32, 34};
    for (int choice = calcchoice::Generale; choice <= calcchoice::TotaleArticoli; ++choice) {
        EXPECT_EQ(periodCalcType(choice), calcTypes[choice - 1]) << choice;
        EXPECT_EQ(choiceNeedsPicker(choice), choice >= 2 && choice <= 4) << choice;
    }
}

// A key is dropped for a wrong shape (8/05, ab/05, 5, 2005), a number out of range (month 13 or
// 00, quarter 5 or 0, semester 3) or another kind's tag (3 sem under quarters). Duplicates appear
// once, and results are sorted by date rather than by text. Two-digit years 00 to 29 fall in the
// 2000s and 30 to 99 in the 1900s, so 30 lists as anno 1930, and titles spell the full year.
// Intervals list nothing.
TEST(ListedPeriods, FromTheKeysByFullDateEachOnceWithoutImpossibleOnes) {
    struct Case {
        int kind;
        QStringList keys;
        std::vector<ListedPeriod> expected;
    };
    const Case cases[] = {
        {periodkind::Month,
         {"08/05", "02/04", "12/99", "13/05", "00/05", "8/05", "02/04", "ab/05", "02/00"},
         {{"dicembre 1999", d(1, 12, 1999), d(31, 12, 1999)},
          {"febbraio 2000", d(1, 2, 2000), d(29, 2, 2000)},
          {"febbraio 2004", d(1, 2, 2004), d(29, 2, 2004)},
          {"agosto 2005", d(1, 8, 2005), d(31, 8, 2005)}}},
        {periodkind::Quarter,
         {"3 tri 05", "1 tri 99", "5 tri 05", "0 tri 05", "2 tri 29", "3 sem 05"},
         {{"1 trimestre 1999", d(1, 1, 1999), d(31, 3, 1999)},
          {"3 trimestre 2005", d(1, 7, 2005), d(30, 9, 2005)},
          {"2 trimestre 2029", d(1, 4, 2029), d(30, 6, 2029)}}},
        {periodkind::Semester,
         {"1 sem 05", "2 sem 04", "3 sem 05", "1 tri 05"},
         {{"2 semestre 2004", d(1, 7, 2004), d(31, 12, 2004)},
          {"1 semestre 2005", d(1, 1, 2005), d(30, 6, 2005)}}},
        {periodkind::Year,
         {"05", "99", "5", "2005", "30"},
         {{"anno 1930", d(1, 1, 1930), d(31, 12, 1930)},
          {"anno 1999", d(1, 1, 1999), d(31, 12, 1999)},
          {"anno 2005", d(1, 1, 2005), d(31, 12, 2005)}}},
        {periodkind::Interval, {"05"}, {}},
    };
    for (const Case& c : cases) {
        const std::vector<ListedPeriod> got = listedPeriods(c.kind, c.keys);
        ASSERT_EQ(got.size(), c.expected.size()) << c.kind;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].label, c.expected[i].label) << c.kind;
            EXPECT_EQ(at(got[i].start), at(c.expected[i].start)) << got[i].label.toStdString();
            EXPECT_EQ(at(got[i].end), at(c.expected[i].end)) << got[i].label.toStdString();
        }
    }
}

using testing::LedgerTest;

// ledgerPeriods reads the keys of the records added to the fixture's ledger. The two dates differ
// in month, semester and year, so each kind yields two entries, ordered by date.
TEST_F(LedgerTest, ThePeriodDialogListsTheKeysOfTheLedger) {
    add("15/08/2005");
    add("02/03/1999");
    auto months = ledgerPeriods(*ledger, periodkind::Month);
    ASSERT_TRUE(months.ok());
    ASSERT_EQ(months->size(), 2u);
    EXPECT_EQ((*months)[0].label, "marzo 1999");
    EXPECT_EQ((*months)[1].label, "agosto 2005");
    auto semesters = ledgerPeriods(*ledger, periodkind::Semester);
    ASSERT_TRUE(semesters.ok());
    ASSERT_EQ(semesters->size(), 2u);
    EXPECT_EQ((*semesters)[1].label, "2 semestre 2005");
    EXPECT_EQ(ledgerPeriods(*ledger, periodkind::Year)->size(), 2u);
}

// Holds the CalcState the dialog opens from, which applyPeriod updates between steps.
class PeriodDialogChoice : public ::testing::Test {
protected:
    CalcState calc;
};

// openingChoice takes the state, the calculation choice (1 comes back as Generale, 3 as Articolo)
// and whether the dialog was used before. Once it has been used, a quarter opens with its stored
// bounds as dd/MM/yyyy text and passes periodRefusal as it is.
TEST_F(PeriodDialogChoice, OpeningShowsTheCurrentPeriodOnceTheDialogWasUsed) {
    // The first opening: Intervallo, the bounds not set yet.
    PeriodChoice first = openingChoice(calc, 1, false);
    EXPECT_EQ(first.periodKind, periodkind::Interval);
    EXPECT_EQ(first.calcChoice, calcchoice::Generale);
    EXPECT_EQ(first.from, "");
    EXPECT_EQ(first.to, "");

    applyPeriod(calc, {d(1, 7, 2005), d(30, 9, 2005), periodkind::Quarter, "3 trimestre 05"});
    const PeriodChoice quarter = openingChoice(calc, 3, true);
    EXPECT_EQ(quarter, (PeriodChoice{periodkind::Quarter, calcchoice::Articolo, "01/07/2005",
                                     "30/09/2005", "3 trimestre 05"}));
    EXPECT_FALSE(periodRefusal(quarter));
    // Before the dialog was used the boxes start empty whatever the period.
    EXPECT_EQ(openingChoice(calc, 3, false).from, "");

    // A month has to be clicked again.
    calc.periodKind = periodkind::Month;
    // For a month kind the bounds open empty and choice 9 comes back as Generale, so periodRefusal
    // reports the missing month with a kind-specific text and title.
    const PeriodChoice month = openingChoice(calc, 9, true);
    EXPECT_EQ(month.periodKind, periodkind::Month);
    EXPECT_EQ(month.calcChoice, calcchoice::Generale);
    EXPECT_EQ(month.from, "");
    const std::optional<PeriodRefusal> refused = periodRefusal(month);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->text, "Attenzione! Il mese non è stato selezionato.");
    EXPECT_EQ(refused->title, "Mese non valido");
}

// The stored title of this interval does not match its bounds; only the bounds are read back when
// the dialog reopens.
TEST_F(PeriodDialogChoice, SwitchingKindsAndClickingAPeriod) {
    applyPeriod(calc, {d(10, 3, 2005), d(20, 3, 2005), periodkind::Interval, "agosto 2005"});
    PeriodChoice c = openingChoice(calc, 1, true);
    EXPECT_EQ(c.from, "10/03/2005");
    c.from = QStringLiteral("1/3/05");
    c.to = QStringLiteral("31/03/2005");

    // A list never confirms bounds typed for an interval under an old title.
    choosePeriodKind(c, periodkind::Quarter, calc);
    EXPECT_EQ(c.periodKind, periodkind::Quarter);
    EXPECT_EQ(c.from, "");
    EXPECT_EQ(c.to, "");
    EXPECT_EQ(periodRefusal(c)->title, "Trimestre non valido");
    choosePeriodKind(c, periodkind::Semester, calc);
    EXPECT_EQ(periodRefusal(c)->text, "Attenzione! Il semestre non è stato selezionato.");
    choosePeriodKind(c, periodkind::Year, calc);
    EXPECT_EQ(periodRefusal(c)->text, "Attenzione! L'anno non è stato selezionato.");
    EXPECT_EQ(periodRefusal(c)->title, "Anno non valido");

    // Clicking fills the bounds from the listed period and takes its title. confirmChoice then
    // yields both the Period and the OptionPeriod, with matching kinds.
    clickPeriod(c, {"anno 1999", d(1, 1, 1999), d(31, 12, 1999)});
    EXPECT_EQ(c.from, "01/01/1999");
    EXPECT_EQ(c.to, "31/12/1999");
    ASSERT_FALSE(periodRefusal(c));
    const ConfirmedPeriod year = confirmChoice(c);
    EXPECT_EQ(year.period, (Period{d(1, 1, 1999), d(31, 12, 1999), periodkind::Year, "anno 1999"}));
    EXPECT_EQ(year.option,
              (OptionPeriod{optionkind::Year, d(1, 1, 1999), d(31, 12, 1999), "anno 1999"}));

    // Back to Intervallo: the current bounds, which the user may retype.
    choosePeriodKind(c, periodkind::Interval, calc);
    EXPECT_EQ(c.from, "10/03/2005");
    EXPECT_EQ(c.to, "20/03/2005");
    c.to = QStringLiteral("5/3/05");
    const ConfirmedPeriod interval = confirmChoice(c);
    EXPECT_EQ(interval.period.start, d(10, 3, 2005));
    EXPECT_EQ(interval.period.end, d(5, 3, 2005));
    EXPECT_EQ(interval.period.kind, periodkind::Interval);
    EXPECT_EQ(interval.option.optionPeriodKind, optionkind::Interval);
    EXPECT_EQ(interval.option.optionPeriodText, "dal  10/03/2005  fino a  05/03/2005");

    // Day 32 cannot be parsed, so the interval is refused with the date message.
    c.to = QStringLiteral("32/03/2005");
    EXPECT_EQ(periodRefusal(c)->text, "Attenzione! La data non è stata inserita correttamente.");
    EXPECT_EQ(periodRefusal(c)->title, "Intervallo non valido");
}

} // namespace
} // namespace spesario
