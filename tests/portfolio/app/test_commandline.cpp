/*
 * Starts the program through startProgram with a portfolio file named on its command line, and
 * checks that the frame opens it, records it as the first recent file and carries the program
 * icon. A ledger file is refused with the same message as the Open command, and nothing is
 * recorded. startWith makes a single-instance guard in a temporary runtime directory of its own,
 * then takes over the returned widget as the frame.
 */
#include "framefixture.h"

#include "startup.h"

#include "support/ledgerbuilder.h"
#include "ui/singleinstance.h"
#include "widgets/program.h"

namespace quotella::test {
namespace {

// The program started with a file on its command line, as the desktop starts it for a double
// click on a portfolio.
class CommandLineTest : public FrameTest {
protected:
    void startWith(const QString& file) {
        ASSERT_TRUE(runtime.isValid());
        kit::ui::SingleInstanceGuard guard(QStringLiteral("quotella"), runtime.path());
        std::unique_ptr<QWidget> made =
            kit::widgets::startProgram(programInfo(), ws, *settings, guard, makeFrame, file);
        // The type is checked before release, so frame holds the widget only if it is an MDIForm1.
        ASSERT_NE(qobject_cast<MDIForm1*>(made.get()), nullptr);
        frame.reset(static_cast<MDIForm1*>(made.release()));
    }
    QTemporaryDir runtime;
};

TEST_F(CommandLineTest, OpensTheNamedPortfolio) {
    const QString named = makePortfolio("nominato.mdb");
    ASSERT_NO_FATAL_FAILURE(startWith(named));
    EXPECT_TRUE(ws.messages().empty());
    EXPECT_TRUE(frame->state().databaseOpen);
    EXPECT_EQ(frame->state().currentDatabasePath, named);
    EXPECT_EQ(settings->value("SettingKey", "RecentFile1"), named);
    const QIcon icon = kit::widgets::programIcon(QStringLiteral("quotella"));
    ASSERT_FALSE(icon.pixmap(48, 48).isNull());
    // The frame's icon is compared as images at 48×48 with the program icon, which must itself
    // load.
    EXPECT_EQ(frame->windowIcon().pixmap(48, 48).toImage(), icon.pixmap(48, 48).toImage());
}

TEST_F(CommandLineTest, RefusesALedgerAsOpenDoes) {
    const QString ledger = path("spese.mdb");
    spesario::testing::makeLedgerFile(ledger);
    ASSERT_NO_FATAL_FAILURE(startWith(ledger));
    ASSERT_EQ(ws.messages().size(), 1u);
    EXPECT_TRUE(
        ws.messages()[0].text.startsWith("Impossibile utilizzare " + ledger + " con Quotella.\n"));
    EXPECT_EQ(ws.messages()[0].icon, kit::ui::Icon::Exclamation);
    EXPECT_FALSE(frame->state().databaseOpen);
    // A refused file is not added to the recent files.
    EXPECT_TRUE(settings->value("SettingKey", "RecentFile1").isEmpty());
}

} // namespace
} // namespace quotella::test
