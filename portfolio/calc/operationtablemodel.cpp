/*
 * Shows a calculation's rows as table text. The model owns the CalcResult, points at the store
 * that its slots belong to, and formats each cell from that store only when the cell is asked for.
 * InvertiLista and clear replace the whole result, while refresh applies the plan from
 * planRefresh; each of the three resets the whole model.
 */
#include "portfolio/calc/operationtablemodel.h"

#include "core/dates.h"
#include "core/numbers.h"

namespace quotella {

namespace {

template <typename Format>
QString shown(const std::optional<kit::Currency>& amount, Format format) {
    return amount ? format(*amount) : QString();
}

// kNull gives empty text without asking the pool.
QString text(const kit::TextPool& pool, kit::TextId id) {
    return id == kit::TextPool::kNull ? QString() : pool.text(id);
}

} // namespace

OperationTableModel::OperationTableModel(QObject* parent) : TextTableModel(parent) {}

int OperationTableModel::rowCount(const QModelIndex& parent) const {
    // Without a store, that is before the first result or after clear, the table has no rows.
    return parent.isValid() || !m_operations ? 0 : int(m_result.rows.size());
}

int OperationTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QString OperationTableModel::title(int column) const {
    static const char* const titles[ColumnCount] = {
        "Data",     "Azione",       "Operazione",     "Inv. lordo", "Spese",       "Inv. netto",
        "N° quote", "Valore quota", "Valore odierno", "Diff. %",    "Cap.maturato"};
    // The titles follow the Column order; a column outside it has no title.
    return column >= 0 && column < ColumnCount ? QString::fromUtf8(titles[column]) : QString();
}

QString OperationTableModel::cellText(int row, int column) const {
    // The bound check keeps slotAt from reading beyond the rows.
    if (row < 0 || row >= rowCount())
        return {};
    const OperationStore& ops = *m_operations;
    const Slot s = slotAt(row);
    switch (column) {
    case Data: {
        // A stored text that is not a date is shown as it stands.
        const QDate date = ops.date(s);
        return date.isValid() ? kit::formatDateShort(date) : text(ops.dataTexts(), ops.dataId(s));
    }
    case Azione:
        return text(ops.names(), ops.azioneId(s));
    case Operazione:
        return text(ops.kinds(), ops.operazioneId(s));
    case Lordo:
        return shown(ops.amount(s, Amount::Lordo), kit::formatAmount);
    case Spese:
        return shown(ops.amount(s, Amount::Spese), kit::formatAmount);
    case Netto:
        return shown(ops.amount(s, Amount::Netto), kit::formatAmount);
    case Quote:
        return shown(ops.amount(s, Amount::Quote), kit::formatPlain);
    case Valore:
        return shown(ops.amount(s, Amount::Valore), kit::formatAmount3);
    case Odierno:
        // These three figures are worked out again for every cell, from the values of today that
        // the result kept rather than the current ones.
        return kit::formatAmount3(rowFigures(ops, s, m_result.values).todayValue);
    case Diff:
        return kit::formatAmount(rowFigures(ops, s, m_result.values).change);
    case Maturato:
        return kit::formatAmount(rowFigures(ops, s, m_result.values).rowCapital);
    default:
        return {};
    }
}

void OperationTableModel::InvertiLista(CalcResult&& result, const OperationStore& operations) {
    beginResetModel();
    m_result = std::move(result);
    // Only a pointer to the store is kept, so the store must outlive the model or the model must
    // be cleared first.
    m_operations = &operations;
    endResetModel();
}

bool OperationTableModel::refresh(const OperationStore& operations, const ShareValues& values) {
    // A result listed from another store cannot be brought up to date from this one.
    if (m_operations != &operations)
        return false;
    std::optional<ResultUpdate> update = planRefresh(operations, values, m_result);
    // On nullopt the model stays as it is, and a full Calcola is needed.
    if (!update)
        return false;
    beginResetModel();
    applyRefresh(operations, m_result, std::move(*update));
    endResetModel();
    return true;
}

void OperationTableModel::clear() {
    beginResetModel();
    m_result = CalcResult();
    m_operations = nullptr;
    endResetModel();
}

} // namespace quotella
