/*
 * Tests the pieces a copy between database files relies on: sameFile, which decides whether two
 * paths name one file; ProgressSteps, which turns row steps into percentage reports; TargetKeys,
 * which reads the keys already in a target table and adds rows only for missing keys; and
 * copyInOneTransaction, which runs a copy as one unit. The TargetKeys tests share a Voci table
 * seeded by TargetKeysTest::SetUp, and each reads its keys through the fixture's read helper
 * before adding. Table-driven cases run under SCOPED_TRACE so that a failure names its case.
 */
#include "dbtest.h"

#include "db/copying.h"
#include "db/tablehelpers.h"
#include "db/targetkeys.h"

#include <QDir>

namespace dbtest {
namespace {

using kit::db::KeyMatch;
using kit::db::TargetKeys;

TEST(SameFile, LinksAndRelativeFoldersNameTheSameFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("conti.mdb"));
    const QString other = dir.filePath(QStringLiteral("altro.mdb"));
    // Both files are created empty before any link is made; the QFile closes each one at the end
    // of its loop turn.
    for (const QString& p : {file, other}) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sotto")));
    ASSERT_TRUE(QFile::link(file, dir.filePath(QStringLiteral("collegamento.mdb"))));
    // cartella is a symlink to the temporary folder itself, so cartella/conti.mdb reaches
    // conti.mdb by a second path, just as collegamento.mdb does through a file link.
    ASSERT_TRUE(QFile::link(dir.path(), dir.filePath(QStringLiteral("cartella"))));

    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"conti.mdb", "conti.mdb", true},
        {"collegamento.mdb", "conti.mdb", true},
        {"cartella/conti.mdb", "conti.mdb", true},
        {"sotto/../conti.mdb", "conti.mdb", true},
        {"altro.mdb", "conti.mdb", false},
        {"collegamento.mdb", "altro.mdb", false},
        // A name that does not exist yet is only itself.
        {"nuovo.mdb", "sotto/../nuovo.mdb", true},
        {"nuovo.mdb", "conti.mdb", false},
    };
    // Both names become paths under dir, so only the links and the '..' step differ between a and
    // b.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(kit::db::sameFile(dir.filePath(QString::fromLatin1(c.a)),
                                    dir.filePath(QString::fromLatin1(c.b))),
                  c.same);
    }
}

// A step reports its whole percentage whenever it differs from the last report, and the first step
// always reports. With total 3 that gives 1*100/3 = 33, then 66, then 100; with total 0 no step
// runs, so nothing is reported, not even 100.
TEST(ProgressSteps, ReportsEachPercentageOnceAndEndsAtAHundred) {
    const struct {
        std::size_t total;
        std::vector<int> reported;
    } cases[] = {
        {3, {33, 66, 100}},
        {1, {100}},
        {0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.total);
        std::vector<int> reported;
        kit::db::ProgressSteps steps(c.total, [&](int p) { reported.push_back(p); });
        for (std::size_t i = 0; i < c.total; ++i)
            steps.step();
        EXPECT_EQ(reported, c.reported);
    }

    // Many rows: one report per percentage, not per row.
    std::vector<int> reported;
    kit::db::ProgressSteps steps(1000, [&](int p) { reported.push_back(p); });
    for (int i = 0; i < 1000; ++i)
        steps.step();
    // Step 1 of 1000 gives 1*100/1000 = 0, so 0 is reported, then each of 1 to 100 once as the
    // steps pass each tenth row: 101 reports in all.
    ASSERT_EQ(reported.size(), 101u);
    EXPECT_EQ(reported.front(), 0);
    EXPECT_EQ(reported.back(), 100);
    EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));
}

// Voci holds Pane (2,50, 3) and Sale (2, Null) when each test starts.
class TargetKeysTest : public ItemsTest {
protected:
    // Pane's raw amount of 25000 is the 2,50 of the comment above, so one unit is 10000 raw; Sale
    // gets fromInt(2), which is 20000 raw, and no Quante.
    void SetUp() override {
        ItemsTest::SetUp();
        ASSERT_TRUE(addItem(*items, "Pane", Currency::fromRaw(25000), 3).ok());
        ASSERT_TRUE(addItem(*items, "Sale", Currency::fromInt(2)).ok());
    }
    // When the read fails, the EXPECT prints the error's message; on success the TargetKeys is
    // moved out of its Result.
    TargetKeys read(const QStringList& fields, KeyMatch match) {
        kit::Result<TargetKeys> keys = TargetKeys::read(*db, *items, fields, match);
        EXPECT_TRUE(keys.ok()) << (keys ? QString() : keys.error().message).toStdString();
        return std::move(keys).value();
    }
    QString names() { return queryText(*db, "SELECT group_concat(Nome, ',') FROM Voci"); }
};

