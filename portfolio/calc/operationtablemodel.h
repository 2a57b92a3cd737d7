#pragma once

#include "portfolio/calc/calcolo.h"

#include "core/texttablemodel.h"

#include <QString>

namespace quotella {

// The rows of the record table: the operations of the last calculation, formatted from the
// operation store when shown.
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

    // Shows the rows of a calculation, oldest first; the store keeps their slots until the model
    // is cleared or given another result.
    void InvertiLista(CalcResult&& result, const OperationStore& operations);
    // Brings the listed calculation up to date with the writes made since, as Calcola would
    // list it now. false, with nothing changed, when a full calculation is due.
    bool refresh(const OperationStore& operations, const ShareValues& values);
    void clear();

    const CalcResult& result() const { return m_result; }
    const OperationStore* operations() const { return m_operations; }
    Slot slotAt(int row) const { return m_result.rows[std::size_t(row)]; }
    // The text a cell shows; empty for a Null field.
    QString cellText(int row, int column) const override;

protected:
    QString title(int column) const override;
    bool rightAligned(int column) const override { return column >= Lordo; }

private:
    CalcResult m_result;
    const OperationStore* m_operations = nullptr;
};

} // namespace quotella
