/*
 * Checks the calendar view's month sheet in the main window. It covers how day labels are named,
 * coloured and framed, how the entries of the selected day are listed under a dated header, and
 * how the arrows and choosers move across months and years. Several tests set the calendar month
 * and year in the shared state and call CaricaMese to redraw, so the view reads that state rather
 * than keeping its own.
 */
#include "form1fixture.h"

#include "calendarview.h"
#include "rowsmodel.h"

#include <QComboBox>
#include <QToolButton>

namespace scadella::test {
namespace {

class CalendarTest : public ScadellaTest {
protected:
    void openCalendar(const Pairs& entries = {}) {
        seed({}, {}, entries);
        ASSERT_TRUE(start());
        act("mnuScadellaCalendario")->trigger();
        calendar = form->calendar();
        ASSERT_TRUE(calendar->isVisible());
    }
    QString shown(const char* label) const {
        return calendar->findChild<QLabel*>(QString::fromLatin1(label))->text();
    }
    QString month() const { return shown("Label5") + QLatin1Char(' ') + shown("Label6"); }
    void click(const char* arrow) {
        calendar->findChild<QToolButton*>(QString::fromLatin1(arrow))->click();
    }
    // A day counts as a holiday on the sheet only if its name label's text colour is exactly pure
    // red.
    bool red(int day) const {
        return calendar->nameLabel(day)->palette().color(QPalette::WindowText) ==
               QColor(0xFF, 0x00, 0x00);
    }
    bool framed(int day) const {
        return calendar->numberLabel(day)->frameShape() == QFrame::Box &&
               calendar->nameLabel(day)->frameShape() == QFrame::Box;
    }
    // The month may have fewer than 31 days, so a missing number label is skipped before asking
    // framed.
    int framedCount() const {
        int n = 0;
        for (int d = 1; d <= 31; ++d)
            n += calendar->numberLabel(d) && framed(d) ? 1 : 0;
        return n;
    }
    QStringList entries() const { return listed(calendar->entryList()); }
    QString entriesHeader() const {
        return calendar->entries()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString();
    }

