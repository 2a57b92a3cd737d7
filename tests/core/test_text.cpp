/*
 * Checks the text helpers: capitalising the first letter while trimming the caller's variable, the
 * quarter and semester labels of a date, the fix of the last typed decimal separator, and cutting
 * text to a number of UTF-16 units without splitting a character.
 */
#include "core/text.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

// The trimmed text goes back into the variable. A leading tab is kept, only the first character
// changes case, and text starting with a digit or a tab comes back unchanged.
TEST(InizialeMaiuscola, CapitalisesTheTrimmedTextAndWritesTheTrimBack) {
    struct Case {
        QString input, trimmed, result;
    };
    const Case cases[] = {
        {"  spese mediche ", "spese mediche", "Spese mediche"},
        {QString::fromUtf8("è bello"), QString::fromUtf8("è bello"), QString::fromUtf8("È bello")},
        {"a", "a", "A"},
        {" x ", "x", "X"},
        {"eURO sPESE", "eURO sPESE", "EURO sPESE"},
        {"1 rata", "1 rata", "1 rata"},
        {"\tnota", "\tnota", "\tnota"},
    };
    for (const Case& c : cases) {
        QString text = c.input;
        const auto r = kit::InizialeMaiuscola(text);
        ASSERT_TRUE(r.ok()) << c.input.toStdString();
        EXPECT_EQ(*r, c.result);
        EXPECT_EQ(text, c.trimmed);
    }
}

// Both variants must fail on text that is empty after trimming, and must still clear the caller's
// variable.
TEST(InizialeMaiuscola, EmptyOrBlankTextFailsAndLeavesTheVariableEmpty) {
    for (const char* input : {"", " ", "    "}) {
        QString text = input;
        EXPECT_FALSE(kit::InizialeMaiuscola(text).ok()) << '"' << input << '"';
        EXPECT_EQ(text, QString());
        text = input;
        EXPECT_FALSE(kit::InizialeMaiuscolaScadella(text).ok()) << '"' << input << '"';
        EXPECT_EQ(text, QString());
    }
}

// The reminder variant trims only the leading blanks, both in the variable and in the result.
TEST(InizialeMaiuscola, ReminderVariantKeepsTrailingBlanks) {
    QString text = "  pagare bollo  ";
    const auto r = kit::InizialeMaiuscolaScadella(text);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(*r, "Pagare bollo  ");
    EXPECT_EQ(text, "pagare bollo  ");
}

// The first letter here is a surrogate pair, so capitalising must work on the whole code point,
// not on its first UTF-16 unit.
TEST(InizialeMaiuscola, CapitalisesALetterOutsideTheBasicPlane) {
    QString text = QString::fromUtf8("\U00010428x");
    const auto r = kit::InizialeMaiuscola(text);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(*r, QString::fromUtf8("\U00010400x"));
}

// Labels carry the quarter or semester number and the two-digit year. An invalid date gives empty
// text.
TEST(PeriodLabels, QuarterAndSemesterOfADate) {
    struct Case {
        QDate date;
        const char* quarter;
        const char* semester;
    };
    const Case cases[] = {
        {QDate(2005, 8, 15), "3 trimestre 05", "2 semestre 05"},
        {QDate(2005, 3, 31), "1 trimestre 05", "1 semestre 05"},
        {QDate(2005, 10, 1), "4 trimestre 05", "2 semestre 05"},
        {QDate(2005, 6, 30), "2 trimestre 05", "1 semestre 05"},
        {QDate(2005, 7, 1), "3 trimestre 05", "2 semestre 05"},
        {QDate(1999, 1, 1), "1 trimestre 99", "1 semestre 99"},
        {QDate(2010, 12, 31), "4 trimestre 10", "2 semestre 10"},
        {QDate(), "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kit::EtichettaTrimestre(c.date), c.quarter) << c.date.toString().toStdString();
        EXPECT_EQ(kit::EtichettaSemestre(c.date), c.semester) << c.date.toString().toStdString();
    }
}

TEST(CorreggiVirgola, FixesTheLastCharacter) {
    struct Case {
        const char* input;
        const char* output;
        bool changed;
    };
    // A trailing dot becomes a comma only when the text has no comma yet. A second comma, or a dot
    // after one, is dropped. Dots before the end, as in 1.234, are not treated as separators.
    const Case cases[] = {
        {"12.", "12,", true},      {"12,.", "12,", true},      {"12,5.", "12,5", true},
        {"12,,", "12,", true},     {"1,5,", "1,5", true},      {"12,", "12,", false},
        {",", ",", false},         {"12", "12", false},        {"", "", false},
        {"1.234", "1.234", false}, {"1.234.", "1.234,", true}, {"ab.", "ab,", true},
    };
    for (const Case& c : cases) {
        const kit::CommaFix fix = kit::CorreggiVirgola(c.input);
        EXPECT_EQ(fix.text, c.output) << c.input;
        EXPECT_EQ(fix.changed, c.changed) << c.input;
    }
}

// The filter runs after every key, so typing is the filter applied to each new text.
QString typeKeys(std::initializer_list<const char*> keys) {
    // Starts empty, and each key is appended to whatever text the filter left.
    QString text;
    for (const char* key : keys)
        text = kit::CorreggiVirgola(text + key).text;
    return text;
}

// The dot typed after 12,5 is dropped, so the next 0 extends the decimals: 12,50.
TEST(CorreggiVirgola, TypingAllowsOneDecimalSeparator) {
    EXPECT_EQ(typeKeys({"1", "2", "."}), "12,");
    EXPECT_EQ(typeKeys({"1", "2", ".", "."}), "12,");
    EXPECT_EQ(typeKeys({"1", "2", ",", ",", "5"}), "12,5");
    EXPECT_EQ(typeKeys({"1", "2", ",", "5", ".", "0"}), "12,50");
    EXPECT_EQ(typeKeys({"1", "2", ".", "5", ","}), "12,5");
}

// With a limit of 65 units, 64 x plus the two-unit character would make 66, so the cut falls
// before it. With 63 x, the text ends exactly at 65.
TEST(CutText, CutsAtACharacterBoundary) {
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
    EXPECT_EQ(kit::cutText(QString(64, u'x') + smile + u'y', 65), QString(64, u'x'));
    EXPECT_EQ(kit::cutText(QString(63, u'x') + smile + u'y', 65), QString(63, u'x') + smile);
    EXPECT_EQ(kit::cutText(QStringLiteral("breve"), 65), QStringLiteral("breve"));
    EXPECT_EQ(kit::cutText(QString(70, u'z'), 65).size(), 65);
}

} // namespace
