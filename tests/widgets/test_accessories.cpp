/*
 * Tests small windows and helpers: the Calcola calculator driven by its buttons and keys, the
 * four-tab percentage dialog, the about and splash windows, the maker addresses read from
 * settings, and finding and opening the manual. Windows that report or open things do so through
 * the scripted window service or a callback, so the tests read back the messages and addresses
 * instead of showing or opening them.
 */
#include "widgets/calcola.h"
#include "widgets/help.h"
#include "widgets/identity.h"
#include "widgets/percentometro.h"

#include "settings/settingsstore.h"
#include "support/scriptedwindowservice.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace kit::widgets {
namespace {

// Button numbers 2, 16, 3 and 17 are pressed as the digits and operators in the comment below.
TEST(Calcola, buttonsAndKeysReachTheEngine) {
    Calcola calc(nullptr);
    calc.show();
    // 2 "+" 3 "=" by the buttons.
    for (int b : {2, 16, 3, 17})
        calc.button(b)->click();
    EXPECT_EQ(calc.display(), "5");
    // Focus can only be checked when the window is active, which a headless run may not give.
    EXPECT_TRUE(calc.button(17)->hasFocus() || !calc.isActiveWindow());

    // 200 * 15 % = by the keyboard, on whichever button has the focus.
    QWidget* target = calc.button(17);
    // Delete clears the calculator before the next sum.
    QTest::keyClick(target, Qt::Key_Delete);
    QTest::keyClicks(target, QStringLiteral("200"));
    QTest::keyClick(target, Qt::Key_Asterisk, Qt::KeypadModifier);
    QTest::keyClicks(target, QStringLiteral("15"));
    // P turns 15 into 15 percent of 200, which is 30.
    QTest::keyClick(target, Qt::Key_P);
    EXPECT_EQ(calc.display(), "30");
    QTest::keyClick(target, Qt::Key_Return);
    // Return then finishes 200 times 30, giving 6000.
    EXPECT_EQ(calc.display(), "6000");

    QTest::keyClick(target, Qt::Key_Delete);
    QTest::keyClicks(target, QStringLiteral("1000"));
    QTest::keyClick(target, Qt::Key_E);
    EXPECT_EQ(calc.display(), "0,5165");
    // M stores the number shown and makes the memory label appear.
    QTest::keyClick(target, Qt::Key_M);
    auto* memory = calc.findChild<QLabel*>(QStringLiteral("Label1"));
    ASSERT_NE(memory, nullptr);
    EXPECT_TRUE(memory->isVisible());
    EXPECT_EQ(memory->text(), " M = 0,5165");

    QTest::keyClicks(target, QStringLiteral("1"));
    QTest::keyClick(target, Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClicks(target, QStringLiteral("5"));
    QTest::keyClick(target, Qt::Key_Backspace);
    // The keypad period gives the decimal comma, and Backspace removes the 5 after it.
    EXPECT_EQ(calc.display(), "1,");
    QTest::keyClick(target, Qt::Key_Slash, Qt::KeypadModifier);
    QTest::keyClicks(target, QStringLiteral("0"));
    QTest::keyClick(target, Qt::Key_Enter, Qt::KeypadModifier);
    // Dividing by zero shows Errore instead of a number.
    EXPECT_EQ(calc.display(), "Errore");
    QTest::keyClick(target, Qt::Key_Escape);
    // Escape leaves the calculator open.
    EXPECT_TRUE(calc.isVisible());
}

TEST(Calcola, aScreenReaderHearsTheNumberShown) {
    Calcola calc(nullptr);
    calc.show();
    for (int b : {1, 2, 14, 3, 17}) // 12 * 3 =
        calc.button(b)->click();
    ASSERT_EQ(calc.display(), "36");
    // The display label's accessible name follows the number shown, while its description stays
    // fixed.
    auto* display = calc.findChild<QLabel*>(QStringLiteral("Text1"));
    ASSERT_NE(display, nullptr);
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(display);
    ASSERT_NE(spoken, nullptr);
    EXPECT_EQ(spoken->text(QAccessible::Name), "36");
    EXPECT_EQ(spoken->text(QAccessible::Description), "Risultato");
}

TEST(Calcola, buttonsCarryTheirNamesAndTooltips) {
    Calcola calc(nullptr);
    EXPECT_EQ(calc.button(1)->objectName(), "command1");
    EXPECT_EQ(calc.button(25)->objectName(), "Command25");
    EXPECT_EQ(calc.button(17)->text(), "=");
    EXPECT_TRUE(calc.button(17)->isDefault());
    EXPECT_EQ(calc.button(17)->toolTip(), "Uquale = tasto Invio");
    EXPECT_EQ(calc.button(12)->toolTip(), "Positivo\\negativo = tasto N");
    EXPECT_EQ(calc.button(23)->text(), "sqr");
    EXPECT_EQ(calc.windowTitle(), "Calcolatrice");
}

struct PercentCase {
    DialPercentometro::Tab tab;
    const char* first;
    const char* second;
    const char* result;
};

TEST(DialPercentometro, fourTabsComputeTheirPercentages) {
    test::ScriptedWindowService ws;
    DialPercentometro dial(nullptr, ws);
    // The dialog opens on the Valore tab.
    EXPECT_EQ(dial.tabs()->currentIndex(), DialPercentometro::Valore);
    EXPECT_EQ(dial.tabs()->tabText(0), "Variazione %");
    // Variazione gives (second - first) / first with three decimals: (100 - 80) / 80 is 25
    // percent, and a zero first value gives 0. Differenza gives second / first: 50 / 200 is 25
    // percent, and 1.000 reads as a thousand. Resto gives (first - second) / first: (1000 - 300) /
    // 1000 is 70 percent. Valore gives first percent of second: 15 percent of 200 is 30.
    const PercentCase cases[] = {
        {DialPercentometro::Variazione, "80", "100", "25,000%"},
        {DialPercentometro::Variazione, "100", "80", "-20,000%"},
        {DialPercentometro::Variazione, "0", "80", "0,000%"},
        {DialPercentometro::Differenza, "200", "50", "25,00%"},
        {DialPercentometro::Differenza, "1.000", "333,333", "33,33%"},
        {DialPercentometro::Resto, "1000", "300", "70,00%"},
        {DialPercentometro::Resto, "1000", "1500", "-50,00%"},
        {DialPercentometro::Valore, "15", "200", "30"},
        {DialPercentometro::Valore, "12,5", "10", "1,25"},
    };
    for (const PercentCase& c : cases) {
        dial.input(c.tab, 0)->setText(QString::fromUtf8(c.first));
        dial.input(c.tab, 1)->setText(QString::fromUtf8(c.second));
        dial.equalsButton(c.tab)->click();
        EXPECT_EQ(dial.result(c.tab)->text().toStdString(), c.result) << c.first << " " << c.second;
    }
    // Valid input never brings up a message.
    EXPECT_TRUE(ws.messages().empty());

    // Reset empties only its own tab; the Valore result from the loop is still there.
    dial.resetButton(DialPercentometro::Resto)->click();
    EXPECT_TRUE(dial.input(DialPercentometro::Resto, 0)->text().isEmpty());
    EXPECT_TRUE(dial.input(DialPercentometro::Resto, 1)->text().isEmpty());
    EXPECT_TRUE(dial.result(DialPercentometro::Resto)->text().isEmpty());
    EXPECT_EQ(dial.result(DialPercentometro::Valore)->text(), "1,25");
}

// Letters, an empty box and a base too small to divide by give the message; the result stays.
TEST(DialPercentometro, wrongValuesAreReportedAndTheWindowStaysUsable) {
    test::ScriptedWindowService ws;
    DialPercentometro dial(nullptr, ws);
    const auto tab = DialPercentometro::Differenza;
    dial.input(tab, 0)->setText(QStringLiteral("200"));
    dial.input(tab, 1)->setText(QStringLiteral("50"));
    // Sets a known 25,00% result that each failed attempt must leave alone.
    dial.calcola(tab);
    const std::pair<const char*, const char*> wrong[] = {
        {"abc", "50"}, {"200", ""}, {"0,004", "1"}, {"1,5,5", "1"}};
    for (const auto& [first, second] : wrong) {
        dial.input(tab, 0)->setText(QString::fromLatin1(first));
        dial.input(tab, 1)->setText(QString::fromLatin1(second));
        dial.calcola(tab);
        EXPECT_EQ(dial.result(tab)->text(), "25,00%") << first;
    }
    // Each wrong pair gives exactly one message.
    ASSERT_EQ(ws.messages().size(), std::size(wrong));
    for (const auto& m : ws.messages()) {
        EXPECT_EQ(m.text, "Attenzione! Inserire correttamente i valori.");
        EXPECT_EQ(m.icon, ui::Icon::Exclamation);
    }
    dial.input(tab, 0)->setText(QStringLiteral("400"));
    dial.input(tab, 1)->setText(QStringLiteral("100"));
    dial.calcola(tab);
    // After the errors the tab still computes: 100 / 400 gives 25,00%.
    EXPECT_EQ(dial.result(tab)->text(), "25,00%");
}

ProgramIdentity identity() {
    ProgramIdentity id;
    id.name = QStringLiteral("Spesario");
    id.version = QStringLiteral("2.0.1");
    id.legalNotice = QStringLiteral("nessuna garanzia.");
    id.site = QUrl(QStringLiteral("https://www.example.org/spesario"));
    id.mail = QUrl(QStringLiteral("mailto:posta@example.org"));
    return id;
}

TEST(Dialog3, showsTheProgramAndOpensItsLinks) {
    std::vector<QUrl> opened;
    // The callback collects clicked addresses in place of opening them.
    Dialog3 about(nullptr, identity(), [&](const QUrl& url) { opened.push_back(url); });
    about.show();
    EXPECT_EQ(about.windowTitle(), "Informazioni su Spesario");
    EXPECT_EQ(about.objectName(), "Dialog3");
    EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("Label1"))->text(), "Versione 2.0.1");
    EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("Label2"))->text(),
              ProgramIdentity::kLegalPrefix + "nessuna garanzia.");
    // The mail link shows the address without its mailto: scheme.
    EXPECT_EQ(about.mailLink()->text(), "posta@example.org");

    QTest::mouseMove(about.siteLink());
    QTest::mouseClick(about.siteLink(), Qt::LeftButton);
    QTest::mouseClick(about.mailLink(), Qt::LeftButton);
    // Both links hand over their full address, site first, in click order.
    EXPECT_EQ(opened, (std::vector<QUrl>{identity().site, identity().mail}));
    EXPECT_TRUE(about.isVisible());
    // Clicking the picture closes the window.
    QTest::mouseClick(about.findChild<QLabel*>(QStringLiteral("Picture1")), Qt::LeftButton);
    EXPECT_FALSE(about.isVisible());
}

