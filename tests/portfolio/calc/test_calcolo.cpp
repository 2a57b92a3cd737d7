#include "support/portfoliobuilder.h"
#include "support/tablecontents.h"

#include "portfolio/calc/calcolo.h"
#include "portfolio/calc/operationtablemodel.h"
#include "portfolio/calc/selezionarecord.h"

namespace quotella::testing {
namespace {

using kit::test::amount;

class CalcoloTest : public PortfolioTest {
protected:
    // Today's value of a share, as the values window would store it.
    void setToday(const char* share, std::int64_t units) {
        kit::test::exec(*portfolio->db,
                        QStringLiteral("UPDATE TabellaOdierno SET Valoreodier = %1 WHERE "
                                       "Azioneodier = '%2'")
                            .arg(units * kit::Currency::Scale)
                            .arg(QLatin1String(share)));
    }
    CalcResult calculate() {
        auto today = readTodayValues(*portfolio);
        EXPECT_TRUE(today.ok());
        auto result = CalcoloGenerale(portfolio->operations, today.valueOr({}));
        EXPECT_TRUE(result.ok());
        return result.ok() ? std::move(result).value() : CalcResult();
    }
    // The texts of the listed rows, as the record table shows them.
    QStringList shown(const CalcResult& result) {
        OperationTableModel model;
        model.setRows(std::vector<ListedRow>(result.rows));
        QStringList rows;
        for (int r = 0; r < model.rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < OperationTableModel::ColumnCount; ++c)
                cells << model.cellText(r, c);
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }
};

TEST_F(CalcoloTest, TodaysValuesGiveTheChangeAndTheCapital) {
    add({"Fondo", "Acquisto", "10/01/2005", "50", "1,5", "48,5", "10", "5"});
    setToday("Fondo", 6);
    CalcResult result = calculate();
    EXPECT_EQ(shown(result), QStringList{"10/01/05|Fondo|Acquisto|50,00|1,50|48,50|10|5,000|"
                                         "6,000|20,00|60,00"});
    EXPECT_EQ(result.totals.capitalAccrued, amount(60));

    add({"fondo", "Vendita", "20/02/2005", "24", "0,5", "23,5", "4", "6"});
    result = calculate();
    ASSERT_EQ(result.rows.size(), 2u);
    EXPECT_EQ(shown(result)[1], "20/02/05|Fondo|Vendita|24,00|0,50|23,50|4|6,000|6,000|0,00|0,00")
        << "a sale accrues nothing itself";
    EXPECT_EQ(result.totals.capitalAccrued, amount(36)) << "six quotes left at 6";
    EXPECT_EQ(result.totals.totalPurchaseGross, amount(50));
    EXPECT_EQ(result.totals.totalPurchaseFees, amount(1, 50));
    EXPECT_EQ(result.totals.totalSaleGross, amount(24));
    EXPECT_EQ(result.totals.totalSaleFees, amount(0, 50));
}

TEST_F(CalcoloTest, RowsAreListedOldestFirstAndTheirOddCasesShowPlainly) {
    add({"Beta", "Acquisto", "15/03/2005", "10", "0", "10", "2,5", "4"});
    add({"Gamma", "Acquisto", "01/01/1999", "10", "0", "10", "1", "0"});
    add({"Beta", "Acquisto", "15/03/2005", "12", "0", "12", "3", "4"});
    add({"Alfa", "Acquisto", "02/02/2004", "10", "0", "10", "1", "10"});
    setToday("Gamma", 7);
    // An operation stored around the editor: a date that is not one, Null amounts, and a share
    // with no value of today.
    kit::test::exec(*portfolio->db, "INSERT INTO TabellaAcquisti (Azione, Operazione, Data) "
                                    "VALUES ('Ignota', 'Acquisto', 'ieri')");
    portfolio->refreshAll();
    ASSERT_TRUE(loadOperations(*portfolio).ok());

    const QStringList rows = shown(calculate());
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[0], "ieri|Ignota|Acquisto||||||0,000|0,00|0,00") << rows[0].toStdString();
    EXPECT_TRUE(rows[1].startsWith("01/01/99|Gamma|Acquisto|10,00|0,00|10,00|1|0,000|7,000|0,00|"))
        << "no change without a unit value: " << rows[1].toStdString();
    EXPECT_TRUE(rows[2].startsWith("02/02/04|Alfa|"));
    EXPECT_TRUE(rows[3].startsWith("15/03/05|Beta|Acquisto|10,00|0,00|10,00|2,5|"))
        << "one day keeps table order";
    EXPECT_TRUE(rows[4].startsWith("15/03/05|Beta|Acquisto|12,00|"));
}

TEST_F(CalcoloTest, TodaysValueIgnoresCaseButTheCapitalCountsTheExactName) {
    add({"Fondo", "Acquisto", "10/01/2005", "50", "0", "50", "10", "5"});
    setToday("Fondo", 6);
    kit::test::exec(*portfolio->db, "UPDATE TabellaAcquisti SET Azione = 'FONDO'");
    portfolio->refreshAll();
    ASSERT_TRUE(loadOperations(*portfolio).ok());
    const CalcResult result = calculate();
    ASSERT_EQ(result.rows.size(), 1u);
    EXPECT_EQ(result.rows[0].todayValue, amount(6));
    EXPECT_EQ(result.rows[0].rowCapital, amount(60));
    EXPECT_EQ(result.totals.capitalAccrued, amount(0));
}

TEST_F(CalcoloTest, AClickedRowFindsItsOperationUntilItChanges) {
    add({"Fondo", "Acquisto", "10/01/2005", "50", "0", "50", "10,1234", "5,0001"});
    const std::int64_t second = add({"Fondo", "Acquisto", "10/01/2005", "50", "0", "50", "3", "5"});
    const CalcResult result = calculate();
    ASSERT_EQ(result.rows.size(), 2u);
    EXPECT_EQ(findOperationForRow(portfolio->operations, result.rows[0]),
              portfolio->operations.all()[0].rowId);
    EXPECT_EQ(findOperationForRow(portfolio->operations, result.rows[1]), second);

    auto changed =
        normaliseOperation({"Fondo", "Acquisto", "10/01/2005", "50", "0", "50", "4", "5"},
                           *portfolio, kToday, EditKind::Changing);
    ASSERT_TRUE(changed.ok());
    ASSERT_TRUE(Modifica(*portfolio, second, *changed).ok());
    EXPECT_FALSE(findOperationForRow(portfolio->operations, result.rows[1]).has_value());
    ASSERT_TRUE(deleteOperation(*portfolio, portfolio->operations.all()[0].rowId).ok());
    EXPECT_FALSE(findOperationForRow(portfolio->operations, result.rows[0]).has_value());
}

TEST_F(CalcoloTest, TheRecordTableHasItsElevenColumns) {
    OperationTableModel model;
    QStringList titles;
    for (int c = 0; c < model.columnCount(); ++c)
        titles << model.headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titles, (QStringList{"Data", "Azione", "Operazione", "Inv. lordo", "Spese",
                                   "Inv. netto", "N° quote", "Valore quota", "Valore odierno",
                                   "Diff. %", "Cap.maturato"}));
    EXPECT_EQ(model.headerData(2, Qt::Horizontal, Qt::TextAlignmentRole).toInt() & Qt::AlignLeft,
              Qt::AlignLeft);
    EXPECT_EQ(model.headerData(3, Qt::Horizontal, Qt::TextAlignmentRole).toInt() & Qt::AlignRight,
              Qt::AlignRight);
}

TEST_F(CalcoloTest, TotalsBeyondTheRangeOfAnAmountAreReportedNotWrapped) {
    add({"Fondo", "Acquisto", "10/01/2005", "600000000000000", "0", "600000000000000", "1", "1"});
    ASSERT_TRUE(CalcoloGenerale(portfolio->operations, {}).ok());
    add({"Fondo", "Acquisto", "11/01/2005", "600000000000000", "0", "600000000000000", "1", "1"});
    const auto result = CalcoloGenerale(portfolio->operations, {});
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().message, "Totale fuori dai limiti");
}

TEST(CalcoloGenerale, AStoreThatWasNeverReadIsNotListedAsEmpty) {
    const OperationStore unread;
    EXPECT_FALSE(CalcoloGenerale(unread, {}).ok());
}

} // namespace
} // namespace quotella::testing
