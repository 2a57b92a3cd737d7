#include "calc/recordtablemodel.h"

#include "core/dates.h"
#include "core/numbers.h"

namespace spesario {

namespace {

QString amountText(const std::optional<kit::Currency>& amount) {
    return amount ? kit::formatAmount(*amount) : QString();
}

bool isAmountColumn(int column) {
    return column == RecordTableModel::Entrata || column == RecordTableModel::Uscita ||
           column == RecordTableModel::Saldo;
}

QVariant alignment(int column) {
    return isAmountColumn(column) ? int(Qt::AlignRight | Qt::AlignVCenter)
                                  : int(Qt::AlignLeft | Qt::AlignVCenter);
}

} // namespace

RecordTableModel::RecordTableModel(QObject* parent) : QAbstractTableModel(parent) {}

int RecordTableModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    return int(m_textRows.empty() ? m_result.rows.size() : m_textRows.size());
}

int RecordTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QString RecordTableModel::columnTitle(int column) {
    switch (column) {
    case Data:
        return QStringLiteral("Data");
    case Categoria:
        return QStringLiteral("Categoria");
    case Articolo:
        return QStringLiteral("Articolo");
    case Descrizione:
        return QStringLiteral("Descrizione");
    case Entrata:
        return QStringLiteral("Entrata");
    case Uscita:
        return QStringLiteral("Uscita");
    case Saldo:
        return QStringLiteral("Saldo");
    default:
        return {};
    }
}

QString RecordTableModel::cellText(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= ColumnCount)
        return {};
    if (!m_textRows.empty())
        return m_textRows[std::size_t(row)][std::size_t(column)];
    const CalcRow& r = m_result.rows[std::size_t(row)];
    switch (column) {
    case Data:
        // A stored text that is not a date is shown as it stands.
        return r.date.isValid() ? kit::formatDateShort(r.date) : r.dataText;
    case Categoria:
        return r.categoria;
    case Articolo:
        return r.articolo;
    case Descrizione:
        return r.descrizione;
    case Entrata:
        return amountText(r.entrate);
    case Uscita:
        return amountText(r.uscite);
    case Saldo:
        return kit::formatAmount(r.saldo);
    default:
        return {};
    }
}

QVariant RecordTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= ColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return cellText(index.row(), index.column());
    if (role == Qt::TextAlignmentRole)
        return alignment(index.column());
    return {};
}

QVariant RecordTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section < 0 || section >= ColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return columnTitle(section);
    if (role == Qt::TextAlignmentRole)
        return alignment(section);
    return {};
}

void RecordTableModel::setResult(CalcResult&& result) {
    beginResetModel();
    m_result = std::move(result);
    m_textRows.clear();
    endResetModel();
}

void RecordTableModel::setTextRows(std::vector<TextRow>&& rows) {
    beginResetModel();
    m_result = CalcResult();
    m_textRows = std::move(rows);
    endResetModel();
}

void RecordTableModel::clear() {
    beginResetModel();
    m_result = CalcResult();
    m_textRows.clear();
    endResetModel();
}

} // namespace spesario
