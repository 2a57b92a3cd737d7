/*
 * Tests reading and saving today's unit values of shares. parseTodayValue accepts only
 * non-negative numbers. ShareLookup::read collects one record per share name, ignoring case.
 * saveTodayValue writes the share's value and date, an archive value and, when new, the year, all
 * together. The failure test uses triggers to abort part of a save and checks that no table
 * changed.
 */
#include "support/portfoliobuilder.h"
#include "support/tablecontents.h"

#include "core/numbers.h"
#include "portfolio/records/sharelookup.h"
#include "portfolio/records/todayvalues.h"

namespace quotella::testing {
namespace {

using kit::test::amount;

TEST(TodayValue, OnlyANumberFromZeroUpIsAValue) {
    // Raw values carry four decimals, so "12,5" is 125000 and "1.234,567" is 12345670. Negatives,
    // text, empty input and a number too large to hold are refused.
    const std::pair<const char*, std::optional<std::int64_t>> cases[] = {
        {"12,5", 125000},
        {"0", 0},
        {"1.234,567", 12345670},
        {"-1", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const auto& [typed, raw] : cases) {
        const kit::Result<kit::Currency> value = parseTodayValue(QString::fromLatin1(typed));
        EXPECT_EQ(value.ok(), raw.has_value()) << typed;
        if (value)
            EXPECT_EQ(value->raw(), *raw) << typed;
        else
            EXPECT_EQ(value.error().message, "Valore quota non valido.") << typed;
    }
}

class TodayValuesTest : public PortfolioTest {
protected:
    ShareLookup lookup() {
        // On a failed read the test is marked failed and an empty lookup is returned, so callers
        // still receive a lookup.
        auto shares = ShareLookup::read(*portfolio);
        EXPECT_TRUE(shares.ok());
        return shares.valueOr(ShareLookup());
    }
    // The rows of a table, fields joined by '|', amounts as plain numbers.
    QStringList rows(const QString& table) const {
        QStringList out;
        std::vector<QString> fields;
        for (const kit::db::FieldDef& f : portfolioTable(table)->fields)
            fields.push_back(f.name);
        const kit::Status s = portfolio->db->scan(table, fields, [&](const kit::db::RowView& row) {
            QStringList values;
            for (int i = 0; i < int(fields.size()); ++i) {
                const kit::db::FieldValue v = row.value(i);
                values << (v.isNull()     ? QStringLiteral("Null")
                           : v.currency() ? kit::formatPlain(*v.currency())
                                          : v.textOr());
            }
            out << values.join(QLatin1Char('|'));
            return true;
        });
        EXPECT_TRUE(s.ok());
        return out;
    }
    // Snapshot of every portfolio table, used to compare the state before and after a failed save.
    QStringList all() const { return kit::test::tableRows(*portfolio->db, portfolioTables()); }
};

TEST_F(TodayValuesTest, TheLookupHasOneRecordPerShareIgnoringCase) {
    insertShare(*portfolio, "Eni", "5", "01/01/2005");
    insertShare(*portfolio, nullptr, "1");
    insertShare(*portfolio, "Fondo", nullptr);
    insertShare(*portfolio, "ENI", "6", "02/01/2005");
    insertShare(*portfolio, "  ", "2");
    // Records with a null or blank name are skipped, and a null value counts as 0. "ENI" takes the
    // place of the first record of that name, bringing its own value and date.
    const ShareLookup shares = lookup();
    ASSERT_EQ(shares.size(), 2u) << "nameless records are no share";
    EXPECT_EQ(shares.shares()[0].name, "ENI") << "the later record of the name";
    EXPECT_EQ(shares.shares()[0].value, amount(6));
    EXPECT_EQ(shares.shares()[0].data, "02/01/2005");
    EXPECT_EQ(shares.shares()[1].name, "Fondo");
    EXPECT_EQ(shares.find("eni"), &shares.shares()[0]);
    EXPECT_EQ(shares.valueOf("eNi"), amount(6));
    EXPECT_EQ(shares.valueOf("Fondo"), amount(0)) << "known, without a value";
    EXPECT_NE(shares.find("fondo"), nullptr);
    EXPECT_EQ(shares.find("Btp"), nullptr);
}

TEST_F(TodayValuesTest, ASaveWritesTheShareTheArchiveAndTheYearTogether) {
    add({"Fondo", "Acquisto", "10/01/2004", "50", "0", "50", "10", "5"});
    ASSERT_EQ(column(tables::TabellaAnni, "LAnni"), QStringList{"04"});
    // The share registered by the add, with value 5 and date 10/01/2004.
    const ShareRecord fondo = lookup().shares().at(0);

    // Saving 6 today updates the share's row, adds an archive value dated 15/08/2005 and adds the
    // year 05.
    ASSERT_TRUE(saveTodayValue(*portfolio, fondo, amount(6), kToday).ok());
    EXPECT_EQ(rows(tables::TabellaOdierno), QStringList{"Fondo|15/08/2005|6"});
    EXPECT_EQ(rows(tables::TabellaArchivio),
              (QStringList{"Fondo|10/01/2004|5", "Fondo|15/08/2005|6"}));
    EXPECT_EQ(column(tables::TabellaAnni, "LAnni"), (QStringList{"04", "05"}))
        << "the first save of a new year adds it";

    // The same value of the same day again adds no archive value; another value does.
    ASSERT_TRUE(saveTodayValue(*portfolio, lookup().shares().at(0), amount(6), kToday).ok());
    EXPECT_EQ(rows(tables::TabellaArchivio).size(), 2);
    ASSERT_TRUE(saveTodayValue(*portfolio, lookup().shares().at(0), amount(7), kToday).ok());
    EXPECT_EQ(rows(tables::TabellaArchivio).last(), "Fondo|15/08/2005|7");
    EXPECT_EQ(rows(tables::TabellaOdierno), QStringList{"Fondo|15/08/2005|7"});
    EXPECT_EQ(column(tables::TabellaAnni, "LAnni"), (QStringList{"04", "05"}));
}

// A write that fails in the middle leaves the share, the archive and the years as they were.
TEST_F(TodayValuesTest, AFailedWriteLeavesTheThreeTablesAsTheyWere) {
    add({"Fondo", "Acquisto", "10/01/2004", "50", "0", "50", "10", "5"});
    const ShareRecord fondo = lookup().shares().at(0);
    // One trigger aborts the year insert and the other the archive insert, each partway through a
    // save.
    const char* faults[] = {
        "CREATE TRIGGER guasto BEFORE INSERT ON TabellaAnni "
        "BEGIN SELECT RAISE(ABORT, 'disco pieno'); END",
        "CREATE TRIGGER guasto BEFORE INSERT ON TabellaArchivio "
        "BEGIN SELECT RAISE(ABORT, 'disco pieno'); END",
    };
    for (const char* fault : faults) {
        const QStringList before = all();
        kit::test::exec(*portfolio->db, fault);
        const kit::Status s = saveTodayValue(*portfolio, fondo, amount(6), kToday);
        ASSERT_FALSE(s.ok()) << fault;
        EXPECT_TRUE(s.error().message.contains("disco pieno"));
        EXPECT_EQ(all(), before) << fault;
        EXPECT_EQ(portfolio->odierno->recordCount(), 1);
        kit::test::exec(*portfolio->db, "DROP TRIGGER guasto");
        // After the trigger is dropped, the portfolio's tables are refreshed from the file before
        // the next fault is tried.
        portfolio->refreshAll();
    }
}

} // namespace
} // namespace quotella::testing