// Under IgnoringCase, PANE matches the stored Pane and OLIO matches the Olio added just before it,
// so only Olio is added (3 rows). Under Exact, PANE, Olio and OLIO are each added once and the
// repeated Olio is found (5 rows). The empty name succeeds and adds no row in either case.
TEST_F(TargetKeysTest, NamesAreAddedOnceAsTheMatchCompares) {
    const struct {
        KeyMatch match;
        const char* added;
    } cases[] = {
        {KeyMatch::IgnoringCase, "Pane,Sale,Olio"},
        {KeyMatch::Exact, "Pane,Sale,PANE,Olio,OLIO"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.match));
        // The rows added by the previous case are removed so each case starts from Pane and Sale;
        // refresh follows the delete made through the database, outside the cursor.
        ASSERT_TRUE(db->execute(QStringLiteral("DELETE FROM Voci WHERE rowid > 2")).ok());
        items->refresh();
        TargetKeys keys = read({QStringLiteral("nome")}, c.match);
        EXPECT_TRUE(keys.contains({QStringLiteral("Pane")}));
        EXPECT_EQ(keys.contains({QStringLiteral("PANE")}), c.match == KeyMatch::IgnoringCase);
        for (const char* name : {"PANE", "Olio", "OLIO", "Olio", ""})
            ASSERT_TRUE(keys.addIfMissing(QString::fromLatin1(name)).ok()) << name;
        EXPECT_EQ(names(), c.added);
        EXPECT_EQ(items->recordCount(), c.match == KeyMatch::IgnoringCase ? 3 : 5);
    }
}

// A key of several fields compares the values as the table stores them: 2 units and 2,0000 are
// the same amount.
TEST_F(TargetKeysTest, KeysOfSeveralFieldsCompareStoredValues) {
    // The integer 2 matches Sale's stored 20000 raw, while fromInt(2) does not match Pane's 25000.
    TargetKeys keys = read({QStringLiteral("Nome"), QStringLiteral("Importo")}, KeyMatch::Exact);
    EXPECT_TRUE(keys.contains({QStringLiteral("Sale"), 2}));
    EXPECT_TRUE(keys.contains({QStringLiteral("Pane"), Currency::fromRaw(25000)}));
    EXPECT_FALSE(keys.contains({QStringLiteral("Pane"), Currency::fromInt(2)}));

    // Fields may come in any order: Importo given first still forms the key (Sale, 2), which is
    // present, so false means no row was inserted.
    kit::Result<bool> same =
        keys.addIfMissing({{QStringLiteral("Importo"), 2}, {QStringLiteral("Nome"), "Sale"}});
    ASSERT_TRUE(same.ok());
    EXPECT_FALSE(*same);
    // (Sale, 3) is a new key, so the row is inserted with its non-key Quante value as well, and
    // true is returned.
    kit::Result<bool> other = keys.addIfMissing({{QStringLiteral("Nome"), "Sale"},
                                                 {QStringLiteral("Importo"), Currency::fromInt(3)},
                                                 {QStringLiteral("Quante"), 7}});
    ASSERT_TRUE(other.ok());
    EXPECT_TRUE(*other);
    EXPECT_TRUE(keys.contains({QStringLiteral("Sale"), Currency::fromInt(3)}));
    EXPECT_EQ(queryText(*db, "SELECT Quante FROM Voci WHERE Importo = 30000"), "7");

    // A row the table refuses is not counted as present.
    EXPECT_FALSE(
        keys.add({{QStringLiteral("Nome"), "Olio"}, {QStringLiteral("Quante"), 99999}}).ok());
    EXPECT_FALSE(keys.contains({QStringLiteral("Olio"), FieldValue()}));
    EXPECT_EQ(items->recordCount(), 3);

    kit::Result<TargetKeys> unknown =
        TargetKeys::read(*db, *items, {QStringLiteral("Prezzo")}, KeyMatch::Exact);
    ASSERT_FALSE(unknown.ok());
    EXPECT_EQ(unknown.error().code, Error::Code::NotFound);
}

// A file of a program as a copy sees it: its database and its memory of what the file holds.
struct CopiedFile {
    Database* db;
    // Counts each call to refreshAll, which copyInOneTransaction makes when the copy inside it
    // fails.
    int refreshed = 0;
    void refreshAll() { ++refreshed; }
};

// Each copy adds Olio, then a second name. With an empty second name the second add fails, and the
// Olio already added must be gone too (the count stays 2), with one refreshAll. A successful copy
// keeps both rows and makes no further refreshAll call.
TEST_F(TargetKeysTest, ACopyIsOneTransactionAndAFailureRefreshesTheTargetsMemory) {
    CopiedFile target{db.get()};
    const auto copy = [&](const char* second) {
        return kit::db::copyInOneTransaction(target, [&]() -> kit::Status {
            if (kit::Status s = addItem(*items, "Olio"); !s)
                return s;
            return addItem(*items, second);
        });
    };
    EXPECT_FALSE(copy("").ok()) << "an empty text is refused";
    EXPECT_EQ(target.refreshed, 1);
    EXPECT_EQ(queryText(*target.db, "SELECT count(*) FROM Voci"), "2");
    EXPECT_EQ(items->recordCount(), 2);

    ASSERT_TRUE(copy("Aceto").ok());
    EXPECT_EQ(target.refreshed, 1);
    EXPECT_EQ(queryText(*target.db, "SELECT group_concat(Nome, ',') FROM Voci"),
              "Pane,Sale,Olio,Aceto");
}

} // namespace
} // namespace dbtest
