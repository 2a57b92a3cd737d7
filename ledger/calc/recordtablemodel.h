#pragma once

#include "calc/calcolo.h"

#include "core/texttablemodel.h"

#include <QString>

#include <array>
#include <vector>

namespace spesario {

// A row of the breakdown and totals views: the seven texts as shown.
using TextRow = std::array<QString, 7>;

// The rows of the record table: either the records of a calculation, formatted from the record
// store when shown, or the ready texts of a breakdown or totals view.
class RecordTableModel : public kit::TextTableModel {
    Q_OBJECT
public:
    enum Column { Data, Categoria, Articolo, Descrizione, Entrata, Uscita, Saldo, ColumnCount };

    explicit RecordTableModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;

    // The rows of a calculation, whose slots the store keeps until the model is cleared or
    // given another result.
    void setResult(CalcResult&& result, const RecordStore& records);
    // Brings the listed calculation up to date with the writes made since, as CalcoloNormale
    // would list it now; the views keep their scroll position and the selected records that are
    // still listed (a changed record included). false, with nothing changed, when a full
    // calculation is due.
    bool refresh(const RecordStore& records, const CalcState& state);
    void setTextRows(std::vector<TextRow>&& rows);
    void clear();

    // True while the rows are records (setResult), false for breakdown or totals rows.
    bool showsRecords() const { return m_records && m_textRows.empty() && !m_result.rows.empty(); }
    const CalcResult& result() const { return m_result; }
    const RecordStore* records() const { return m_records; }
    // Only for rows of a record calculation.
    const CalcRow& rowAt(int row) const { return m_result.rows[std::size_t(row)]; }
    // The row that lists a slot, or -1.
    int rowOfSlot(Slot slot) const;
    // The text a cell shows, whatever the kind of rows.
    QString cellText(int row, int column) const override;

    static QString columnTitle(int column);

protected:
    QString title(int column) const override { return columnTitle(column); }
    bool rightAligned(int column) const override;

private:
    CalcResult m_result;
    const RecordStore* m_records = nullptr;
    std::vector<TextRow> m_textRows;
};

} // namespace spesario
