/*
 * Checks that planRefresh and applyRefresh turn an earlier CalcResult into exactly what
 * CalcoloNormale computes for the current store and state. A random run mixes adds, changes and
 * deletes across all eight calculation types and compares after every round. A second test checks
 * the cases where planRefresh returns nothing, so that the caller must run a new calculation. The
 * order of calls is: list once, write to the store, plan against the old result, then apply the
 * plan in place.
 */
#include "calc/calcolo.h"

#include <gtest/gtest.h>

#include <random>

namespace spesario {
namespace {

using kit::Currency;

// A refreshed result must be exactly the one a new calculation gives, row by row.
void expectSameAsNewCalculation(const RecordStore& store, const CalcState& state,
                                const CalcResult& refreshed, const std::string& at) {
    // The reference is a full recalculation on the same store and state, so any refresh that
    // drifts from it fails here, whatever the cause.
    auto fresh = CalcoloNormale(store, state);
    ASSERT_TRUE(fresh.ok()) << at;
    // The row counts must match before the loop indexes both row vectors, so this is a fatal
    // check.
    ASSERT_EQ(refreshed.rows.size(), fresh->rows.size()) << at;
    for (std::size_t i = 0; i < fresh->rows.size(); ++i) {
        ASSERT_EQ(refreshed.rows[i].slot, fresh->rows[i].slot) << at << " row " << i;
        ASSERT_EQ(refreshed.rows[i].saldo, fresh->rows[i].saldo) << at << " row " << i;
    }
    EXPECT_EQ(refreshed.income, fresh->income) << at;
    EXPECT_EQ(refreshed.expense, fresh->expense) << at;
    EXPECT_EQ(refreshed.balance, fresh->balance) << at;
    EXPECT_EQ(refreshed.expensePercent, fresh->expensePercent) << at;
    EXPECT_EQ(refreshed.restPercent, fresh->restPercent) << at;
}

// Random adds, changes and deletes, with dates that repeat, texts that are no dates, Null
// fields and both cases of the names, refreshed after every few writes in every selection.
TEST(Refresh, GivesWhatANewCalculationGives) {
    const char* const dates[] = {"01/08/2005", "15/08/2005", "15/8/2005", "31/08/2005",
                                 "01/09/2005", "31/07/2005", "boh",       "15/08/05"};
    const char* const names[] = {"Casa", "CASA", "Auto", "Luce", "luce"};
    std::mt19937 random(20050815);
    // pick(n) gives 0..n-1 from the seeded generator, so every run writes the same sequence of
    // records.
    const auto pick = [&](int n) { return int(random() % unsigned(n)); };
    const auto fields = [&]() -> RecordFields {
        RecordFields f;
        // Nine times in ten the record gets a date. Otherwise Data stays Null.
        if (pick(10) > 0)
            f.data = QString::fromLatin1(dates[pick(8)]);
        // The category comes from the first three names and the article from the last three. This
        // mixes the selection's names in other letter cases with names it does not select.
        f.categoria = QString::fromLatin1(names[pick(3)]);
        f.articolo = QString::fromLatin1(names[2 + pick(3)]);
        f.descrizione = QString::number(pick(1000));
        if (pick(8) > 0)
            f.entrate = Currency::fromRaw(pick(3) * 10005);
        if (pick(8) > 0)
            f.uscite = Currency::fromRaw(pick(5) * 4949);
        return f;
    };

    // Each calculation type gets its own fresh store and first listing, so earlier types leave
    // nothing behind.
    for (int calcType = 1; calcType <= 8; ++calcType) {
        RecordStore store;
        store.setEmpty();
        std::int64_t lastRowId = 0;
        for (int i = 0; i < 30; ++i)
            store.add(++lastRowId, fields());
        CalcState state;
        state.calcType = calcType;
        // The selected names differ in letter case from the stored ones, so a refresh has to match
        // them the same way the full calculation does.
        state.selectedCategory = QStringLiteral("casa");
        state.selectedArticle = QStringLiteral("LUCE");
        state.periodStart = QDate(2005, 8, 1);
        state.periodEnd = QDate(2005, 8, 31);
        auto listed = CalcoloNormale(store, state);
        ASSERT_TRUE(listed.ok());
        CalcResult result = std::move(listed).value();

        for (int round = 0; round < 40; ++round) {
            // w starts at 0..3 and counts down to 0, so each round makes between one and four
            // writes.
            for (int w = pick(4); w >= 0; --w) {
                const int what = pick(3);
                // An empty store forces an add, because picking a slot with pick(0) would divide
                // by zero.
                if (what == 0 || store.size() == 0) {
                    store.add(++lastRowId, fields());
                } else {
                    // The target is drawn from the live records in table order, so a change or
                    // delete always hits an existing row id.
                    const Slot s = store.tableOrder()[std::size_t(pick(int(store.size())))];
                    if (what == 1)
                        store.change(store.rowId(s), fields());
                    else
                        store.remove(store.rowId(s));
                }
            }
            // After a few small writes under an unchanged state, a plan is always expected. A
            // missing one fails just as a wrong one does.
            std::optional<ResultUpdate> update = planRefresh(store, state, result);
            ASSERT_TRUE(update.has_value()) << calcType << "/" << round;
            applyRefresh(result, std::move(*update));
            expectSameAsNewCalculation(store, state, result,
                                       std::to_string(calcType) + "/" + std::to_string(round));
        }
    }
}

TEST(Refresh, DeclinesWhenANewCalculationIsDue) {
    RecordStore store;
    store.setEmpty();
    store.add(1, {QStringLiteral("01/01/2005"), QStringLiteral("Casa"), {}, {}, {}, {}});
    CalcState state;
    auto listed = CalcoloNormale(store, state);
    ASSERT_TRUE(listed.ok());
    // With nothing changed and the same state, a plan is still offered.
    EXPECT_TRUE(planRefresh(store, state, *listed).has_value());

    CalcState other = state;
    // The result was listed for the default state, so a state with another type and category must
    // force a new calculation.
    other.calcType = 3;
    other.selectedCategory = QStringLiteral("Casa");
    EXPECT_FALSE(planRefresh(store, other, *listed).has_value()) << "another selection";

    // Amounts whose sum leaves the Currency range: the new calculation reports it.
    const Currency huge = Currency::fromRaw(std::numeric_limits<std::int64_t>::max() - 5);
    store.add(2, {QStringLiteral("02/01/2005"), {}, {}, {}, huge, {}});
    store.add(3, {QStringLiteral("03/01/2005"), {}, {}, {}, huge, {}});
    EXPECT_FALSE(planRefresh(store, state, *listed).has_value());
    auto again = CalcoloNormale(store, state);
    ASSERT_FALSE(again.ok());
    EXPECT_EQ(again.error().code, kit::Error::Code::Overflow);

    // Dropping dead slots renumbers them, so the slots in the old result no longer point at the
    // same records, and the refresh declines.
    store.remove(3);
    store.dropDeadSlots();
    EXPECT_FALSE(planRefresh(store, state, *listed).has_value()) << "slots numbered anew";

    listed = CalcoloNormale(store, state);
    ASSERT_TRUE(listed.ok());
    // These 4990 adds are enough for planRefresh to decline the refresh.
    for (std::int64_t id = 10; id < 5000; ++id)
        store.add(id, {QStringLiteral("04/01/2005"), {}, {}, {}, {}, {}});
    EXPECT_FALSE(planRefresh(store, state, *listed).has_value()) << "thousands of writes";
}

} // namespace
} // namespace spesario
