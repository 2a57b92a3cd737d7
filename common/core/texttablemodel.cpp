/*
 * Answers a view's display and alignment queries from the derived model's cellText, title and
 * rightAligned. A column's header gets the same alignment as its cells.
 */
#include "core/texttablemodel.h"

namespace kit {

QVariant TextTableModel::alignment(int column) const {
    return rightAligned(column) ? int(Qt::AlignRight | Qt::AlignVCenter)
                                : int(Qt::AlignLeft | Qt::AlignVCenter);
}

QVariant TextTableModel::data(const QModelIndex& index, int role) const {
    // An index outside rowCount or columnCount gives an empty QVariant before cellText is asked.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return cellText(index.row(), index.column());
    if (role == Qt::TextAlignmentRole)
        return alignment(index.column());
    return {};
}

QVariant TextTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only column headers come from title; row headers keep the base class's answer.
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return title(section);
    if (role == Qt::TextAlignmentRole)
        return alignment(section);
    return {};
}

} // namespace kit
