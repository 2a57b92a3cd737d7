#pragma once

#include "portfolio/calc/calcolo.h"

#include "core/texttablemodel.h"

#include <QString>

namespace quotella {

// The rows of the record table: the operations of the last calculation, formatted when shown.
class OperationTableModel : public kit::TextTableModel {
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

    void setRows(std::vector<ListedRow>&& rows);
    void clear();
    const ListedRow& rowAt(int row) const { return m_rows[std::size_t(row)]; }
    // The text a cell shows; empty for a Null field.
    QString cellText(int row, int column) const override;

protected:
    QString title(int column) const override;
    bool rightAligned(int column) const override { return column >= Lordo; }

private:
    std::vector<ListedRow> m_rows;
};

} // namespace quotella
