/*
 * Tests runCopy, which runs a copy job into a target database under a wait window and busy pointer
 * and then reports the outcome, and chooseCopyTarget, which asks for a file and turns down the
 * database already open. The fixture makes a target database with one row in Voci. Its work
 * functions add names in a single transaction, and names() reopens a file through a separate
 * connection to read back what it holds.
 */
#include "widgets/copyrunner.h"
#include "widgets/copytarget.h"

#include "db/database.h"
#include "db/tablehelpers.h"
#include "support/scriptedwindowservice.h"
#include "ui/attesa.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace kit::widgets {
namespace {

using test::ScriptedWindowService;

// The same key is used to create and to reopen each database, so names() can read what a copy
// wrote.
const db::EngineKey kKey{0x50524f56, QStringLiteral("prova"), QStringLiteral("k")};
// One text column, Nome, which is the one the helpers below read and write.
const db::TableDef kVoci{QStringLiteral("Voci"), {{QStringLiteral("Nome"), db::FieldType::Text}}};

// A target file with one row in Voci, open as a copy finds it.
class CopyRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        target = create(QStringLiteral("altro.db"));
        ASSERT_TRUE(target);
    }
    std::unique_ptr<db::Database> create(const QString& name) {
        // The callback sets up a new file: it makes the table and inserts Pane, returning the
        // first failing status. A failure leaves a null pointer and a failed expectation.
        auto made = db::Database::create(dir.filePath(name), kKey, [](db::Database& d) {
            if (Status s = d.createTable(kVoci); !s)
                return s;
            return d.execute(QStringLiteral("INSERT INTO Voci VALUES ('Pane')"));
        });
        EXPECT_TRUE(made.ok());
        return made ? std::move(made).value() : nullptr;
    }
    // Adds the names in one transaction; an empty one is refused by the table, which fails the
    // copy after the names before it were written.
    CopyWork adding(QStringList names) {
        // Names are captured by value so the work function can outlive the argument it was made
        // from.
        return [this, names](const std::function<void(int)>& progress) -> Result<int> {
            auto cursor = target->openTable(QStringLiteral("Voci"));
            if (!cursor)
                return cursor.error();
            // Returning a failed addRow status from inside the transaction makes the whole
            // transaction fail; the test expects none of its rows to remain.
            const Status s = target->transaction([&]() -> Status {
                for (const QString& name : names) {
                    if (Status added = db::addRow(*cursor.value(), {{kVoci.fields[0].name, name}});
                        !added)
                        return added;
                }
                return {};
            });
            // Progress reaches 100 even when the transaction failed, before the status is checked.
            progress(100);
            if (!s)
                return s.error();
            // The count of names added becomes the record count in the success message.
            return int(names.size());
        };
    }
    QString names(const QString& file) {
        auto opened = db::Database::open(file, kKey);
        // On failure the error text is returned in place of names, so a failed comparison shows
        // the cause.
        if (!opened)
            return QStringLiteral("not opened: ") + opened.error().message;
        return db::columnTexts(*opened.value(), kVoci.name, kVoci.fields[0].name)
            .valueOr({QStringLiteral("not read")})
            .join(QLatin1Char(','));
    }

    QTemporaryDir dir;
    ScriptedWindowService ws;
    QWidget window;
    // runCopy is given this target and is expected to have closed it by the time it returns.
    std::unique_ptr<db::Database> target;
};

TEST_F(CopyRunnerTest, SuccessIsToldOnceTheTargetHasCommittedAndClosed) {
    const QString path = target->path();
    int progressSeen = -1;
    const CopyWork work = adding({QStringLiteral("Sale"), QStringLiteral("Olio")});
    const bool done = runCopy(ws, &window, *target, {path, QStringLiteral("Copiati in:")},
                              [&](const std::function<void(int)>& progress) {
                                  // While the work runs, a wait window is a child of the window
                                  // and the busy depth is 1.
                                  auto* wait = window.findChild<ui::Attesa*>();
                                  EXPECT_NE(wait, nullptr);
                                  EXPECT_EQ(ws.busyDepth(), 1);
                                  Result<int> r = work(progress);
                                  if (wait) {
                                      EXPECT_EQ(wait->text(), ui::Attesa::kCopia);
                                      // Progress is read after the work has run, so it shows the
                                      // last value reported.
                                      progressSeen = wait->progress();
                                  }
                                  return r;
                              });
    EXPECT_TRUE(done);
    EXPECT_EQ(progressSeen, 100);
    // The wait window is gone once the copy has finished.
    EXPECT_EQ(window.findChild<ui::Attesa*>(), nullptr);
    ASSERT_EQ(ws.messages().size(), 1u);
    // The message is the given prefix, then the target path, then the number of records the work
    // returned.
    EXPECT_EQ(ws.messages()[0].text, "Copiati in:\n" + path + "\nRecord copiati: 2");
    EXPECT_EQ(ws.messages()[0].icon, ui::Icon::Information);
    // The busy pointer is already released when the success message is shown.
    EXPECT_EQ(ws.messages()[0].busyDepth, 0);
    // Closed: another connection may take the file.
    EXPECT_EQ(names(path), "Pane,Sale,Olio");
}

