/*
 * Declares a flat table model whose column count is the number of headers and whose row count is
 * the number of rows set.
 */
#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

namespace scadella {

// Rows of texts under column headers, as the reminder program's lists show them.
class RowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RowsModel(QStringList headers, QObject* parent = nullptr);

    void setRows(std::vector<QStringList> rows);
    void setHeader(int column, const QString& text);
    // The lookup uses at(), so an index outside the rows throws std::out_of_range.
    const QStringList& row(int index) const { return m_rows.at(std::size_t(index)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    // Its size fixes the column count, and each row's cells are read by position against it.
    QStringList m_headers;
    std::vector<QStringList> m_rows;
};

} // namespace scadella
