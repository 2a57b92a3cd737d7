/*
 * Keys are typed into two line edits, of which only amount has installCorreggiVirgola. The tests
 * check that a typed point becomes a single decimal comma with the cursor at the end. They also
 * check that the corrected box takes the focus and that the other box is left untouched.
 */
#include "ui/commafilter.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using kit::ui::installCorreggiVirgola;

class CommaFilterTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        amount = new QLineEdit(&window);
        other = new QLineEdit(&window);
        layout->addWidget(amount);
        layout->addWidget(other);
        installCorreggiVirgola(amount);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    QWidget window;
    QLineEdit* amount = nullptr;
    QLineEdit* other = nullptr;
};

// A point becomes a comma only while the text has none: in "12.5." and "1,5." the second separator
// is dropped, and other keys pass unchanged.
TEST_F(CommaFilterTest, ThePointKeyTypesTheDecimalCommaOnce) {
    const struct {
        const char* typed;
        const char* expected;
    } cases[] = {
        {"12.", "12,"},  {"12.50", "12,50"}, {"12.5.", "12,5"},
        {"1,5.", "1,5"}, {"1000", "1000"},   {"abc", "abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        amount->clear();
        QTest::keyClicks(amount, QString::fromUtf8(c.typed));
        EXPECT_EQ(amount->text(), QString::fromUtf8(c.expected));
        EXPECT_EQ(amount->cursorPosition(), amount->text().size());
    }
}

TEST_F(CommaFilterTest, ACorrectionPutsTheFocusOnTheBox) {
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    amount->setText(QStringLiteral("7"));
    // The keypad period counts as the point key, and the correction pulls the focus from the other
    // box.
    QTest::keyClick(amount, Qt::Key_Period, Qt::KeypadModifier);
    EXPECT_EQ(amount->text(), QStringLiteral("7,"));
    QTRY_VERIFY(amount->hasFocus());
}

TEST_F(CommaFilterTest, OtherBoxesAreLeftAlone) {
    QTest::keyClicks(other, QStringLiteral("3."));
    EXPECT_EQ(other->text(), QStringLiteral("3."));
}

} // namespace
