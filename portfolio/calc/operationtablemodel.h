#pragma once

#include "portfolio/calc/calcolo.h"

#include <QAbstractTableModel>
#include <QString>

namespace quotella {

// The rows of the record table: the operations of the last calculation, formatted when shown.
class OperationTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        Data,
        Azione,
        Operazione,
        Lordo,
        Spese,
        Netto,
        Quote,
        Valore,
        Odierno,
        Diff,
        Maturato,
        ColumnCount
    };

    explicit OperationTableModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    void setRows(std::vector<ListedRow>&& rows);
    void clear();
    const ListedRow& rowAt(int row) const { return m_rows[std::size_t(row)]; }
    // The text a cell shows; empty for a Null field.
    QString cellText(int row, int column) const;

    static QString columnTitle(int column);

private:
    std::vector<ListedRow> m_rows;
};

} // namespace quotella
