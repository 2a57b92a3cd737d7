/*
 * A two-column model is shown in a tree view and in a table view, the row colours are applied, and
 * the viewport is grabbed to read each cell's painted background. Rows must alternate between the
 * two colours in every column, and the text must be black. After sorting or refilling, the colours
 * must follow the visual row, not the item.
 */
#include "ui/rowcolours.h"

#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <memory>

namespace {

using kit::ui::applyRowColours;
using kit::ui::evenRowColour;
using kit::ui::oddRowColour;

const QColor even(0xF2, 0xF4, 0xF2);
const QColor odd(0xE9, 0xEC, 0xE3);

// The background colour of a cell: a point near its right edge, clear of the left-aligned text
// and of grid lines.
QColor cellBackground(QAbstractItemView& view, int row, int column) {
    // Grabbing renders what is really painted, so the check sees delegate and palette together.
    const QImage image = view.viewport()->grab().toImage();
    const QRect cell = view.visualRect(view.model()->index(row, column));
    // The pixel is taken four pixels inside the right edge, at mid height.
    return image.pixelColor(cell.right() - 4, cell.center().y());
}

void fill(QStandardItemModel& model, const QList<QStringList>& rows) {
    model.clear();
    model.setColumnCount(2);
    for (const QStringList& texts : rows) {
        QList<QStandardItem*> items;
        for (const QString& t : texts)
            items.append(new QStandardItem(t));
        model.appendRow(items);
    }
}

template <typename View> class RowColours : public ::testing::Test {};
using Views = ::testing::Types<QTreeView, QTableView>;
TYPED_TEST_SUITE(RowColours, Views);

TYPED_TEST(RowColours, RowsAlternateInEveryColumnAndKeepTheirPlaceWhenSorted) {
    EXPECT_EQ(evenRowColour, even);
    EXPECT_EQ(oddRowColour, odd);
    QStandardItemModel model;
    fill(model, {{"a", "x"}, {"b", "y"}});
    TypeParam view;
    view.setModel(&model);
    view.setSortingEnabled(true);
    // With no selection, no highlight colour covers the cells that are read.
    view.setSelectionMode(QAbstractItemView::NoSelection);
    view.resize(400, 200);
    applyRowColours(&view);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // The current cell wears the focus colour: keep it off the cells under test.
    view.selectionModel()->clearCurrentIndex();

    for (int column : {0, 1}) {
        SCOPED_TRACE(column);
        EXPECT_EQ(cellBackground(view, 0, column), even);
        EXPECT_EQ(cellBackground(view, 1, column), odd);
    }
    EXPECT_EQ(view.palette().color(QPalette::Text), QColor(Qt::black));

    // After sorting, "b" is on top but row 0 stays the even colour: colours belong to positions.
    view.sortByColumn(0, Qt::DescendingOrder);
    ASSERT_EQ(model.item(0, 0)->text(), QStringLiteral("b"));
    EXPECT_EQ(cellBackground(view, 0, 0), even);
    EXPECT_EQ(cellBackground(view, 1, 1), odd);

    // A model cleared and refilled with one row still paints that row even in both columns.
    fill(model, {{"z", "1"}});
    EXPECT_EQ(cellBackground(view, 0, 0), even);
    EXPECT_EQ(cellBackground(view, 0, 1), even);
}

} // namespace