TEST(frmSplash, closesOnAClick) {
    frmSplash splash(identity());
    splash.show();
    EXPECT_EQ(splash.findChild<QLabel*>(QStringLiteral("lblVersion"))->text(), "Versione 2.0.1");
    // A click anywhere on the splash closes it.
    QTest::mouseClick(&splash, Qt::LeftButton);
    EXPECT_FALSE(splash.isVisible());
}

// Stored addresses replace the defaults only when they pass the check for their key; each key
// falls back on its own.
TEST(MakerAddresses, settingsReplaceTheDefaultsOnlyWithCheckedAddresses) {
    QTemporaryDir dir;
    SettingsStore settings(QStringLiteral("Spesario"), dir.filePath(QStringLiteral("s.ini")));
    const MakerAddresses defaults{QUrl(QStringLiteral("https://a.example.org/")),
                                  QUrl(QStringLiteral("mailto:a@example.org"))};
    // With nothing stored, both defaults come back.
    MakerAddresses read = readMakerAddresses(settings, defaults);
    EXPECT_EQ(read.site, defaults.site);
    EXPECT_EQ(read.mail, defaults.mail);

    settings.setValue("Settings", "SitoWeb", "https://b.example.org/aggiornamenti");
    settings.setValue("Settings", "PostaElettronica", "mailto:b@example.org");
    read = readMakerAddresses(settings, defaults);
    EXPECT_EQ(read.site, QUrl("https://b.example.org/aggiornamenti"));
    EXPECT_EQ(read.mail, QUrl("mailto:b@example.org"));

    // For the site, anything but https falls back, including a valid mailto address.
    for (const char* bad : {"http://b.example.org", "file:///etc/passwd", "rm -rf /",
                            "mailto:b@example.org", "javascript:alert(1)"}) {
        settings.setValue("Settings", "SitoWeb", QString::fromLatin1(bad));
        EXPECT_EQ(readMakerAddresses(settings, defaults).site, defaults.site) << bad;
    }
    // For the mail key, an https address falls back to the default.
    settings.setValue("Settings", "PostaElettronica", "https://b.example.org");
    EXPECT_EQ(readMakerAddresses(settings, defaults).mail, defaults.mail);
}

