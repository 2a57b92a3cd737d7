#include "portfolio/calc/operationtablemodel.h"

#include "core/dates.h"
#include "core/numbers.h"

namespace quotella {

namespace {

template <typename Format>
QString shown(const std::optional<kit::Currency>& amount, Format format) {
    return amount ? format(*amount) : QString();
}

} // namespace

OperationTableModel::OperationTableModel(QObject* parent) : TextTableModel(parent) {}

int OperationTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int OperationTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QString OperationTableModel::title(int column) const {
    static const char* const titles[ColumnCount] = {
        "Data",     "Azione",       "Operazione",     "Inv. lordo", "Spese",       "Inv. netto",
        "N° quote", "Valore quota", "Valore odierno", "Diff. %",    "Cap.maturato"};
    return column >= 0 && column < ColumnCount ? QString::fromUtf8(titles[column]) : QString();
}

QString OperationTableModel::cellText(int row, int column) const {
    if (row < 0 || row >= rowCount())
        return {};
    const ListedRow& r = m_rows[std::size_t(row)];
    const OperationFields& f = r.fields;
    switch (column) {
    case Data:
        // A stored text that is not a date is shown as it stands.
        return r.date.isValid() ? kit::formatDateShort(r.date) : f.data.value_or(QString());
    case Azione:
        return f.azione.value_or(QString());
    case Operazione:
        return f.operazione.value_or(QString());
    case Lordo:
        return shown(f.lordo, kit::formatAmount);
    case Spese:
        return shown(f.spese, kit::formatAmount);
    case Netto:
        return shown(f.netto, kit::formatAmount);
    case Quote:
        return shown(f.quote, kit::formatPlain);
    case Valore:
        return shown(f.valore, kit::formatAmount3);
    case Odierno:
        return kit::formatAmount3(r.todayValue);
    case Diff:
        return kit::formatAmount(r.change);
    case Maturato:
        return kit::formatAmount(r.rowCapital);
    default:
        return {};
    }
}

void OperationTableModel::setRows(std::vector<ListedRow>&& rows) {
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void OperationTableModel::clear() {
    setRows({});
}

} // namespace quotella
