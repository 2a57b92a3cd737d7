/*
 * Tests the recent-files list kept in one settings section as RecentFile1, RecentFile2 and on.
 * SalvaFileRecente puts a path at the head and rewrites the keys, while LeggiFileRecenti reads
 * them back in key number order. Each case starts from a removed ini file, stores the given
 * entries, and opens the paths in turn. It then checks both the list and the keys read from the
 * file through a second store.
 */
#include "settings/recentfiles.h"
#include "settings/settingsstore.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

using kit::LeggiFileRecenti;
using kit::SalvaFileRecente;
using kit::SettingsStore;

const QString section = QStringLiteral("SettingKey");

class RecentFilesTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString iniPath() const { return dir.filePath(QStringLiteral("Spesario.ini")); }
};

TEST_F(RecentFilesTest, OpeningFilesInTurnKeepsTheListAsTheMenuShowsIt) {
    struct Case {
        const char* name;
        QStringList before; // RecentFile1.. as stored, "" for an empty entry
        QStringList opened;
        QStringList expected;
    };
    // The cases cover five rules. A reopened path moves to the head, at most five entries are
    // kept, and paths differing only in letter case are separate. Empty entries are closed up, and
    // an opened path not yet listed still goes first.
    const std::vector<Case> cases = {
        {"first file", {}, {"/d/a.mdb"}, {"/d/a.mdb"}},
        {"reopening moves to the head", {}, {"A", "B", "A"}, {"A", "B"}},
        {"reopening the head changes nothing", {"A", "B"}, {"A"}, {"A", "B"}},
        {"a sixth file drops the oldest",
         {"A", "B", "C", "D", "E"},
         {"F"},
         {"F", "A", "B", "C", "D"}},
        {"an entry in the middle moves up",
         {"A", "B", "C", "D", "E"},
         {"C"},
         {"C", "A", "B", "D", "E"}},
        {"letter case makes another entry",
         {},
         {"/d/Conti.mdb", "/d/conti.mdb"},
         {"/d/conti.mdb", "/d/Conti.mdb"}},
        {"empty entries are dropped", {"A", "", "B", "", "C"}, {"D"}, {"D", "A", "B", "C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the file keeps one case's keys out of the next.
        QFile::remove(iniPath());
        SettingsStore store(QStringLiteral("Spesario"), iniPath());
        for (int i = 0; i < c.before.size(); ++i)
            store.setValue(section, QStringLiteral("RecentFile%1").arg(i + 1), c.before.at(i));
        for (const QString& path : c.opened)
            EXPECT_TRUE(SalvaFileRecente(store, path));
        EXPECT_EQ(LeggiFileRecenti(store), c.expected);

        // The stored keys: RecentFile1..n, no gaps, nothing empty, read back from the file.
        SettingsStore reread(QStringLiteral("Spesario"), iniPath());
        QStringList expectedKeys;
        for (int i = 1; i <= c.expected.size(); ++i)
            expectedKeys.append(QStringLiteral("RecentFile%1").arg(i));
        // Keys run exactly from 1 to n. In the empty-entries case, five stored keys become four,
        // so RecentFile5 must be gone.
        EXPECT_EQ(reread.keys(section), expectedKeys);
        for (int i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(reread.value(section, QStringLiteral("RecentFile%1").arg(i + 1)),
                      c.expected.at(i));
    }
}

TEST_F(RecentFilesTest, NoListWhileTheFirstEntryIsEmptyOrMissing) {
    SettingsStore store(QStringLiteral("Spesario"), iniPath());
    // The list starts from RecentFile1. An empty store, a lone RecentFile2 or an empty RecentFile1
    // all give no list.
    EXPECT_TRUE(LeggiFileRecenti(store).isEmpty());
    store.setValue(section, QStringLiteral("RecentFile2"), QStringLiteral("/d/b.mdb"));
    EXPECT_TRUE(LeggiFileRecenti(store).isEmpty());
    store.setValue(section, QStringLiteral("RecentFile1"), QString());
    EXPECT_TRUE(LeggiFileRecenti(store).isEmpty());
}

TEST_F(RecentFilesTest, TheListFollowsTheKeyNumbersNotTheFileOrder) {
    {
        QFile file(iniPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The keys are written in the order 3, 1, 2. Reading by number still gives a, b, c.
        file.write("[SettingKey]\nRecentFile3=/c.mdb\nRecentFile1=/a.mdb\nRecentFile2=/b.mdb\n");
    }
    SettingsStore store(QStringLiteral("Spesario"), iniPath());
    EXPECT_EQ(LeggiFileRecenti(store),
              (QStringList{QStringLiteral("/a.mdb"), QStringLiteral("/b.mdb"),
                           QStringLiteral("/c.mdb")}));
}

TEST_F(RecentFilesTest, AnEmptyPathIsNeverWritten) {
    SettingsStore store(QStringLiteral("Spesario"), iniPath());
    EXPECT_TRUE(SalvaFileRecente(store, QStringLiteral("/d/a.mdb")));
    // An empty path returns true but writes nothing, so both the list and the keys are unchanged.
    EXPECT_TRUE(SalvaFileRecente(store, QString()));
    EXPECT_EQ(LeggiFileRecenti(store), QStringList{QStringLiteral("/d/a.mdb")});
    EXPECT_EQ(store.keys(section), QStringList{QStringLiteral("RecentFile1")});
}

} // namespace
