/*
 * Starts the frame through the program's start-up path with a file argument, as a launch for a
 * file would, instead of the fixture's plain start. The tests check that a named ledger takes the
 * place of the remembered last file in the frame's state, the settings and the recent list. A file
 * that cannot be opened as a ledger is refused with one two-line message and left byte for byte as
 * it was. The frame also carries the program's icon.
 */
#include "framefixture.h"

#include "startup.h"

#include "ui/singleinstance.h"
#include "widgets/program.h"

#include <QFileInfo>

namespace spesario::test {
namespace {

// The program started with a file on its command line, as the desktop starts it for a double
// click on a ledger.
class CommandLineTest : public FrameTest {
protected:
    // The guard needs a valid runtime folder and lives only for the start-up call; the widget
    // returned is checked to be an MDIForm1 before the fixture takes ownership of it.
    void startWith(const QString& file) {
        ASSERT_TRUE(runtime.isValid());
        kit::ui::SingleInstanceGuard guard(QStringLiteral("spesario"), runtime.path());
        std::unique_ptr<QWidget> made =
            kit::widgets::startProgram(programInfo(), ws, *settings, guard, makeFrame, file);
        ASSERT_NE(qobject_cast<MDIForm1*>(made.get()), nullptr);
        frame.reset(static_cast<MDIForm1*>(made.release()));
    }
    QTemporaryDir runtime;
};

TEST_F(CommandLineTest, OpensTheNamedLedgerInPlaceOfTheLastOne) {
    const QString last = makeLedger("ultimo.mdb");
    const QString named =
        makeLedger("nominato.mdb", {{"15/08/2005", "Casa", "Luce", "x", "0", "50"}});
    // The settings ask to reopen the last file, so the test shows the named file wins.
    settings->setValue("Settings", "apriFile", "True");
    settings->setValue("Settings", "nomeFile", last);
    ASSERT_NO_FATAL_FAILURE(startWith(named));
    EXPECT_TRUE(ws.messages().empty());
    EXPECT_TRUE(frame->state().databaseOpen);
    EXPECT_EQ(frame->state().currentDatabasePath, named);
    EXPECT_EQ(frame->state().lastDialogPath, named);
    EXPECT_EQ(panel2(7), "1");
    EXPECT_EQ(settings->value("SettingKey", "RecentFile1"), named);
    // The last file was never opened, so it did not reach the recent list.
    EXPECT_TRUE(settings->value("SettingKey", "RecentFile2").isEmpty())
        << "the last file stayed shut";
    frame->close();
    // Closing the frame stores the named file as the one to reopen next time.
    EXPECT_EQ(settings->value("Settings", "nomeFile"), named);
}

TEST_F(CommandLineTest, RefusesWhatIsNotALedgerAsOpenDoes) {
    const QString text = path("note.mdb");
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("non sono un database\n");
    }
    const QString portfolio = path("portafoglio.mdb");
    {
        // A database created with a different engine key, which the ledger must refuse.
        kit::db::EngineKey other{0x51554f54, "quotella", "altra chiave"};
        ASSERT_TRUE(kit::db::Database::create(portfolio, other).ok());
    }
    const QString missing = path("mancante.mdb");
    // Three kinds of refusal: plain text, a database with another key, and a path that does not
    // exist.
    for (const QString& file : {text, portfolio, missing}) {
        SCOPED_TRACE(file.toStdString());
        const QByteArray before = bytesOf(file);
        ws.clearMessages();
        ASSERT_NO_FATAL_FAILURE(startWith(file));
        ASSERT_EQ(ws.messages().size(), 1u);
        const QStringList lines = ws.messages()[0].text.split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 2) << "the refusal and its cause";
        EXPECT_EQ(lines[0], "Impossibile utilizzare " + file + " con Spesario.");
        EXPECT_EQ(ws.messages()[0].icon, kit::ui::Icon::Exclamation);
        EXPECT_FALSE(frame->state().databaseOpen);
        EXPECT_EQ(panel2(1), "Nessun database aperto");
        // Equal bytes show refusing writes nothing; for the missing file both reads are empty.
        EXPECT_EQ(bytesOf(file), before);
        frame->close();
        frame.reset();
    }
    // Refusing the missing file did not create it, and no refused file reached the recent list.
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_TRUE(settings->value("SettingKey", "RecentFile1").isEmpty());
}

TEST_F(CommandLineTest, WindowsShowTheProgramsOwnIcon) {
    const QIcon icon = kit::widgets::programIcon(QStringLiteral("spesario"));
    ASSERT_FALSE(icon.pixmap(48, 48).isNull()) << "the icon compiled in, drawn by Qt's SVG engine";
    // Starting with no file still builds the frame that must carry the icon.
    ASSERT_NO_FATAL_FAILURE(startWith({}));
    EXPECT_EQ(frame->windowIcon().pixmap(48, 48).toImage(), icon.pixmap(48, 48).toImage());
}

} // namespace
} // namespace spesario::test
