/*
 * Tests the settings store against a real INI file in a temporary folder. The cases cover texts,
 * keys and removal per section, numbers written with a decimal comma, booleans written as
 * True/False, number parsing, a hand-edited file and the default file location per title. Most
 * tests open a second store on the same path after the first is gone, so what they read comes from
 * the file.
 */
#include "settings/settingsstore.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using kit::SettingsStore;

// Every test gets a new temporary folder, so a store built on iniPath() never sees another test's
// file.
class SettingsStoreTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString iniPath() const { return dir.filePath(QStringLiteral("Spesario.ini")); }

    // Reads the whole file as UTF-8; a failed open is recorded as a test failure and the text
    // comes back empty.
    QString fileText() const {
        QFile file(iniPath());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QString::fromUtf8(file.readAll());
    }
    // ASSERT_TRUE in a void helper returns only from the helper, so the calling test goes on after
    // a failed open.
    void writeFile(const QByteArray& text) const {
        QFile file(iniPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
};

TEST_F(SettingsStoreTest, TextsSurviveAReopenAndMissingKeysReadEmpty) {
    {
        // The inner scope syncs and destroys this store before the second one opens the file, so
        // the later reads test what was written to disk.
        SettingsStore store(QStringLiteral("Spesario"), iniPath());
        // The values hold a comma, spaces and a leading @; each must read back as exactly the same
        // text.
        store.setValue(QStringLiteral("Settings"), QStringLiteral("filePercorso"),
                       QStringLiteral("/home/anna/conti, casa/2005.mdb"));
        store.setValue(QStringLiteral("Settings"), QStringLiteral("Carattere"),
                       QStringLiteral("MS Sans Serif"));
        store.setValue(QStringLiteral("Settings"), QStringLiteral("Nota"), QStringLiteral("@uno"));
        EXPECT_TRUE(store.sync());
    }
    SettingsStore store(QStringLiteral("Spesario"), iniPath());
    EXPECT_EQ(store.value(QStringLiteral("Settings"), QStringLiteral("filePercorso")),
              QStringLiteral("/home/anna/conti, casa/2005.mdb"));
    EXPECT_EQ(store.value(QStringLiteral("Settings"), QStringLiteral("Carattere")),
              QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(store.value(QStringLiteral("Settings"), QStringLiteral("Nota")),
              QStringLiteral("@uno"));
    // A missing key, or a key asked for in the wrong section, reads as a null QString, and
    // contains() reports false for it.
    EXPECT_EQ(store.value(QStringLiteral("Settings"), QStringLiteral("Assente")), QString());
    EXPECT_EQ(store.value(QStringLiteral("Altro"), QStringLiteral("Carattere")), QString());
    EXPECT_FALSE(store.contains(QStringLiteral("Settings"), QStringLiteral("Assente")));
}

TEST_F(SettingsStoreTest, KeysAndRemovalStayWithinTheirSection) {
    SettingsStore store(QStringLiteral("Spesario"), iniPath());
    store.setValue(QStringLiteral("SettingKey"), QStringLiteral("RecentFile1"),
                   QStringLiteral("a"));
    store.setValue(QStringLiteral("SettingKey"), QStringLiteral("RecentFile2"),
                   QStringLiteral("b"));
    store.setValue(QStringLiteral("Settings"), QStringLiteral("Data"), QStringLiteral("1200"));
    // keys() lists only the named section's keys, here in the order RecentFile1, RecentFile2; the
    // Settings key is not among them.
    EXPECT_EQ(store.keys(QStringLiteral("SettingKey")),
              (QStringList{QStringLiteral("RecentFile1"), QStringLiteral("RecentFile2")}));
    // Removing one section must leave the other section's keys in place.
    store.removeSection(QStringLiteral("SettingKey"));
    EXPECT_TRUE(store.keys(QStringLiteral("SettingKey")).isEmpty());
    EXPECT_EQ(store.keys(QStringLiteral("Settings")), QStringList{QStringLiteral("Data")});
}

TEST_F(SettingsStoreTest, NumbersAndBooleansAreWrittenAsTheProgramsTexts) {
    {
        SettingsStore store(QStringLiteral("Spesario"), iniPath());
        // Numbers are stored as text with a decimal comma: 10.5 becomes 10,5, 1234.5 becomes
        // 1234,5, and 1440 has no decimal part.
        store.setNumber(QStringLiteral("Settings"), QStringLiteral("Dimensione"), 10.5);
        store.setNumber(QStringLiteral("Settings"), QStringLiteral("Data"), 1234.5);
        store.setNumber(QStringLiteral("Settings"), QStringLiteral("Saldo"), 1440);
        store.setBool(QStringLiteral("Settings"), QStringLiteral("Finestra"), true);
        store.setBool(QStringLiteral("Settings"), QStringLiteral("apriFile"), false);
        EXPECT_TRUE(store.sync());
        EXPECT_EQ(store.value(QStringLiteral("Settings"), QStringLiteral("Dimensione")),
                  QStringLiteral("10,5"));
        EXPECT_EQ(store.value(QStringLiteral("Settings"), QStringLiteral("Data")),
                  QStringLiteral("1234,5"));
        EXPECT_EQ(store.value(QStringLiteral("Settings"), QStringLiteral("Saldo")),
                  QStringLiteral("1440"));
    }
    // The file text itself is checked for the capitalised words True and False, after the writing
    // store is gone.
    const QString text = fileText();
    EXPECT_TRUE(text.contains(QStringLiteral("Finestra=True"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("apriFile=False"))) << text.toStdString();
    SettingsStore store(QStringLiteral("Spesario"), iniPath());
    EXPECT_EQ(store.number(QStringLiteral("Settings"), QStringLiteral("Dimensione")), 10.5);
    EXPECT_EQ(store.number(QStringLiteral("Settings"), QStringLiteral("Data")), 1234.5);
    // Booleans read back; a missing one takes the caller's default, any other text is false.
    store.setValue(QStringLiteral("Settings"), QStringLiteral("Grassetto"),
                   QStringLiteral("Falso"));
    // Both defaults are tried so that only the missing key follows the default; Grassetto holds
    // Falso, which is not True, so it reads false either way.
    for (bool missing : {false, true}) {
        EXPECT_TRUE(
            store.boolValue(QStringLiteral("Settings"), QStringLiteral("Finestra"), missing));
        EXPECT_FALSE(
            store.boolValue(QStringLiteral("Settings"), QStringLiteral("apriFile"), missing));
        EXPECT_FALSE(
            store.boolValue(QStringLiteral("Settings"), QStringLiteral("Grassetto"), missing));
        EXPECT_EQ(store.boolValue(QStringLiteral("Settings"), QStringLiteral("Nessuno"), missing),
                  missing);
    }
}

TEST_F(SettingsStoreTest, NumbersReadWithTheDecimalComma) {
    struct Case {
        const char* text;
        std::optional<double> expected;
    };
    // Accepted: an integer, a comma decimal, surrounding spaces and a sign. Rejected with nullopt:
    // letters, empty text, trailing characters, two commas, nan and inf.
    const Case cases[] = {
        {"1440", 1440.0},      {"10,5", 10.5},          {" 7,25 ", 7.25},
        {"-3,5", -3.5},        {"0,001", 0.001},        {"abc", std::nullopt},
        {"", std::nullopt},    {"12,5x", std::nullopt}, {"1,2,3", std::nullopt},
        {"nan", std::nullopt}, {"inf", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case sets Valore again before reading it, so only that case's text is parsed.
        SettingsStore store(QStringLiteral("Spesario"), iniPath());
        store.setValue(QStringLiteral("Settings"), QStringLiteral("Valore"),
                       QString::fromUtf8(c.text));
        const std::optional<double> got =
            store.number(QStringLiteral("Settings"), QStringLiteral("Valore"));
        // ASSERT stops on a mismatch, so when got holds a value, c.expected holds one too and can
        // be dereferenced.
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (got) {
            EXPECT_DOUBLE_EQ(*got, *c.expected);
        }
    }
}

TEST_F(SettingsStoreTest, AHandEditedUnquotedDecimalCommaIsOneValue) {
    // The file is written by hand, with no quotes: 10,5 must still read as one value, not split at
    // the comma, and the next key must be unaffected.
    writeFile("[Settings]\nDimensione=10,5\nCarattere=Arial\n");
    SettingsStore store(QStringLiteral("Spesario"), iniPath());
    EXPECT_EQ(store.value(QStringLiteral("Settings"), QStringLiteral("Dimensione")),
              QStringLiteral("10,5"));
    EXPECT_EQ(store.number(QStringLiteral("Settings"), QStringLiteral("Dimensione")), 10.5);
    EXPECT_EQ(store.value(QStringLiteral("Settings"), QStringLiteral("Carattere")),
              QStringLiteral("Arial"));
}

TEST(SettingsStoreByTitle, KeepsOneFilePerProgramInTheUserFolder) {
    // Test mode points QStandardPaths at a test location, so the file made from the title alone
    // stays out of the user's real settings.
    QStandardPaths::setTestModeEnabled(true);
    const QString title = QStringLiteral("KitProvaImpostazioni");
    QString fileName;
    {
        SettingsStore store(title);
        fileName = store.fileName();
        store.setValue(QStringLiteral("Settings"), QStringLiteral("apriFile"),
                       QStringLiteral("True"));
        ASSERT_TRUE(store.sync());
    }
    // Given only a title, the store's file is title/title.ini under the user folder.
    EXPECT_TRUE(fileName.endsWith(title + QLatin1Char('/') + title + QStringLiteral(".ini")))
        << fileName.toStdString();
    EXPECT_TRUE(QFile::exists(fileName));
    {
        SettingsStore store(title);
        EXPECT_EQ(store.value(QStringLiteral("Settings"), QStringLiteral("apriFile")),
                  QStringLiteral("True"));
    }
    // Removes the file and leaves test mode, so later tests see the normal paths.
    QFile::remove(fileName);
    QStandardPaths::setTestModeEnabled(false);
}

} // namespace
