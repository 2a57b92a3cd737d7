/*
 * Serves the record table in one of two modes: a calculation result, whose rows hold store slots
 * and running balances and are formatted cell by cell when shown, or ready TextRows for breakdown
 * and totals views. setResult, setTextRows and clear each reset the model and keep only one mode's
 * data. cellText, rowOfSlot and refresh check which mode holds before reading. refresh updates a
 * record result in place through planRefresh and applyRefresh, then moves the persistent indexes
 * so that selections follow their records.
 */
#include "calc/recordtablemodel.h"

#include "core/dates.h"
#include "core/numbers.h"

#include <algorithm>

namespace spesario {

namespace {

// A Null amount gives an empty cell, not a zero.
QString amountText(const std::optional<kit::Currency>& amount) {
    return amount ? kit::formatAmount(*amount) : QString();
}

} // namespace

RecordTableModel::RecordTableModel(QObject* parent) : TextTableModel(parent) {}

bool RecordTableModel::rightAligned(int column) const {
    return column == Entrata || column == Uscita || column == Saldo;
}

// The table is flat, so a valid parent has no rows; text rows count when present, otherwise the
// result's rows.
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

// Out-of-range cells are empty; text rows are read directly, record rows are read through the
// store only when its generation still matches the result's mark.
QString RecordTableModel::cellText(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= ColumnCount)
        return {};
    if (!m_textRows.empty())
        return m_textRows[std::size_t(row)][std::size_t(column)];
    // Slots of another generation were numbered anew: the rows no longer name them.
    if (!m_records || m_records->generation() != m_result.mark.generation)
        return {};
    const RecordStore& records = *m_records;
    const CalcRow& r = m_result.rows[std::size_t(row)];
    switch (column) {
    case Data: {
        // A stored text that is not a date is shown as it stands.
        const QDate date = records.date(r.slot);
        return date.isValid() ? kit::formatDateShort(date)
                              : records.dataTexts().text(records.dataId(r.slot));
    }
    case Categoria:
        return records.categories().text(records.categoriaId(r.slot));
    case Articolo:
        return records.articles().text(records.articoloId(r.slot));
    case Descrizione:
        return records.descriptions().text(records.descrizioneId(r.slot));
    case Entrata:
        return amountText(records.entrate(r.slot));
    case Uscita:
        return amountText(records.uscite(r.slot));
    case Saldo:
        return kit::formatAmount(r.saldo);
    default:
        return {};
    }
}

// Only the pointer to the store is kept, so the store has to outlive the model until the next
// setResult or clear; clearing the text rows puts the model in record mode.
void RecordTableModel::setResult(CalcResult&& result, const RecordStore& records) {
    beginResetModel();
    m_result = std::move(result);
    m_records = &records;
    m_textRows.clear();
    endResetModel();
}

void RecordTableModel::setTextRows(std::vector<TextRow>&& rows) {
    beginResetModel();
    m_result = CalcResult();
    m_records = nullptr;
    m_textRows = std::move(rows);
    endResetModel();
}

void RecordTableModel::clear() {
    beginResetModel();
    m_result = CalcResult();
    m_records = nullptr;
    m_textRows.clear();
    endResetModel();
}

// The binary search relies on the rows following the store's dateBefore order; the row found must
// also hold this very slot, otherwise -1. In text mode there are no slots to find.
int RecordTableModel::rowOfSlot(Slot slot) const {
    if (!m_records || !m_textRows.empty())
        return -1;
    const auto& rows = m_result.rows;
    const auto at =
        std::lower_bound(rows.begin(), rows.end(), slot, [&](const CalcRow& row, Slot s) {
            return m_records->dateBefore(row.slot, s);
        });
    return at != rows.end() && at->slot == slot ? int(at - rows.begin()) : -1;
}

// With another store or text rows shown nothing is touched and false is returned, so the caller
// can run a full calculation.
bool RecordTableModel::refresh(const RecordStore& records, const CalcState& state) {
    if (m_records != &records || !m_textRows.empty())
        return false;
    std::optional<ResultUpdate> update = planRefresh(records, state, m_result);
    if (!update)
        return false;
    // With no row moved (from past the end and no tail) only the totals and mark change, so views
    // need no layout signals.
    if (update->from >= m_result.rows.size() && update->tail.empty()) {
        applyRefresh(m_result, std::move(*update));
        return true;
    }
    // Each persistent index's slot is read before the rows change, because its row number may
    // shift after the update.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::NoLayoutChangeHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<Slot> listed;
    listed.reserve(std::size_t(before.size()));
    for (const QModelIndex& index : before)
        listed.push_back(rowAt(index.row()).slot);
    applyRefresh(m_result, std::move(*update));
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i) {
        // A changed record has a new slot under the same rowid.
        Slot slot = listed[std::size_t(i)];
        // A slot with no live record and no successor under its rowid maps to slotCount, which
        // gives an invalid index: a deleted record's selection is dropped.
        if (!records.isLive(slot))
            slot = records.liveSlot(records.rowId(slot)).value_or(records.slotCount());
        const int row = slot < records.slotCount() ? rowOfSlot(slot) : -1;
        after << (row < 0 ? QModelIndex() : index(row, before[i].column()));
    }
    // Swapping the indexes between the two layout signals lets views keep the selection and scroll
    // position.
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::NoLayoutChangeHint);
    return true;
}

} // namespace spesario
