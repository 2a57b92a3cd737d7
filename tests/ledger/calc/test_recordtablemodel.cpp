/*
 * Exercises RecordTableModel, the seven-column table behind calculation results. setResult lists
 * record slots of a RecordStore with the balance each CalcRow carries, and setTextRows swaps in
 * plain text rows. refresh tries to fold later writes to the store into the listed rows without a
 * reset, and returns false when only a new calculation could list them. The fixture adds records
 * under increasing row ids and wraps slots into a CalcResult stamped with the store's current
 * mark.
 */
#include "calc/recordtablemodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace spesario {
namespace {

using kit::Currency;

Currency units(std::int64_t n) {
    return Currency::fromInt(n);
}

RecordFields rec(const char* data, const char* descrizione, std::optional<Currency> entrate,
                 std::optional<Currency> uscite) {
    return {QString::fromUtf8(data),
            QStringLiteral("Casa"),
            QStringLiteral("Luce"),
            QString::fromUtf8(descrizione),
            entrate,
            uscite};
}

QStringList rowTexts(const RecordTableModel& m, int r) {
    QStringList out;
    for (int c = 0; c < m.columnCount(); ++c)
        out << m.data(m.index(r, c)).toString();
    return out;
}

class RecordTableModelTest : public ::testing::Test {
protected:
    void SetUp() override { store.setEmpty(); }
    // Row ids start at 1 and grow with each add; the returned slot is the live one for that id.
    Slot add(const RecordFields& f) {
        store.add(++lastRowId, f);
        return *store.liveSlot(lastRowId);
    }
    // A result of the given slots and balances, as a calculation would list them.
    CalcResult result(std::vector<CalcRow> rows) const {
        CalcResult r;
        r.rows = std::move(rows);
        r.mark = store.mark();
        return r;
    }
    QStringList column(int c) const {
        QStringList out;
        for (int r = 0; r < model.rowCount(); ++r)
            out << model.cellText(r, c);
        return out;
    }
    // Lists a fresh CalcoloNormale result for the current state, which later refreshes start from.
    void listGeneral() {
        auto r = CalcoloNormale(store, state);
        ASSERT_TRUE(r.ok());
        model.setResult(std::move(r).value(), store);
    }

    RecordStore store;
    std::int64_t lastRowId = 0;
    CalcState state;
    RecordTableModel model;
};

// The amount columns, 4 to 6, align right and the text columns align left; every cell is
// vertically centred.
TEST_F(RecordTableModelTest, HeadersAndAlignment) {
    ASSERT_EQ(model.columnCount(), 7);
    QStringList headers;
    for (int c = 0; c < 7; ++c)
        headers << model.headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers, QStringList({"Data", "Categoria", "Articolo", "Descrizione", "Entrata",
                                    "Uscita", "Saldo"}));
    model.setResult(result({{add(rec("15/08/2005", "a", {}, {})), {}}}), store);
    for (int c = 0; c < 7; ++c) {
        const int align = model.data(model.index(0, c), Qt::TextAlignmentRole).toInt();
        EXPECT_EQ(align & Qt::AlignHorizontal_Mask, c >= 4 ? Qt::AlignRight : Qt::AlignLeft) << c;
        EXPECT_EQ(align & Qt::AlignVertical_Mask, Qt::AlignVCenter) << c;
    }
}

// Amounts are raw ten-thousandths shown rounded to two decimals, so raw 12345678 reads 1.234,57
// and 100005 reads 10,00. A missing amount shows empty while a zero one shows 0,00. A four-digit
// year is shortened to two and an unreadable date is shown as stored. Saldo comes from the
// CalcRow, not from the record.
TEST_F(RecordTableModelTest, DisplayTextsOfRecords) {
    const Slot a = add(rec("20/06/1999", "a", Currency::fromRaw(12345678), Currency()));
    const Slot b = add(rec("02/01/05", "b", std::nullopt, Currency::fromRaw(2000000)));
    const Slot c = add(rec("non so", "c", Currency::fromRaw(100005), std::nullopt));
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.setResult(result({{a, Currency::fromRaw(12345678)},
                            {b, Currency::fromRaw(-7654322)},
                            {c, Currency::fromRaw(-7554312)}}),
                    store);
    EXPECT_EQ(reset.count(), 1);
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_TRUE(model.showsRecords());
    EXPECT_EQ(rowTexts(model, 0),
              QStringList({"20/06/99", "Casa", "Luce", "a", "1.234,57", "0,00", "1.234,57"}));
    EXPECT_EQ(rowTexts(model, 1),
              QStringList({"02/01/05", "Casa", "Luce", "b", "", "200,00", "-765,43"}));
    EXPECT_EQ(rowTexts(model, 2),
              QStringList({"non so", "Casa", "Luce", "c", "10,00", "", "-755,43"}));
    EXPECT_EQ(model.rowAt(1).slot, b);
    // A row past the end yields an invalid QVariant rather than empty text.
    EXPECT_FALSE(model.data(model.index(3, 0)).isValid());

    // A record changed after the calculation keeps its listed values.
    store.change(store.rowId(b), rec("03/01/05", "nuova", std::nullopt, units(7)));
    EXPECT_EQ(rowTexts(model, 1),
              QStringList({"02/01/05", "Casa", "Luce", "b", "", "200,00", "-765,43"}));

    // Clearing resets the model a second time and drops its link to the store.
    model.clear();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(reset.count(), 2);
    EXPECT_EQ(model.records(), nullptr);
}

