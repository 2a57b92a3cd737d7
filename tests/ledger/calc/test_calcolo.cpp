/*
 * Tests the plain record listing and the figures it shares with the status bar. It checks
 * statusBarTexts and the percentage helpers on bare amounts, CalcolaPercentuale and
 * trovaPercentuale on a row accumulator, and calcDescription for each selection. It then checks
 * CalcoloNormale, bookedList and applyResult on records written through the LedgerTest fixture.
 * The Calcolo fixture reloads the record store for each run. It maps each result row back to its
 * fields and date through the row's slot in that store.
 */
#include "calc/calcolo.h"

#include "support/ledgerbuilder.h"

#include "core/numbers.h"

#include <gtest/gtest.h>

#include <limits>

namespace spesario {
namespace {

using kit::Currency;
using testing::amount;

// Day comes first, so calls read like the dd/mm/yyyy texts in the records.
QDate d(int day, int month, int year) {
    return QDate(year, month, day);
}

TEST(StatusBar, TotalsAndPercentages) {
    struct Case {
        Currency income, expense;
        const char *balance, *expensePercent, *restPercent;
    };
    // In the bar, an expense above the income, or any expense with no income, shows 100 % spent
    // and -100 % left. No movement at all shows 0 % for both. 100 of 300 rounds to 33,33 and
    // 66,67.
    const Case cases[] = {
        {amount(1000), amount(250), "750,00", "25,00%", "75,00%"},
        {amount(100), amount(150), "-50,00", "100,00%", "-100,00%"},
        {amount(0), amount(50), "-50,00", "100,00%", "-100,00%"},
        {amount(80), amount(0), "80,00", "0,00%", "100,00%"},
        {amount(0), amount(0), "0,00", "0,00%", "0,00%"},
        {amount(300), amount(100), "200,00", "33,33%", "66,67%"},
        {amount(100), amount(100), "0,00", "100,00%", "0,00%"},
    };
    for (const Case& c : cases) {
        const StatusTexts t = statusBarTexts(c.income, c.expense);
        const std::string at = kit::formatAmount(c.income).toStdString() + " / " +
                               kit::formatAmount(c.expense).toStdString();
        EXPECT_EQ(t.income, kit::formatAmount(c.income)) << at;
        EXPECT_EQ(t.expense, kit::formatAmount(c.expense)) << at;
        EXPECT_EQ(t.balance, QString::fromUtf8(c.balance)) << at;
        EXPECT_EQ(t.expensePercent, QString::fromUtf8(c.expensePercent)) << at;
        EXPECT_EQ(t.restPercent, QString::fromUtf8(c.restPercent)) << at;
    }
    // Thousands are grouped with a dot, and decimals follow a comma.
    EXPECT_EQ(statusBarTexts(amount(1000), amount(250)).income, QStringLiteral("1.000,00"));
}

TEST(StatusBar, RowPercentagesGoBeyondAHundred) {
    // Unlike the bar texts, row percentages keep 150 spent and -50 left for 150 out against 100
    // in.
    const Percentages over = rowPercentages(amount(100), amount(150));
    EXPECT_EQ(over.expensePercent, amount(150));
    EXPECT_EQ(over.restPercent, -amount(50));
    const Percentages none = rowPercentages(amount(0), amount(50));
    EXPECT_EQ(none.expensePercent, amount(100));
    EXPECT_EQ(none.restPercent, -amount(100));
    // An income too small to give a hundredth still gives its figure.
    const Percentages tiny = statusPercentages(Currency::fromRaw(40), Currency::fromRaw(10));
    EXPECT_EQ(tiny.expensePercent, amount(25));
    EXPECT_EQ(tiny.restPercent, amount(75));
}

TEST(RowFigures, SharesAndPercentagesOfABreakdownRow) {
    // August: 1.000,00 in, 300,00 out; September: 100,00 out; selection 1.000,00 and 400,00.
    RowAccumulator august;
    EXPECT_TRUE(CalcolaPercentuale(august, amount(1000), amount(0)));
    EXPECT_TRUE(CalcolaPercentuale(august, amount(0), amount(300)));
    // With both amounts Null the call is accepted and nothing is added.
    EXPECT_TRUE(CalcolaPercentuale(august, std::nullopt, std::nullopt));
    EXPECT_TRUE(august.rowMatched);
    EXPECT_EQ(august.rowIncome, amount(1000));
    EXPECT_EQ(august.rowExpenseShare, amount(300));
    // Against the selection's 1.000 and 400: 1.000 is 100 % of the income, 300 is 75 % of the
    // expense and 30 % of the row's own income, leaving 70 % and 700,00.
    const RowFigures a = *trovaPercentuale(august, amount(1000), amount(400));
    EXPECT_EQ(a.incomeShare, amount(100));
    EXPECT_EQ(a.expenseShare, amount(75));
    EXPECT_EQ(a.expensePercent, amount(30));
    EXPECT_EQ(a.restPercent, amount(70));
    EXPECT_EQ(a.rowRest, amount(700));

    RowAccumulator september;
    EXPECT_TRUE(CalcolaPercentuale(september, amount(0), amount(100)));
    const RowFigures s = *trovaPercentuale(september, amount(1000), amount(400));
    EXPECT_EQ(s.incomeShare, amount(0));
    EXPECT_EQ(s.expenseShare, amount(25));
    EXPECT_EQ(s.expensePercent, amount(100));
    // With no income in the row, the expense counts as 100 % and the rest as -100 %, as in the
    // bar.
    EXPECT_EQ(s.restPercent, -amount(100));
    EXPECT_EQ(s.rowRest, -amount(100));

    // A selection without any income gives income shares of 0.
    const RowFigures noIncome = *trovaPercentuale(september, amount(0), amount(100));
    EXPECT_EQ(noIncome.incomeShare, amount(0));
    EXPECT_EQ(noIncome.expenseShare, amount(100));
}

TEST(RowFigures, SumsAndRestsBeyondTheRangeAreRefused) {
    const kit::Currency most = kit::Currency::fromRaw(std::numeric_limits<std::int64_t>::max());
    RowAccumulator row;
    EXPECT_TRUE(CalcolaPercentuale(row, most, std::nullopt));
    // One more raw unit than int64 can hold is refused, and the accumulator keeps its earlier
    // total.
    EXPECT_FALSE(CalcolaPercentuale(row, amount(1), std::nullopt));
    EXPECT_EQ(row.rowIncome, most) << "the refused amount is not counted";

    // Each sum fits, their difference does not.
    RowAccumulator refunds;
    EXPECT_TRUE(CalcolaPercentuale(refunds, most, -amount(10)));
    // The rest, most − (−10), passes the int64 maximum, so the figures come back as an error.
    const kit::Result<RowFigures> figures = trovaPercentuale(refunds, most, -amount(10));
    ASSERT_FALSE(figures.ok());
    EXPECT_EQ(figures.error().message, "Totale fuori dai limiti");
}

TEST(Description, TitleOfEachSelection) {
    CalcState s;
    s.selectedCategory = QStringLiteral("Casa");
    s.selectedArticle = QStringLiteral("Luce");
    s.periodLabel = QStringLiteral("3 trimestre 05");
    s.periodStart = d(1, 7, 2005);
    s.periodEnd = d(30, 9, 2005);
    struct Case {
        int calcType;
        int periodKind;
        const char* expected;
    };
    // Odd types list without the period, and even types add it: the period label for any kind but
    // Interval, the dates for Interval. Types 1–2 title Generale, 3–4 the category, 5–6 the
    // article and 7–8 both.
    const Case cases[] = {
        {1, periodkind::Quarter, "Generale"},
        {2, periodkind::Quarter, "Generale 3 trimestre 05"},
        {2, periodkind::Interval, "Generale dal 01/07/2005 al 30/09/2005"},
        {3, periodkind::Interval, "Casa"},
        {4, periodkind::Month, "Casa 3 trimestre 05"},
        {4, periodkind::Interval, "Casa dal 01/07/2005 al 30/09/2005"},
        {5, periodkind::Year, "Luce"},
        {6, periodkind::Semester, "Luce 3 trimestre 05"},
        {6, periodkind::Interval, "Luce dal 01/07/2005 al 30/09/2005"},
        {7, periodkind::Interval, "Casa / Luce"},
        {8, periodkind::Quarter, "Casa / Luce 3 trimestre 05"},
        {8, periodkind::Interval, "Casa / Luce dal 01/07/2005 al 30/09/2005"},
    };
    for (const Case& c : cases) {
        s.calcType = c.calcType;
        s.periodKind = c.periodKind;
        EXPECT_EQ(calcDescription(s), QString::fromUtf8(c.expected)) << c.calcType;
    }
}

TEST(CalcoloNormaleOnRecords, NeedsTheRecordsRead) {
    RecordStore unread;
    auto r = CalcoloNormale(unread, CalcState());
    ASSERT_FALSE(r.ok());
    // A store that was never loaded gives NotFound rather than an empty listing.
    EXPECT_EQ(r.error().code, kit::Error::Code::NotFound);
}

class Calcolo : public testing::LedgerTest {
protected:
    CalcResult run(const CalcState& state) {
        auto r = CalcoloNormale(records(), state);
        EXPECT_TRUE(r.ok()) << r.error().message.toStdString();
        return r.ok() ? std::move(r).value() : CalcResult();
    }
    // Rows point into the store by slot, so their fields and dates are read back from the last
    // records() load.
    RecordFields fieldsOf(const CalcRow& row) const { return ledger->records.fields(row.slot); }
    QDate dateOf(const CalcRow& row) const { return ledger->records.date(row.slot); }
    QStringList descriptions(const CalcResult& r) const {
        QStringList out;
        for (const CalcRow& row : r.rows)
            out << fieldsOf(row).descrizione.value_or(QString());
        return out;
    }
    static std::vector<Currency> balances(const CalcResult& r) {
        std::vector<Currency> out;
        for (const CalcRow& row : r.rows)
            out.push_back(row.saldo);
        return out;
    }
};

TEST_F(Calcolo, EachSelectionTakesItsRecords) {
    struct Rec {
        const char *descrizione, *data, *categoria, *articolo;
    };
    const Rec recs[] = {
        {"a", "01/01/1990", "Auto", "Benzina"}, {"b", "01/01/1990", "Casa", "Gas"},
        {"c", "01/01/1990", "CASA", "Gas"},     {"d", "01/01/1990", "Casale", "Gas"},
        {"e", "01/01/1990", "Auto", "LUCE"},    {"f", "01/01/1990", "casa", "luce"},
        {"g", "01/08/2005", "Auto", "Gas"},     {"h", "31/08/2005", "Auto", "Gas"},
        {"i", "31/07/2005", "Auto", "Gas"},     {"j", "01/09/2005", "Auto", "Gas"},
        {"k", "non so", "Auto", "Gas"},         {"l", "15/08/2005", "Casa", "Gas"},
        {"m", "15/09/2005", "Casa", "Gas"},     {"n", "15/08/2005", "Auto", "Luce"},
        {"o", "15/08/2005", "Casa", "Luce"},    {"p", "15/08/2006", "Casa", "Luce"},
    };
    for (const Rec& r : recs)
        add({r.data, r.categoria, r.articolo, r.descrizione, amount(1), std::nullopt});
    CalcState s;
    s.selectedCategory = QStringLiteral("casa");
    s.selectedArticle = QStringLiteral("Luce");
    s.periodStart = d(1, 8, 2005);
    s.periodEnd = d(31, 8, 2005);
    struct Case {
        int calcType;
        const char* listed; // descriptions in listed order
    };
    // The full list puts the unreadable date k first, then 1990 in table order, then the rest by
    // date. The category casa takes Casa, CASA and casa but not Casale, and the article Luce takes
    // LUCE and luce. August includes its first and last day and also k. Types 13 and 14 list as 3
    // and 4; types 10 and 0 list nothing.
    const Case cases[] = {
        {1, "kabcdefiglnohjmp"},
        {2, "kglnoh"},
        {3, "bcflomp"},
        {4, "lo"},
        {5, "efnop"},
        {6, "no"},
        {7, "fop"},
        {8, "o"},
        {13, "bcflomp"},
        {14, "lo"},
        {10, ""},
        {0, ""},
    };
    for (const Case& c : cases) {
        s.calcType = c.calcType;
        EXPECT_EQ(descriptions(run(s)).join(QString()), QString::fromLatin1(c.listed))
            << c.calcType;
    }
}

TEST_F(Calcolo, ListsByFullDateWithRunningBalance) {
    add({"02/01/2005", "Lavoro", "Stipendio", "a", amount(100), amount(0)});
    add({"15/12/2004", "Casa", "Affitto", "b", amount(0), amount(30)});
    add({"10/03/2005", "Casa", "Luce", "c", amount(0), amount(20)});
    add({"20/06/99", "Casa", "Gas", "d", amount(5), amount(0)});
    int lastPercent = -1;
    // The progress callback must report strictly rising percentages, ending at 100.
    auto r = CalcoloNormale(records(), CalcState(), [&](int p) {
        EXPECT_GT(p, lastPercent);
        lastPercent = p;
    });
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(lastPercent, 100);
    // By full date, with 99 read as 1999, the order is d, b (2004), a, c, and the balance runs 5,
    // 5 − 30, + 100, − 20.
    EXPECT_EQ(descriptions(*r), QStringList({"d", "b", "a", "c"}));
    EXPECT_EQ(balances(*r),
              (std::vector<Currency>{amount(5), -amount(25), amount(75), amount(55)}));
    EXPECT_EQ(dateOf(r->rows[0]), d(20, 6, 1999));
    // The date text stays as written, although it was read as 1999.
    EXPECT_EQ(fieldsOf(r->rows[0]).data, QStringLiteral("20/06/99"));
    EXPECT_EQ(r->income, amount(105));
    EXPECT_EQ(r->expense, amount(50));
    EXPECT_EQ(r->balance, amount(55));
    // 50 of 105 income is 47,6190 %.
    EXPECT_EQ(r->expensePercent, Currency::fromRaw(476190));
}

// The instalments booked at opening: only those rows, by date, with their own balance.
TEST_F(Calcolo, BookedListHoldsOnlyTheBookedRowsByDate) {
    add({"01/01/2005", "Lavoro", "Stipendio", "altro", amount(1000), amount(0)});
    const std::int64_t late = add({"15/03/2005", "Mutuo", "Banca", "b", amount(0), amount(450)});
    const std::int64_t early = add({"31/01/2005", "Mutuo", "Banca", "a", amount(0), amount(450)});
    const std::int64_t income = add({"28/02/2005", "Affitto", "x", "c", amount(500), amount(0)});
    // Loads the store that bookedList then reads through ledger->records.
    records();
    // Only the three rowids given are listed, leaving out the 1.000 salary. They come by date: a
    // (31/01), c (28/02), b (15/03), with balance -450, +500, -450.
    auto r = bookedList(ledger->records, {late, early, income});
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(descriptions(*r), QStringList({"a", "c", "b"}));
    EXPECT_EQ(balances(*r), (std::vector<Currency>{-amount(450), amount(50), -amount(400)}));
    EXPECT_EQ(r->income, amount(500));
    EXPECT_EQ(r->expense, amount(900));
    EXPECT_EQ(r->balance, -amount(400));
    EXPECT_NE(r->selection.calcType, CalcState().calcType) << "a refresh must calculate anew";
}

TEST_F(Calcolo, SameDateKeepsTableOrderAndUnreadableDatesComeFirst) {
    add({"05/05/2005", "Casa", "x", "first", amount(1), std::nullopt});
    add({"04/05/2005", "Casa", "x", "earlier", amount(1), std::nullopt});
    // The two-digit year reads as the same day as first and third, so table order keeps it between
    // them.
    add({"05/05/05", "Casa", "x", "second", amount(1), std::nullopt});
    add({"31/02/2005", "Casa", "x", "bad", amount(1), std::nullopt});
    add({"05/05/2005", "Casa", "x", "third", amount(1), std::nullopt});
    add({std::nullopt, "Casa", "x", "null", amount(1), std::nullopt});
    const CalcResult r = run(CalcState());
    // 31/02/2005 cannot be a date and Null has none; both come first, in table order, ahead of
    // every dated row.
    EXPECT_EQ(descriptions(r), QStringList({"bad", "null", "earlier", "first", "second", "third"}));
    EXPECT_FALSE(dateOf(r.rows[0]).isValid());
    EXPECT_EQ(fieldsOf(r.rows[0]).data, QStringLiteral("31/02/2005"));
}

TEST_F(Calcolo, CategoryIgnoresCaseAndNullAmountsStayEmpty) {
    add({"01/01/2005", "Casa", "Luce", "a", std::nullopt, amount(10)});
    add({"02/01/2005", "CASA", "luce", "b", amount(4), std::nullopt});
    add({"03/01/2005", "Auto", "Luce", "c", amount(0), amount(7)});
    add({"04/01/2005", std::nullopt, std::nullopt, std::nullopt, amount(1), amount(0)});
    CalcState s;
    s.calcType = 3;
    s.selectedCategory = QStringLiteral("casa");
    const CalcResult r = run(s);
    EXPECT_EQ(descriptions(r), QStringList({"a", "b"}));
    EXPECT_FALSE(fieldsOf(r.rows[0]).entrate.has_value());
    EXPECT_EQ(fieldsOf(r.rows[1]).entrate, amount(4));
    EXPECT_FALSE(fieldsOf(r.rows[1]).uscite.has_value());
    EXPECT_EQ(r.income, amount(4));
    EXPECT_EQ(r.expense, amount(10));
    // Null amounts count as nothing: 4 in and 10 out leave saldo -6 after the second row.
    EXPECT_EQ(r.rows[1].saldo, -amount(6));

    // Type 7 matches category and article, ignoring case in both. Type 5 drops the category, so it
    // also takes Auto's c.
    s.calcType = 7;
    s.selectedArticle = QStringLiteral("LUCE");
    EXPECT_EQ(descriptions(run(s)), QStringList({"a", "b"}));
    s.calcType = 5;
    EXPECT_EQ(descriptions(run(s)), QStringList({"a", "b", "c"}));
    s.calcType = 1;
    const CalcResult all = run(s);
    ASSERT_EQ(all.rows.size(), 4u);
    // The record with Null category, article and description is still listed under type 1.
    EXPECT_FALSE(fieldsOf(all.rows[3]).categoria.has_value());
    EXPECT_EQ(fieldsOf(all.rows[3]).data, QStringLiteral("04/01/2005"));
}

TEST_F(Calcolo, ManyDistinctTextsKeepTheirOwnValues) {
    // Enough distinct names to make the shared-text tables grow several times.
    const int n = 300;
    const kit::Status written = ledger->db->transaction([&] {
        for (int i = 0; i < n; ++i)
            add({QStringLiteral("%1/01/2005").arg(1 + i % 28, 2, 10, QLatin1Char('0')),
                 QStringLiteral("Categoria %1").arg(i % 97), QStringLiteral("Articolo %1").arg(i),
                 QStringLiteral("Descrizione %1").arg(i), amount(i), std::nullopt});
        return kit::Status();
    });
    ASSERT_TRUE(written.ok());
    CalcState s;
    s.calcType = 3;
    // i % 97 == 5 for i = 5, 102, 199 and 296, giving four rows found regardless of case.
    s.selectedCategory = QStringLiteral("categoria 5");
    const CalcResult some = run(s);
    ASSERT_EQ(some.rows.size(), 4u);
    for (const CalcRow& row : some.rows)
        EXPECT_EQ(fieldsOf(row).categoria, QStringLiteral("Categoria 5"));
    const CalcResult all = run(CalcState());
    ASSERT_EQ(all.rows.size(), std::size_t(n));
    for (const CalcRow& row : all.rows) {
        const RecordFields f = fieldsOf(row);
        // amount(i) is i × Scale raw, so the income gives back the index that built each text.
        const int i = int(f.entrate->raw() / Currency::Scale);
        EXPECT_EQ(f.articolo, QStringLiteral("Articolo %1").arg(i));
        EXPECT_EQ(f.descrizione, QStringLiteral("Descrizione %1").arg(i));
        EXPECT_EQ(f.categoria, QStringLiteral("Categoria %1").arg(i % 97));
        EXPECT_EQ(dateOf(row), d(1 + i % 28, 1, 2005));
    }
}

TEST_F(Calcolo, PeriodBoundsAreIncluded) {
    add({"31/07/2005", "Casa", "x", "luglio", amount(1), amount(0)});
    add({"01/09/2005", "Casa", "x", "settembre", amount(1), amount(0)});
    add({"31/08/2005", "Casa", "x", "fine", amount(1), amount(0)});
    add({"01/08/05", "Casa", "x", "inizio", amount(1), amount(0)});
    add({"non so", "Casa", "x", "illeggibile", amount(1), amount(0)});
    CalcState s;
    s.calcType = 2;
    s.periodStart = d(1, 8, 2005);
    s.periodEnd = d(31, 8, 2005);
    // Both bounds are included, with 01/08/05 read as 2005. The unreadable date is listed whatever
    // the period.
    EXPECT_EQ(descriptions(run(s)), QStringList({"illeggibile", "inizio", "fine"}));

    s.periodStart = d(10, 3, 2005);
    s.periodEnd = d(5, 3, 2005);
    // A start after the end matches no date, leaving only the unreadable one.
    EXPECT_EQ(descriptions(run(s)), QStringList({"illeggibile"}));
}

TEST_F(Calcolo, EmptySelectionGivesNoRowsAndZeros) {
    add({"01/01/2005", "Casa", "Luce", "a", amount(100), amount(20)});
    CalcState s;
    s.calcType = 3;
    s.selectedCategory = QStringLiteral("Nessuna");
    const CalcResult r = run(s);
    EXPECT_TRUE(r.rows.empty());
    EXPECT_EQ(r.income, Currency());
    EXPECT_EQ(r.expense, Currency());
    const StatusTexts t = statusBarTexts(r);
    EXPECT_EQ(t.balance, QStringLiteral("0,00"));
    EXPECT_EQ(t.expensePercent, QStringLiteral("0,00%"));
    // Zero totals give 0,00 % for both, not 100 %.
    EXPECT_EQ(t.restPercent, QStringLiteral("0,00%"));

    CalcState state = s;
    state.listedIncome = amount(9);
    applyResult(state, r);
    // applyResult replaces the earlier listed income with the empty result's, and type 3 titles
    // the result with the category name.
    EXPECT_EQ(state.listedIncome, Currency());
    EXPECT_EQ(state.calcDescription, QStringLiteral("Nessuna"));
}

TEST_F(Calcolo, RunningBalanceAddsTheAmountsAsShown) {
    add({"01/01/2005", "Casa", "x", "a", Currency::fromRaw(50), std::nullopt});
    add({"02/01/2005", "Casa", "x", "b", Currency::fromRaw(50), std::nullopt});
    const CalcResult r = run(CalcState());
    // Each 50 raw is half a hundredth. The running balance adds them as shown, a hundredth each,
    // while the income total keeps the raw 100.
    EXPECT_EQ(balances(r), (std::vector<Currency>{amount(0, 1), amount(0, 2)}));
    EXPECT_EQ(r.income, Currency::fromRaw(100));
}

TEST_F(Calcolo, FullStateAfterApply) {
    add({"01/01/2005", "Casa", "x", "a", amount(1000), amount(0)});
    add({"02/01/2005", "Casa", "x", "b", amount(0), amount(250)});
    CalcState s;
    const CalcResult r = run(s);
    applyResult(s, r);
    EXPECT_EQ(s.listedIncome, amount(1000));
    EXPECT_EQ(s.listedExpense, amount(250));
    EXPECT_EQ(s.listedBalance, amount(750));
    // 250 of 1.000 is 25 % spent and 75 % left, and the final running balance matches the 750
    // listed.
    EXPECT_EQ(s.expensePercent, amount(25));
    EXPECT_EQ(s.restPercent, amount(75));
    EXPECT_EQ(s.runningBalance, amount(750));
    EXPECT_EQ(s.calcDescription, QStringLiteral("Generale"));
}

} // namespace
} // namespace spesario