    CalendarView* calendar = nullptr;
};

TEST_F(CalendarTest, TodaysMonthWithHolidaysInRedAndTodayFramed) {
    // "21/4/25" is a short form of the date and still lands on 21 April 2025, so that day lists
    // two entries.
    openCalendar({{"21/04/2025", "Gita"}, {"22/04/2025", "Lavoro"}, {"21/4/25", "Pranzo"}});
    EXPECT_EQ(month(), QStringLiteral("aprile 2025"));
    ASSERT_NE(calendar->numberLabel(30), nullptr);
    EXPECT_EQ(calendar->numberLabel(31), nullptr);
    // The 15th and 16th come from two separately named label sets, both reachable through
    // numberLabel.
    EXPECT_EQ(calendar->numberLabel(15)->objectName(), QStringLiteral("Label1(15)"));
    EXPECT_EQ(calendar->numberLabel(16)->objectName(), QStringLiteral("Label3(16)"));
    EXPECT_EQ(calendar->nameLabel(21)->text(), QStringLiteral("lunedì"));
    EXPECT_TRUE(red(21)); // Easter Monday
    EXPECT_TRUE(red(25)); // Liberazione
    EXPECT_TRUE(red(20)); // a Sunday
    EXPECT_FALSE(red(22));
    // The fixture's today, 21 April 2025 as these checks show, is the only framed day, and its
    // entries fill the list.
    EXPECT_TRUE(framed(21));
    EXPECT_EQ(framedCount(), 1);
    EXPECT_EQ(entriesHeader(), QStringLiteral("lunedì 21 aprile 2025"));
    EXPECT_EQ(entries(), (QStringList{"Gita", "Pranzo"}));
    EXPECT_TRUE(state().dayListShown);

    // Clicking another day frames it and lists its entries.
    QTest::mouseClick(calendar->nameLabel(22), Qt::LeftButton);
    EXPECT_TRUE(framed(22));
    EXPECT_EQ(framedCount(), 1);
    EXPECT_EQ(state().calendarDate, QDate(2025, 4, 22));
    EXPECT_EQ(entries(), QStringList{"Lavoro"});
    EXPECT_EQ(entriesHeader(), QStringLiteral("martedì 22 aprile 2025"));
}

TEST_F(CalendarTest, MonthsAndYearsGoOnAcrossTheirEndsAndPast2029) {
    openCalendar();
    // The month and year are written into the state and CaricaMese redraws from them, so the
    // arrows start from January 2000.
    state().calendarMonth = 1;
    state().calendarYear = 2000;
    calendar->CaricaMese();
    click("PMesePrecedente");
    EXPECT_EQ(month(), QStringLiteral("dicembre 1999"));
    // Moving to another month selects no day: nothing is framed, the list is empty and its header
    // is blank.
    EXPECT_EQ(framedCount(), 0);
    EXPECT_FALSE(state().dayListShown);
    EXPECT_TRUE(entries().isEmpty());
    EXPECT_EQ(entriesHeader(), QString());
    click("PMeseSuccessivo");
    EXPECT_EQ(month(), QStringLiteral("gennaio 2000"));

    state().calendarYear = 1930;
    calendar->CaricaMese();
    click("PAnnoPrecedente");
    EXPECT_EQ(month(), QStringLiteral("gennaio 1929"));

    state().calendarMonth = 12;
    state().calendarYear = 2029;
    calendar->CaricaMese();
    click("PMeseSuccessivo");
    EXPECT_EQ(month(), QStringLiteral("gennaio 2030"));
    click("PAnnoSuccessivo");
    EXPECT_EQ(month(), QStringLiteral("gennaio 2031"));
    // The year chooser follows the arrows and offers years past 2029.
    EXPECT_EQ(calendar->findChild<QComboBox*>(QStringLiteral("Combo2"))->currentText(),
              QStringLiteral("2031"));

    state().calendarMonth = 2;
    state().calendarYear = 2100;
    calendar->CaricaMese();
    // February 2100 has no 29th label, while February 2096, four years back, has one.
    EXPECT_EQ(calendar->numberLabel(29), nullptr); // 2100 is not a leap year
    for (int i = 0; i < 4; ++i)
        click("PAnnoPrecedente");
    EXPECT_EQ(month(), QStringLiteral("febbraio 2096"));
    EXPECT_NE(calendar->numberLabel(29), nullptr);

    // "Vai a oggi" comes back to today, framed.
    act("mnuCalendarioOggi")->trigger();
    // The menu item returns to today's month and frames today again.
    EXPECT_EQ(month(), QStringLiteral("aprile 2025"));
    EXPECT_TRUE(framed(21));
}

TEST_F(CalendarTest, TheChoosersDrawTheChosenMonthAfterAPause) {
    openCalendar();
    auto* months = calendar->findChild<QComboBox*>(QStringLiteral("Combo1"));
    auto* years = calendar->findChild<QComboBox*>(QStringLiteral("Combo2"));
    EXPECT_EQ(months->count(), 12);
    EXPECT_EQ(months->itemText(0), QStringLiteral("gennaio"));
    EXPECT_EQ(years->currentText(), QStringLiteral("2025"));
    // Clicking the name label of the 30th selects the 30th.
    QTest::mouseClick(calendar->nameLabel(31 - 1), Qt::LeftButton); // the 30th
    // February has no 30th, so drawing it must not depend on keeping the selected day.
    emit months->activated(1);                                      // February: no 30th
    // The choosers redraw only after a delay, so the check retries until the month appears.
    QTRY_COMPARE(month(), QStringLiteral("febbraio 2025"));
    EXPECT_EQ(calendar->numberLabel(29), nullptr);
    emit years->activated(years->findText(QStringLiteral("2028")));
    QTRY_COMPARE(month(), QStringLiteral("febbraio 2028"));
    EXPECT_NE(calendar->numberLabel(29), nullptr);
}

} // namespace
} // namespace scadella::test