// Text rows replace both the listed records and the result rows, so refresh has no slots to
// update. A row left default apart from one cell shows that cell only.
TEST_F(RecordTableModelTest, TextRowsReplaceRecords) {
    model.setResult(result({{add(rec("15/08/2005", "a", {}, {})), {}}}), store);
    std::vector<TextRow> rows(2);
    rows[0] = {"ago  2005", "Generale", "", "figure", "1.000,00", "300,00", "700,00"};
    rows[1][1] = QStringLiteral("Spesa");
    model.setTextRows(std::move(rows));
    EXPECT_FALSE(model.showsRecords());
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(rowTexts(model, 0),
              QStringList({"ago  2005", "Generale", "", "figure", "1.000,00", "300,00", "700,00"}));
    EXPECT_EQ(model.cellText(1, RecordTableModel::Categoria), QStringLiteral("Spesa"));
    EXPECT_TRUE(model.result().rows.empty());
    EXPECT_FALSE(model.refresh(store, state)) << "breakdown rows are calculated again";
}

// The fatal model tester checks the signals and indexes each refresh emits. A February record is
// inserted in date order, and balances are recomputed as a running total (100 - 10 - 30 - 20 =
// 40). The expense total follows, and persistent indexes move with their records through
// layoutChanged rather than a reset.
TEST_F(RecordTableModelTest, RefreshListsWritesInTheirPlacesAndKeepsSelectedRecords) {
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const Slot jan = add(rec("10/01/2005", "gennaio", units(100), std::nullopt));
    const Slot mar = add(rec("10/03/2005", "marzo", std::nullopt, units(30)));
    const Slot apr = add(rec("10/04/2005", "aprile", std::nullopt, units(20)));
    listGeneral();
    const QPersistentModelIndex onMarch = model.index(1, 3);
    const QPersistentModelIndex onApril = model.index(2, 0);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy layout(&model, &QAbstractItemModel::layoutChanged);

    store.add(++lastRowId, rec("15/02/2005", "febbraio", std::nullopt, units(10)));
    ASSERT_TRUE(model.refresh(store, state));
    EXPECT_EQ(column(RecordTableModel::Descrizione),
              QStringList({"gennaio", "febbraio", "marzo", "aprile"}));
    EXPECT_EQ(column(RecordTableModel::Saldo), QStringList({"100,00", "90,00", "60,00", "40,00"}));
    EXPECT_EQ(model.result().expense, units(60));
    EXPECT_EQ(onMarch.row(), 2);
    EXPECT_EQ(onMarch.column(), 3);
    EXPECT_EQ(onApril.row(), 3);

    // A changed record moves to its new date and stays selected; a deleted one is gone.
    store.change(store.rowId(mar), rec("10/05/2005", "maggio", std::nullopt, units(5)));
    // With March rewritten as May for 5 and April deleted, balances become 100, 90, 85. The index
    // on March now sits on May's row 2, and the one on April is invalidated.
    store.remove(store.rowId(apr));
    ASSERT_TRUE(model.refresh(store, state));
    EXPECT_EQ(column(RecordTableModel::Descrizione),
              QStringList({"gennaio", "febbraio", "maggio"}));
    EXPECT_EQ(column(RecordTableModel::Saldo), QStringList({"100,00", "90,00", "85,00"}));
    EXPECT_EQ(onMarch.row(), 2);
    EXPECT_FALSE(onApril.isValid());
    EXPECT_EQ(model.rowAt(0).slot, jan);
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(layout.count(), 2);

    // A write the selection does not take changes no row.
    state.calcType = 3;
    state.selectedCategory = QStringLiteral("casa");
    listGeneral();
    store.add(++lastRowId, {QStringLiteral("01/01/2006"), QStringLiteral("Auto"), {}, {}, {}, {}});
    ASSERT_TRUE(model.refresh(store, state));
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(layout.count(), 2);
}

// refresh returns false when the state's calculation type differs from the listing's, or when
// dropDeadSlots has renumbered the slots. The model then keeps its row count, its cells read
// empty, and no layout change is emitted.
TEST_F(RecordTableModelTest, RefreshDeclinesWhatOnlyANewCalculationCanList) {
    add(rec("10/01/2005", "gennaio", units(100), std::nullopt));
    const Slot gone = add(rec("10/03/2005", "marzo", std::nullopt, units(30)));
    listGeneral();
    QSignalSpy layout(&model, &QAbstractItemModel::layoutChanged);

    state.calcType = 2; // the same rows, but another selection
    EXPECT_FALSE(model.refresh(store, state));
    // Puts the type back to 1, so the next refusal comes from the renumbered slots alone.
    state.calcType = 1;

    store.remove(store.rowId(gone));
    store.dropDeadSlots();
    EXPECT_FALSE(model.refresh(store, state)) << "the slots were numbered anew";
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_TRUE(model.cellText(0, RecordTableModel::Descrizione).isEmpty())
        << "rows of renumbered slots show nothing";
    EXPECT_EQ(layout.count(), 0);
}

} // namespace
} // namespace spesario
