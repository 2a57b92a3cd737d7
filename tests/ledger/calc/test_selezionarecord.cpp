#include "calc/selezionarecord.h"

#include "ledgerfixture.h"

#include "records/records.h"

#include <gtest/gtest.h>

namespace spesario {
namespace {

using kit::Currency;
using test::amount;

class SelezionaRecord : public test::LedgerTest {
protected:
    // The listed row of the record with the given description.
    CalcRow listed(const QString& descrizione) {
        auto r = CalcoloNormale(*m_ledger->db, CalcState());
        EXPECT_TRUE(r.ok());
        for (const CalcRow& row : r->rows) {
            if (row.descrizione == descrizione)
                return row;
        }
        ADD_FAILURE() << "no row " << descrizione.toStdString();
        return {};
    }
    std::optional<std::int64_t> find(const CalcRow& row) {
        auto found = findRecordForRow(*m_ledger, row);
        EXPECT_TRUE(found.ok()) << found.error().message.toStdString();
        return found.ok() ? *found : std::nullopt;
    }
};

TEST_F(SelezionaRecord, IdenticalRecordsSelectTheFirst) {
    add({"01/08/2005", "Casa", "Luce", "altro", amount(0), amount(5)});
    const auto first = add({"15/08/2005", "Casa", "Luce", "bolletta", amount(0), amount(50)});
    add({"16/08/2005", "Casa", "Luce", "altro", amount(0), amount(5)});
    const auto second = add({"15/08/2005", "Casa", "Luce", "bolletta", amount(0), amount(50)});
    auto r = CalcoloNormale(*m_ledger->db, CalcState());
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(r->rows.size(), 4u);
    EXPECT_EQ(r->rows[2].rowId, second);
    EXPECT_EQ(find(r->rows[2]), first);
    EXPECT_EQ(find(r->rows[1]), first);
    auto position = recordPosition(*m_ledger, first);
    ASSERT_TRUE(position.ok());
    EXPECT_EQ(*position, 2);
}

TEST_F(SelezionaRecord, MatchesAsTheRowShowsTheRecord) {
    add({"15/08/2005", "Casa", "Luce", "a", amount(0), amount(10)});
    const auto shortDate = add({"15/08/05", "Casa", "Luce", "b", amount(0), amount(10)});
    const auto rounded =
        add({"20/08/2005", "Casa", "Gas", "c", Currency::fromRaw(100040), std::nullopt});
    const auto unreadable = add({"prima o poi", "Casa", "Gas", "d", amount(1), amount(0)});
    const auto nullDate = add({std::nullopt, std::nullopt, "Gas", "e", amount(1), amount(0)});
    EXPECT_EQ(find(listed(QStringLiteral("b"))), shortDate);
    EXPECT_EQ(find(listed(QStringLiteral("d"))), unreadable);
    EXPECT_EQ(find(listed(QStringLiteral("e"))), nullDate);

    CalcRow row = listed(QStringLiteral("c"));
    EXPECT_EQ(find(row), rounded);
    row.entrate = amount(10);
    EXPECT_EQ(find(row), rounded) << "10,004 shows as 10,00";
    row.entrate = amount(10, 1);
    EXPECT_EQ(find(row), std::nullopt);
    row = listed(QStringLiteral("c"));
    row.uscite = Currency();
    EXPECT_EQ(find(row), std::nullopt) << "a Null amount is not 0,00";
    row = listed(QStringLiteral("c"));
    row.articolo = QStringLiteral("gas");
    EXPECT_EQ(find(row), std::nullopt) << "names match exactly";
}

TEST_F(SelezionaRecord, ChangedOrDeletedRecordIsNotFound) {
    const auto id = add({"15/08/2005", "Casa", "Luce", "a", amount(0), amount(10)});
    add({"15/08/2005", "Casa", "Luce", "b", amount(0), amount(10)});
    const CalcRow row = listed(QStringLiteral("a"));
    EXPECT_EQ(find(row), id);
    remove(id);
    EXPECT_EQ(find(row), std::nullopt);
}

TEST(RecordMatchesRow, DatesCompareAsDates) {
    CalcRow row;
    row.date = QDate(2005, 8, 15);
    row.dataText = QStringLiteral("15/08/2005");
    const auto matches = [&](const char* data) {
        return recordMatchesRow(QString::fromUtf8(data), {}, {}, {}, std::nullopt, std::nullopt,
                                row);
    };
    EXPECT_TRUE(matches("15/08/2005"));
    EXPECT_TRUE(matches("15/08/05"));
    EXPECT_TRUE(matches("15/8/2005"));
    EXPECT_FALSE(matches("15/08/1905"));
    EXPECT_FALSE(matches(""));
    row.date = QDate();
    row.dataText = QStringLiteral("boh");
    EXPECT_TRUE(matches("boh"));
    EXPECT_FALSE(matches("Boh"));
}

} // namespace
} // namespace spesario
