/*
 * Checks the application-level helpers and the start-up sequence. setUpApplication sets the
 * application name and derives the desktop file name from the second field. commandLinePath picks
 * the file to open from the arguments. startProgram shows the splash while the frame factory runs
 * and removes it once the frame exists. When the SingleInstanceGuard finds another copy running,
 * startProgram shows one information message, skips the factory and returns null. A dialog shown
 * during loading is expected to close the splash before it appears.
 */
#include "widgets/program.h"

#include "settings/settingsstore.h"
#include "support/scriptedwindowservice.h"
#include "ui/singleinstance.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPointer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using kit::widgets::ProgramInfo;

TEST(Program, WindowTitlesGetNoSuffixFromTheApplication) {
    kit::widgets::setUpApplication(*qApp, {QStringLiteral("Spesario"), QStringLiteral("spesario")});
    EXPECT_EQ(QGuiApplication::applicationName(), QStringLiteral("Spesario"));
    EXPECT_EQ(QGuiApplication::desktopFileName(),
              QStringLiteral("org.example.contabilita.spesario"));
    // Qt adds a display name to every window title once one is set; one that is not set
    // follows the application's name.
    QGuiApplication::setApplicationName(QStringLiteral("altro"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("altro"));
    // Restores the name so later tests see the one setUpApplication gave.
    QGuiApplication::setApplicationName(QStringLiteral("Spesario"));
}

TEST(Program, TheFileOnTheCommandLineIsTheFirstArgumentMadeAbsolute) {
    const struct {
        QStringList arguments;
        QString path;
    } cases[] = {
        {{"spesario"}, {}},
        {{"spesario", ""}, {}},
        {{"spesario", "/dati/casa 2024.mdb"}, "/dati/casa 2024.mdb"},
        {{"spesario", "/dati/a.mdb", "/dati/b.mdb"}, "/dati/a.mdb"},
        {{"spesario", "conti/casa.mdb"}, QDir::current().absoluteFilePath("conti/casa.mdb")},
    };
    // Only the first argument after the program name counts, and an empty one gives an empty path.
    // For example, "conti/casa.mdb" becomes the current directory joined with that relative path.
    for (const auto& c : cases)
        EXPECT_EQ(kit::widgets::commandLinePath(c.arguments), c.path)
            << c.arguments.join(' ').toStdString();
}

TEST(Program, ASecondCopyIsToldAndMakesNoFrame) {
    QTemporaryDir dir;
    kit::SettingsStore settings(QStringLiteral("Prova"), dir.filePath(QStringLiteral("p.ini")));
    kit::test::ScriptedWindowService ws(QStringLiteral("Prova"));
    // QPointer becomes null when the splash widget is deleted, which lets the test see that it was
    // destroyed.
    QPointer<QWidget> splash;
    bool splashShownWhileMaking = false;
    ProgramInfo info{QStringLiteral("Prova"), QStringLiteral("prova"), [&] {
                         auto w = std::make_unique<QWidget>();
                         splash = w.get();
                         return w;
                     }};
    int made = 0;
    // Counts the calls and records whether the splash was visible while the frame was being made.
    const kit::widgets::FrameFactory factory = [&](kit::ui::WindowService&, kit::SettingsStore&,
                                                   const QString&) {
        ++made;
        splashShownWhileMaking = splash && splash->isVisible();
        return std::make_unique<QWidget>();
    };

    kit::ui::SingleInstanceGuard first(QStringLiteral("prova"), dir.path());
    auto frame = kit::widgets::startProgram(info, ws, settings, first, factory);
    ASSERT_TRUE(frame);
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(splashShownWhileMaking);
    EXPECT_TRUE(splash.isNull()) << "the splash goes once the frame is loaded";
    EXPECT_TRUE(ws.messages().empty());

    // Same key and directory as the first guard, so this one finds a copy already running.
    kit::ui::SingleInstanceGuard second(QStringLiteral("prova"), dir.path());
    EXPECT_EQ(kit::widgets::startProgram(info, ws, settings, second, factory), nullptr);
    // The factory was not called again for the second copy.
    EXPECT_EQ(made, 1);
    ASSERT_EQ(ws.messages().size(), 1u);
    EXPECT_EQ(ws.messages()[0].text, QStringLiteral("Prova è gia in funzione."));
    EXPECT_EQ(ws.messages()[0].icon, kit::ui::Icon::Information);
}

TEST(Program, ADialogShownWhileLoadingClosesTheSplashFirst) {
    QTemporaryDir dir;
    kit::SettingsStore settings(QStringLiteral("Prova"), dir.filePath(QStringLiteral("p.ini")));
    kit::test::ScriptedWindowService ws(QStringLiteral("Prova"));
    QPointer<QWidget> splash;
    ProgramInfo info{QStringLiteral("Prova"), QStringLiteral("prova"), [&] {
                         auto w = std::make_unique<QWidget>();
                         splash = w.get();
                         return w;
                     }};
    // Starts true, so the check passes only if the factory ran and found the splash hidden.
    bool splashShownUnderTheDialog = true;
    const kit::widgets::FrameFactory factory = [&](kit::ui::WindowService&, kit::SettingsStore&,
                                                   const QString&) {
        // A question or the results of the first calculation, during the loading.
        QDialog dialog;
        // Showing a dialog inside the factory is what is expected to take the splash away.
        dialog.show();
        splashShownUnderTheDialog = splash && splash->isVisible();
        return std::make_unique<QWidget>();
    };
    kit::ui::SingleInstanceGuard guard(QStringLiteral("prova"), dir.path());
    ASSERT_TRUE(kit::widgets::startProgram(info, ws, settings, guard, factory));
    EXPECT_FALSE(splashShownUnderTheDialog);
}

} // namespace
