/*
 * Checks Calcola, which lists portfolio operations and totals them, on a test portfolio whose
 * tables are also written directly with SQL and then reloaded. CalcoloTest reads today's values
 * into ShareValues, runs Calcola, and renders each row as the record table would, with its cells
 * joined by '|'. KindsTest adds a fixed set of operations over three shares, one period and twelve
 * calculation kinds. It checks each kind's rows, label and totals, the period dialog, refreshes
 * after edits, the lookup from a listed row back to its operation, overflow reporting and
 * progress.
 */
#include "support/portfoliobuilder.h"
#include "support/tablecontents.h"

#include "core/numbers.h"
#include "portfolio/calc/calcolo.h"
#include "portfolio/calc/operationtablemodel.h"
#include "portfolio/calc/periodchoice.h"
#include "portfolio/calc/selezionarecord.h"
#include "portfolio/records/sharelookup.h"

namespace quotella::testing {
namespace {

using kit::test::amount;

class CalcoloTest : public PortfolioTest {
protected:
    // Today's value of a share, as the values window would store it.
    void setToday(const char* share, std::int64_t units) {
        // Values are stored as whole units times Currency::Scale; refreshAll follows so the
        // in-memory tables see the update.
        kit::test::exec(*portfolio->db,
                        QStringLiteral("UPDATE TabellaOdierno SET Valoreodier = %1 WHERE "
                                       "Azioneodier = '%2'")
                            .arg(units * kit::Currency::Scale)
                            .arg(QLatin1String(share)));
        portfolio->refreshAll();
    }
    ShareValues values() {
        // A failed read marks the test failed but still yields values over an empty lookup, so the
        // test can go on.
        auto shares = ShareLookup::read(*portfolio);
        EXPECT_TRUE(shares.ok());
        return ShareValues(shares.valueOr(ShareLookup()), portfolio->operations);
    }
    CalcResult calculate(const CalcRequest& request = {}) {
        auto result = Calcola(portfolio->operations, values(), request);
        EXPECT_TRUE(result.ok()) << result.error().message.toStdString();
        // On error the failure is recorded and an empty result returned, so later checks fail
        // plainly instead of reading a missing value.
        return result.ok() ? std::move(result).value() : CalcResult();
    }
    // The texts of the listed rows, as the record table shows them.
    QStringList shown(const CalcResult& result) {
        OperationTableModel model;
        // The model receives a copy, so the caller's result stays usable for further calls.
        model.InvertiLista(CalcResult(result), portfolio->operations);
        QStringList rows;
        for (int r = 0; r < model.rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < OperationTableModel::ColumnCount; ++c)
                cells << model.cellText(r, c);
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }
    // Operations written as they stand, then read again as at an open.
    void reload() {
        // Refreshing before loadOperations lets rows inserted by SQL behind the store be read as
        // on opening.
        portfolio->refreshAll();
        ASSERT_TRUE(loadOperations(*portfolio).ok());
    }
};

TEST_F(CalcoloTest, TodaysValuesGiveTheChangeAndTheCapital) {
    add({"Fondo", "Acquisto", "10/01/2005", "50", "1,5", "48,5", "10", "5"});
    // A unit value of 5 against today's 6 gives (6 - 5) / 5 = 20,00 per cent, and 10 quotes at 6
    // give 60,00 of capital.
    setToday("Fondo", 6);
    CalcResult result = calculate();
    EXPECT_EQ(shown(result), QStringList{"10/01/05|Fondo|Acquisto|50,00|1,50|48,50|10|5,000|"
                                         "6,000|20,00|60,00"});
    EXPECT_EQ(result.totals.capitalAccrued, amount(60));

    // The lower-case name is listed as "Fondo". Selling 4 of the 10 quotes leaves 6, so the
    // capital drops to 6 × 6 = 36.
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
    // Reloading makes the store read the row inserted by SQL as well.
    reload();

    const QStringList rows = shown(calculate());
    ASSERT_EQ(rows.size(), 5);
    // The row whose date is no date sorts before every dated one. Its amount cells are blank, and
    // its today's value, change and capital show as zeros.
    EXPECT_EQ(rows[0], "ieri|Ignota|Acquisto||||||0,000|0,00|0,00") << rows[0].toStdString();
    EXPECT_TRUE(rows[1].startsWith("01/01/99|Gamma|Acquisto|10,00|0,00|10,00|1|0,000|7,000|0,00|"))
        << "no change without a unit value: " << rows[1].toStdString();
    EXPECT_TRUE(rows[2].startsWith("02/02/04|Alfa|"));
    EXPECT_TRUE(rows[3].startsWith("15/03/05|Beta|Acquisto|10,00|0,00|10,00|2,5|"))
        << "one day keeps table order";
    EXPECT_TRUE(rows[4].startsWith("15/03/05|Beta|Acquisto|12,00|"));
}

// One lookup for the row and the capital: an operation "FONDO" of the share "Fondo" is valued in
// both, and a share whose name TabellaOdierno holds twice counts once, at its later record.
TEST_F(CalcoloTest, TheCapitalFindsTheShareIgnoringCaseAndCountsItOnce) {
    add({"Fondo", "Acquisto", "10/01/2005", "50", "0", "50", "10", "5"});
    setToday("Fondo", 6);
    kit::test::exec(*portfolio->db, "UPDATE TabellaAcquisti SET Azione = 'FONDO'");
    reload();
    CalcResult result = calculate();
    ASSERT_EQ(result.rows.size(), 1u);
    EXPECT_EQ(shown(result)[0],
              "10/01/05|FONDO|Acquisto|50,00|0,00|50,00|10|5,000|6,000|20,00|60,00");
    EXPECT_EQ(result.totals.capitalAccrued, amount(60));

    // A second record for the same share at 7 takes over: the change becomes (7 - 5) / 5 = 40 and
    // the capital 10 × 7 = 70.
    insertShare(*portfolio, "fondo", "7");
    result = calculate();
    EXPECT_TRUE(shown(result)[0].endsWith("|7,000|40,00|70,00")) << shown(result)[0].toStdString();
    EXPECT_EQ(result.totals.capitalAccrued, amount(70)) << "not 60 + 70";
}

TEST_F(CalcoloTest, AChangeIsOverTheUnitValuesHundredth) {
    struct Case {
        const char* valore;
        std::int64_t today;
        const char* change;
    };
    // The change is (today - value) over the value's hundredth: 3 to 4 gives 1 / 0,03 = 33,33. A
    // zero value, or one whose hundredth rounds to 0, gives 0,00 rather than an error.
    const Case cases[] = {
        {"5", 6, "20,00"},         {"5", 0, "-100,00"},
        {"0", 6, "0,00"},          {"0,005", 6, "0,00"}, // its hundredth rounds to 0
        {"0,0051", 1, "9.949,00"},                       // 0,9949 over 0,0001
        {"3", 4, "33,33"},
    };
    for (const Case& c : cases) {
        const std::optional<kit::Currency> valore =
            kit::parseCurrency(QString::fromLatin1(c.valore));
        ASSERT_TRUE(valore);
        EXPECT_EQ(kit::formatAmount(percentChange(*valore, amount(c.today))), c.change)
            << c.valore << " to " << c.today;
    }
}

// The small portfolio of every kind: purchases and partial sales of two shares, one of them
// written "Eni" and "eni" and known twice in TabellaOdierno, a share with no value of today,
// and operations before, inside and after a period that runs from 1999 to 2005, two of them on
// its bounds.
class KindsTest : public CalcoloTest {
protected:
    void SetUp() override {
        CalcoloTest::SetUp();
        const TypedOperation operations[] = {
            {"Eni", "Acquisto", "15/03/2005", "50", "1,5", "48,5", "10", "5"},
            {"Fondo", "Acquisto", "01/01/1999", "1.000", "10", "990", "100", "10"},
            {"eni", "Vendita", "10/06/2003", "24", "0,5", "23,5", "4", "6"},
            {"Fondo", "Acquisto", "01/02/2006", "100", "1", "99", "5", "20"},
            {"Btp", "Acquisto", "05/05/1998", "200", "2", "198", "2", "100"},
            {"Eni", "Acquisto", "31/12/2005", "12", "0", "12", "2", "6"},
            {"Fondo", "Vendita", "01/01/2005", "480", "5", "475", "40", "12"},
        };
        for (const TypedOperation& op : operations)
            insertOperation(*portfolio, op);
        // "Eni" is recorded at 5 and "ENI" later at 6, so 6 values "Eni", "eni" and "ENI" alike.
        // Btp gets no record.
        insertShare(*portfolio, "Eni", "5");
        insertShare(*portfolio, "Fondo", "12");
        insertShare(*portfolio, "ENI", "6");
        reload();
    }
    // Every kind receives the share "ENI" and the period 01/01/1999 to 31/12/2005, whether or not
    // it uses them.
    static CalcRequest request(int calcType) {
        return {calcType, QStringLiteral("ENI"), QDate(1999, 1, 1), QDate(2005, 12, 31)};
    }
};

TEST_F(KindsTest, EachKindListsItsOperationsAndFillsItsTotals) {
    struct Case {
        int calcType;
        QStringList dates; // the rows, oldest first
        const char* label;
        std::int64_t purchases; // whole units
        std::int64_t sales;
        std::int64_t capital;
    };
    const QStringList all = {"05/05/98", "01/01/99", "10/06/03", "01/01/05",
                             "15/03/05", "31/12/05", "01/02/06"};
    const QString period = QStringLiteral(" dal 01/01/1999 al 31/12/2005");
    // Purchases total 50 + 1000 + 100 + 200 + 12 = 1362 and sales 24 + 480 = 504. Kind 5 drops the
    // 1998 and 2006 purchases, leaving 1062, with both bounds included. Its capital is Fondo's 60
    // quotes at 12 plus Eni's 10 + 2 - 4 = 8 quotes at 6: 720 + 48 = 768.
    const Case cases[] = {
        // 1200 - 24 - 480 + 60 + 12 + 60: the Btp has no value, "eni" sells at "ENI"'s 6.
        {1, all, "Generale", 1362, 504, 828},
        {2,
         {"05/05/98", "01/01/99", "15/03/05", "31/12/05", "01/02/06"},
         "Acquisto",
         1362,
         0,
         1362},
        {3, {"10/06/03", "01/01/05"}, "Vendita", 0, 504, 504},
        {4, {"10/06/03", "15/03/05", "31/12/05"}, " Azione - ENI", 62, 24, 48},
        {5,
         {"01/01/99", "10/06/03", "01/01/05", "15/03/05", "31/12/05"},
         " Generale",
         1062,
         504,
         768},
        {6, {"10/06/03", "15/03/05", "31/12/05"}, " Azione", 62, 24, 48},
        {7, {"01/01/99", "15/03/05", "31/12/05"}, " Acquisto", 1062, 0, 1062},
        {8, {"10/06/03", "01/01/05"}, " Vendita", 0, 504, 504},
        {9, {"15/03/05", "31/12/05"}, "Acquisto azione", 62, 0, 62},
        {10, {"10/06/03"}, "Vendita azione", 0, 24, 24},
        {11, {"15/03/05", "31/12/05"}, " Acquisto azione", 62, 0, 62},
        {12, {"10/06/03"}, " Vendita azione", 0, 24, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.calcType);
        const CalcRequest r = request(c.calcType);
        const CalcResult result = calculate(r);
        QStringList dates;
        for (const QString& row : shown(result))
            dates << row.section(QLatin1Char('|'), 0, 0);
        EXPECT_EQ(dates, c.dates);
        const KindRules& rules = kindRules(c.calcType);
        QString label = QString::fromLatin1(c.label);
        // Period kinds add the dates to their label with four-digit years.
        if (rules.byPeriod)
            label += period;
        EXPECT_EQ(calcLabelOf(c.calcType, r.share, r.from, r.to), label);
        EXPECT_EQ(result.totals.totalPurchaseGross, amount(c.purchases));
        EXPECT_EQ(result.totals.totalSaleGross, amount(c.sales));
        EXPECT_EQ(result.totals.capitalAccrued, amount(c.capital));
        EXPECT_EQ(rules.showsPurchases,
                  c.calcType != 3 && c.calcType != 8 && c.calcType != 10 && c.calcType != 12);
        EXPECT_EQ(rules.showsSales,
                  !(c.calcType == 2 || c.calcType == 7 || c.calcType == 9 || c.calcType == 11));
        EXPECT_EQ(rules.showsCapital, c.calcType == 1 || (c.calcType >= 4 && c.calcType <= 6));
        // Only the share kinds fill the quotes, nets and fees of both sides.
        const bool all8 = c.calcType == 4 || c.calcType == 6;
        EXPECT_EQ(result.totals.totalPurchaseQuotes, all8 ? amount(12) : amount(0));
        EXPECT_EQ(result.totals.totalSaleNet, all8 ? amount(23, 50) : amount(0));
        // Only kind 1 totals the purchase fees, 1,5 + 10 + 1 + 2 + 0 = 14,50; kinds 1 and 5 both
        // total the sale fees, 0,5 + 5 = 5,50.
        EXPECT_EQ(result.totals.totalSaleFees, all8                                 ? amount(0, 50)
                                               : c.calcType == 1 || c.calcType == 5 ? amount(5, 50)
                                                                                    : amount(0));
        EXPECT_EQ(result.totals.totalPurchaseFees, all8              ? amount(1, 50)
                                                   : c.calcType == 1 ? amount(14, 50)
                                                                     : amount(0));
    }
}

TEST_F(KindsTest, TheWindowAfterwardsAndThePeriodOptions) {
    const InfoWindow windows[] = {InfoWindow::General, InfoWindow::None,    InfoWindow::None,
                                  InfoWindow::Share,   InfoWindow::General, InfoWindow::Share,
                                  InfoWindow::None,    InfoWindow::None,    InfoWindow::None,
                                  InfoWindow::None,    InfoWindow::None,    InfoWindow::None};
    // Only kinds 1 and 5 open the general window, and only 4 and 6 the share window. Period
    // options 1 to 6 map to kinds 5, 6, 7, 8, 11 and 12.
    for (int t = 1; t <= 12; ++t)
        EXPECT_EQ(kindRules(t).window, windows[t - 1]) << t;
    const int kinds[] = {5, 6, 7, 8, 11, 12};
    for (int option = 1; option <= 6; ++option)
        EXPECT_EQ(kindOfPeriodOption(option), kinds[option - 1]);
    // A leading space is added only when the label lacks one.
    EXPECT_EQ(shownLabel("Generale"), " Generale");
    EXPECT_EQ(shownLabel(" Azione - Eni"), " Azione - Eni");
}

// The period dialog lists the four-digit years of the operations, 2031 after 2005.
TEST_F(KindsTest, ThePeriodDialogListsTheYearsOfTheOperations) {
    // The 2031 year sorts after 2006 by number, and the operation dated "ieri" adds no year.
    insertOperation(*portfolio, {"Eni", "Acquisto", "01/03/2031", "1", "0", "1", "1", "1"});
    insertOperation(*portfolio, {"Eni", "Acquisto", "ieri", "1", "0", "1", "1", "1"});
    reload();
    QStringList labels;
    for (const kit::ListedPeriod& p : operationYears(portfolio->operations))
        labels << p.label;
    EXPECT_EQ(labels, (QStringList{"anno 1998", "anno 1999", "anno 2003", "anno 2005", "anno 2006",
                                   "anno 2031"}));
    const kit::ListedPeriod last = operationYears(portfolio->operations).back();
    EXPECT_EQ(last.start, QDate(2031, 1, 1));
    EXPECT_EQ(last.end, QDate(2031, 12, 31));

    // A start written with a two-digit year is accepted; an empty start or 31 February is refused
    // with the same text and title.
    EXPECT_FALSE(periodRefusal("01/01/05", "31/12/2005").has_value());
    for (const auto& [from, to] :
         {std::pair{"", "31/12/2005"}, std::pair{"01/01/2005", "31/02/2005"}}) {
        const auto refused = periodRefusal(from, to);
        ASSERT_TRUE(refused.has_value()) << from << " " << to;
        EXPECT_EQ(refused->text, "La data non è stata inserita correttamente.");
        EXPECT_EQ(refused->title, "Intervallo non valido");
    }
}

TEST_F(KindsTest, AShareThatNoOperationHasListsNothing) {
    // No operation has this share, so the result has no rows and its totals equal a default
    // CalcTotals.
    CalcRequest r = request(4);
    r.share = QStringLiteral("Ignota");
    const CalcResult result = calculate(r);
    EXPECT_TRUE(result.rows.empty());
    EXPECT_EQ(result.totals, CalcTotals());
}

// After an edit the rows and totals are brought up to date without a new scan, and they are
// what a new calculation lists.
TEST_F(KindsTest, ARefreshListsWhatANewCalculationWould) {
    // The edits run in turn on one portfolio, so each meets what the earlier ones left; the listed
    // result is recalculated before every edit.
    const std::function<void()> edits[] = {
        [&] {
            add({"Eni", "Acquisto", "01/06/2004", "30", "1", "29", "5", "6"});
        },
        [&] {
            add({"Nuova", "Vendita", "01/06/2004", "30", "1", "29", "5", "6"});
        },
        [&] {
            auto op = normaliseOperation({"Eni", "Vendita", "02/01/2000", "9", "0", "9", "1", "6"},
                                         *portfolio, kToday, EditKind::Changing);
            ASSERT_TRUE(op.ok());
            ASSERT_TRUE(Modifica(*portfolio, rowIdAt(portfolio->operations, 0), *op).ok());
        },
        [&] { ASSERT_TRUE(deleteOperation(*portfolio, rowIdAt(portfolio->operations, 2)).ok()); },
        // Many writes at once are merged in one pass instead of moved in place.
        [&] {
            for (int i = 0; i < 12; ++i) {
                const QString day =
                    QStringLiteral("%1/03/2005").arg(i + 1, 2, 10, QLatin1Char('0'));
                const QByteArray data = day.toLatin1();
                add({"Eni", i % 2 ? "Vendita" : "Acquisto", data.constData(), "3", "0", "3", "1",
                     "6"});
                // Each round adds one operation and deletes the second row, so twelve additions
                // and twelve deletions are pending before the refresh.
                ASSERT_TRUE(deleteOperation(*portfolio, rowIdAt(portfolio->operations, 1)).ok());
            }
        },
    };
    for (int calcType : {1, 3, 4, 5, 11}) {
        for (const auto& edit : edits) {
            SCOPED_TRACE(calcType);
            CalcResult listed = calculate(request(calcType));
            edit();
            const ShareValues now = values();
            // A plan is expected only when today's values still equal those the result was
            // computed with; applying it must give exactly the rows and totals of a new
            // calculation.
            std::optional<ResultUpdate> update = planRefresh(portfolio->operations, now, listed);
            if (now == listed.values) {
                ASSERT_TRUE(update.has_value());
                applyRefresh(portfolio->operations, listed, std::move(*update));
                const CalcResult fresh = calculate(request(calcType));
                EXPECT_EQ(shown(listed), shown(fresh));
                EXPECT_EQ(listed.totals, fresh.totals);
            } else {
                EXPECT_FALSE(update.has_value()) << "a value of today changed";
            }
        }
    }
}

TEST_F(KindsTest, ARefreshGivesWayToANewCalculationWhenTodaysValuesChange) {
    const CalcResult listed = calculate(request(1));
    // Changing Fondo's value alone makes planning fail, while planning against the old values
    // still succeeds on the same result.
    kit::test::exec(*portfolio->db, "UPDATE TabellaOdierno SET Valoreodier = 90000 "
                                    "WHERE Azioneodier = 'Fondo'");
    portfolio->refreshAll();
    EXPECT_FALSE(planRefresh(portfolio->operations, values(), listed).has_value());
    EXPECT_TRUE(planRefresh(portfolio->operations, listed.values, listed).has_value());
}

TEST_F(CalcoloTest, AClickedRowFindsItsOperationUntilItChanges) {
    // A row is matched by its listed content: once the second operation is changed to 4 quotes its
    // row finds nothing, and once the first is deleted, neither does the first row.
    add({"Fondo", "Acquisto", "10/01/2005", "50", "0", "50", "10,1234", "5,0001"});
    const std::int64_t second = add({"Fondo", "Acquisto", "10/01/2005", "50", "0", "50", "3", "5"});
    const CalcResult result = calculate();
    ASSERT_EQ(result.rows.size(), 2u);
    const OperationStore& ops = portfolio->operations;
    EXPECT_EQ(findOperationForRow(ops, result.rows[0]), rowIdAt(ops, 0));
    EXPECT_EQ(findOperationForRow(ops, result.rows[1]), second);

    auto changed =
        normaliseOperation({"Fondo", "Acquisto", "10/01/2005", "50", "0", "50", "4", "5"},
                           *portfolio, kToday, EditKind::Changing);
    ASSERT_TRUE(changed.ok());
    ASSERT_TRUE(Modifica(*portfolio, second, *changed).ok());
    EXPECT_FALSE(findOperationForRow(ops, result.rows[1]).has_value());
    ASSERT_TRUE(deleteOperation(*portfolio, rowIdAt(ops, 0)).ok());
    EXPECT_FALSE(findOperationForRow(ops, result.rows[0]).has_value());
}

TEST_F(CalcoloTest, AClickedRowTakesTheFirstOfEqualOperations) {
    const std::int64_t first = add({"Fondo", "Acquisto", "10/01/2005", "50", "0", "50", "3", "5"});
    add({"Fondo", "Acquisto", "10/01/2005", "50", "0", "50", "3", "5"});
    // Amounts that differ beyond what the list shows are the same row.
    kit::test::exec(*portfolio->db, "INSERT INTO TabellaAcquisti VALUES ('Fondo', 'Acquisto', "
                                    "'ieri', 500001, 0, 500000, 30000, 50000)");
    kit::test::exec(*portfolio->db, "INSERT INTO TabellaAcquisti VALUES ('Fondo', 'Acquisto', "
                                    "'ieri', 500000, 0, 500000, 30000, 50000)");
    reload();
    const CalcResult result = calculate();
    ASSERT_EQ(result.rows.size(), 4u);
    const OperationStore& ops = portfolio->operations;
    // Both undated rows show the same amounts, so the second row resolves to the first row's
    // operation, and so does the second of the two equal dated rows.
    EXPECT_EQ(findOperationForRow(ops, result.rows[1]), ops.rowId(result.rows[0]))
        << "the first undated one, whose gross amount shows as 50,00 as well";
    EXPECT_EQ(findOperationForRow(ops, result.rows[3]), first);
}

TEST_F(CalcoloTest, TheRecordTableHasItsElevenColumns) {
    OperationTableModel model;
    QStringList titles;
    for (int c = 0; c < model.columnCount(); ++c)
        titles << model.headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titles, (QStringList{"Data", "Azione", "Operazione", "Inv. lordo", "Spese",
                                   "Inv. netto", "N° quote", "Valore quota", "Valore odierno",
                                   "Diff. %", "Cap.maturato"}));
    // The text column is left aligned and the amount column right aligned.
    EXPECT_EQ(model.headerData(2, Qt::Horizontal, Qt::TextAlignmentRole).toInt() & Qt::AlignLeft,
              Qt::AlignLeft);
    EXPECT_EQ(model.headerData(3, Qt::Horizontal, Qt::TextAlignmentRole).toInt() & Qt::AlignRight,
              Qt::AlignRight);
}

TEST_F(CalcoloTest, TotalsBeyondTheRangeOfAnAmountAreReportedNotWrapped) {
    // One purchase this large still totals within range; a second pushes the purchase total past
    // it. Kinds 1, 2 and 9 all total purchases, and kind 9 finds "Fondo" under "fondo".
    add({"Fondo", "Acquisto", "10/01/2005", "600000000000000", "0", "600000000000000", "1", "1"});
    ASSERT_TRUE(Calcola(portfolio->operations, {}, {}).ok());
    add({"Fondo", "Acquisto", "11/01/2005", "600000000000000", "0", "600000000000000", "1", "1"});
    for (int calcType : {1, 2, 9}) {
        const auto result =
            Calcola(portfolio->operations, {}, {calcType, QStringLiteral("fondo"), {}, {}});
        ASSERT_FALSE(result.ok()) << calcType;
        EXPECT_EQ(result.error().message, "Totale fuori dai limiti");
    }
}

// The progress follows the rows scanned: it rises to 100 and never past it.
TEST_F(KindsTest, TheProgressFollowsTheRowsScanned) {
    // 300 extra operations, written in one transaction, give enough rows for the progress to rise
    // in many steps.
    ASSERT_TRUE(portfolio->db
                    ->transaction([&] {
                        for (int i = 0; i < 300; ++i)
                            insertOperation(*portfolio, {"Eni", "Acquisto", "01/06/2004", "1", "0",
                                                         "1", "1", "1"});
                        return kit::Status();
                    })
                    .ok());
    reload();
    for (int calcType : {1, 5}) {
        std::vector<int> shown;
        // The callback receives each percentage as the scan moves through the rows.
        ASSERT_TRUE(Calcola(portfolio->operations, values(), request(calcType), [&](int percent) {
                        shown.push_back(percent);
                    }).ok());
        ASSERT_FALSE(shown.empty());
        EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << calcType;
        EXPECT_EQ(std::adjacent_find(shown.begin(), shown.end()), shown.end()) << "each once";
        EXPECT_EQ(shown.back(), 100) << calcType;
        EXPECT_GE(shown.size(), 50u) << "steps of the rows, not one jump";
    }
}

TEST(Calcola, AStoreThatWasNeverReadIsNotListedAsEmpty) {
    const OperationStore unread;
    // A store that was never loaded fails the calculation rather than listing nothing.
    EXPECT_FALSE(Calcola(unread, {}, {}).ok());
}

} // namespace
} // namespace quotella::testing