TEST_F(CopyRunnerTest, AFailedCopyLeavesATargetAsItWasAndRemovesANewOne) {
    const struct {
        const char* name;
        bool newTarget;
        const char* left; // the names the file holds afterwards; null when it is gone
    } cases[] = {
        {"altro.db", false, "Pane"},
        {"nuovo.db", true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ws.clearMessages();
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        // A new target is made for the new-file case; the existing case uses the fixture's
        // altro.db.
        if (c.newTarget)
            target = create(QString::fromLatin1(c.name));
        ASSERT_TRUE(target);
        const bool done =
            runCopy(ws, &window, *target, {path, QStringLiteral("Copiati in:"), c.newTarget},
                    adding({QStringLiteral("Sale"), QString()}));
        EXPECT_FALSE(done);
        ASSERT_EQ(ws.messages().size(), 1u);
        const QString told = "Impossibile copiare i record nel database:\n" + path +
                             "\nIl database non è stato modificato.\n";
        EXPECT_TRUE(ws.messages()[0].text.startsWith(told));
        // The cause of the failure follows the fixed text.
        EXPECT_GT(ws.messages()[0].text.size(), told.size()) << "and the cause";
        EXPECT_EQ(ws.messages()[0].icon, ui::Icon::Exclamation);
        if (c.left) {
            EXPECT_EQ(names(path), QString::fromLatin1(c.left));
        } else {
            // System entries are listed too, so nothing under that name escapes the check.
            const QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::System);
            EXPECT_TRUE(files.filter(QString::fromLatin1(c.name)).isEmpty())
                << files.join(' ').toStdString();
        }
        // Releases the target before the next case creates its own.
        target.reset();
    }
}

TEST(CopyTarget, TheChosenNameUnlessItIsNoneOrTheOpenFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString open = dir.filePath(QStringLiteral("conti.mdb"));
    {
        QFile f(open);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString link = dir.filePath(QStringLiteral("collegamento.mdb"));
    // The link resolves to the open file, so picking it must count as picking the open file.
    ASSERT_TRUE(QFile::link(open, link));
    const QString before = dir.filePath(QStringLiteral("prima"));

    const struct {
        CopyInto into;
        std::optional<QString> chosen;
        std::optional<QString> target; // also the new lastDialogPath
    } cases[] = {
        {CopyInto::ExistingFile, std::nullopt, std::nullopt},
        {CopyInto::ExistingFile, QString(), std::nullopt},
        {CopyInto::ExistingFile, link, std::nullopt},
        {CopyInto::ExistingFile, dir.filePath("altro"), dir.filePath("altro")},
        {CopyInto::NewFile, open, std::nullopt},
        {CopyInto::NewFile, dir.filePath("nuovo"), dir.filePath("nuovo.mdb")},
        {CopyInto::NewFile, dir.filePath("nuovo.dat"), dir.filePath("nuovo.dat")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen.value_or("(cancelled)").toStdString());
        ScriptedWindowService ws;
        FileState state;
        state.currentDatabasePath = open;
        state.lastDialogPath = before;
        ws.queueFile(c.chosen);
        ui::FileDialogOptions dialog;
        dialog.title = QStringLiteral("Copia in altro database");
        EXPECT_EQ(chooseCopyTarget(ws, state, dialog, c.into), c.target);
        // The last dialog path changes only when a target is returned.
        EXPECT_EQ(state.lastDialogPath, c.target.value_or(before));
        ASSERT_EQ(ws.fileDialogs().size(), 1u);
        EXPECT_EQ(ws.fileDialogs()[0].save, c.into == CopyInto::NewFile);
        EXPECT_EQ(ws.fileDialogs()[0].options.title, dialog.title);
        // The dialog starts where the previous dialog left off, not at the open database.
        EXPECT_EQ(ws.fileDialogs()[0].options.initialPath, before);
        // A refused choice is turned down without any message.
        EXPECT_TRUE(ws.messages().empty());
    }
}

} // namespace
} // namespace kit::widgets