TEST(Manual, isFoundBesideTheProgramOrInstalled) {
    QTemporaryDir dir;
    QDir root(dir.path());
    ASSERT_TRUE(root.mkpath(QStringLiteral("bin")));
    const QString bin = root.filePath(QStringLiteral("bin"));
    // With no manual anywhere, the result is empty.
    EXPECT_TRUE(findManual(QStringLiteral("spesario"), bin).isEmpty());

    // Creates the parent folders and an empty file at the given path.
    auto touch = [](const QString& path) {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    const QString installed = root.filePath(QStringLiteral("share/spesario/help/index.html"));
    touch(installed);
    // A manual installed under share is found from the bin folder and returned as a canonical
    // path.
    EXPECT_EQ(findManual(QStringLiteral("spesario"), bin),
              QFileInfo(installed).canonicalFilePath());
    // The search uses the program name given, so another name finds nothing.
    EXPECT_TRUE(findManual(QStringLiteral("quotella"), bin).isEmpty());

    const QString beside = root.filePath(QStringLiteral("bin/help/spesario/index.html"));
    touch(beside);
    // A manual beside the program wins over the installed one.
    EXPECT_EQ(findManual(QStringLiteral("spesario"), bin), QFileInfo(beside).canonicalFilePath());

    test::ScriptedWindowService ws;
    // Opening hands the manual's file URL to the service.
    openManual(ws, findManual(QStringLiteral("spesario"), bin), nullptr);
    ASSERT_EQ(ws.openedAddresses().size(), 1u);
    EXPECT_EQ(ws.openedAddresses()[0], QUrl::fromLocalFile(QFileInfo(beside).canonicalFilePath()));

    // An empty path gives a message in place of opening anything.
    openManual(ws, QString(), nullptr);
    ASSERT_EQ(ws.messages().size(), 1u);
    EXPECT_EQ(ws.messages()[0].text, "Impossibile trovare la guida in linea.");
}

} // namespace
} // namespace kit::widgets
