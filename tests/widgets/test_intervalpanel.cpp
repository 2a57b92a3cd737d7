/*
 * Tests IntervalPanel, a frame with two date boxes, two date pickers and a list of periods. The
 * fixture fills the list with two years given as two-digit strings, shows the panel and records
 * the label of each period the user clicks. Tests check the names and label buddies a screen
 * reader uses, the bounds a clicked year puts into the boxes, and that fromEdited and toEdited
 * fire only for typing or copying from a picker, not for bounds the owner sets.
 */
#include "widgets/intervalpanel.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kit::widgets {
namespace {

// The panel as a period dialog with a year list and the interval frame side by side uses it.
class IntervalPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // "05" and "99" become 2005 and 1999, and the list shows 1999 first.
        panel.setPeriods(listedYears({QStringLiteral("05"), QStringLiteral("99")}));
        panel.show();
        QObject::connect(&panel, &IntervalPanel::periodClicked,
                         [this](const ListedPeriod& p) { clicked.push_back(p.label); });
    }
    template <class T> T* child(const char* name) const {
        return panel.findChild<T*>(QString::fromLatin1(name));
    }
    // Clicks the centre of the row on the viewport, so the row is chosen the way a user's mouse
    // would choose it.
    void clickRow(int row) {
        QListWidget* list = panel.list();
        const QRect r = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    }

    // The string given to the constructor becomes the frame's title.
    IntervalPanel panel{QStringLiteral("GG/MM/AA")};
    QStringList clicked;
};

TEST_F(IntervalPanelTest, NamesCaptionAndLabelsForTheScreenReader) {
    EXPECT_EQ(panel.intervalFrame()->objectName(), "FrameIntervallo");
    EXPECT_EQ(panel.intervalFrame()->title(), "GG/MM/AA");
    EXPECT_EQ(panel.list()->objectName(), "List1");
    QStringList buddies;
    for (const QLabel* label : panel.findChildren<QLabel*>())
        buddies << label->text() + "->" + (label->buddy() ? label->buddy()->objectName() : "");
    buddies.sort();
    EXPECT_EQ(buddies, (QStringList{"Dal:->Text1", "fino al:->Text2"}));
    for (const char* picker : {"DTPicker1", "DTPicker2"}) {
        ASSERT_NE(child<QDateEdit>(picker), nullptr) << picker;
        EXPECT_TRUE(child<QDateEdit>(picker)->calendarPopup());
        EXPECT_EQ(child<QDateEdit>(picker)->displayFormat(), "dd/MM/yyyy");
    }
}

TEST_F(IntervalPanelTest, AClickedYearPutsItsBoundsIntoTheBoxes) {
    ASSERT_EQ(panel.list()->count(), 2);
    EXPECT_EQ(panel.list()->item(0)->text(), "anno 1999");
    // Row 1 is 2005, since 1999 is row 0.
    clickRow(1);
    EXPECT_EQ(clicked, QStringList{"anno 2005"});
    EXPECT_EQ(panel.from(), "01/01/2005");
    EXPECT_EQ(panel.to(), "31/12/2005");

    // Filling the list again is no click.
    panel.setPeriods(listedYears({QStringLiteral("04")}));
    EXPECT_EQ(clicked.size(), 1);
    EXPECT_EQ(panel.list()->count(), 1);
}

TEST_F(IntervalPanelTest, TypedAndCopiedBoundsAreReported) {
    QSignalSpy from(&panel, &IntervalPanel::fromEdited);
    QSignalSpy to(&panel, &IntervalPanel::toEdited);
    // setPickers sets only the pickers; Command2 copies the second picker into its box, which
    // reports the formatted date once through toEdited.
    panel.setPickers(QDate(2005, 8, 1), QDate(2031, 2, 3));
    EXPECT_EQ(panel.pickerTo(), QDate(2031, 2, 3));
    child<QToolButton>("Command2")->click();
    EXPECT_EQ(panel.to(), "03/02/2031");
    ASSERT_EQ(to.count(), 1);
    EXPECT_EQ(to.at(0).at(0).toString(), "03/02/2031");

    // Typing is reported as it goes, so only the last emission holds the whole text.
    QTest::keyClicks(child<QLineEdit>("Text1"), QStringLiteral("1/8/05"));
    ASSERT_FALSE(from.isEmpty());
    EXPECT_EQ(from.last().at(0).toString(), "1/8/05");
    EXPECT_EQ(to.count(), 1);

    // What the owner puts into the boxes is not reported back.
    panel.setBounds(QStringLiteral("01/01/2005"), QStringLiteral("31/12/2005"));
    EXPECT_EQ(from.last().at(0).toString(), "1/8/05");
    EXPECT_EQ(to.count(), 1);
    EXPECT_TRUE(clicked.isEmpty());
}

} // namespace
} // namespace kit::widgets
