#include "portfolio/records/operationstore.h"

#include "portfolio/records/schema.h"

#include "db/database.h"

#include <QHash>

#include <algorithm>

namespace quotella {

namespace {

const std::vector<QString>& operationFieldNames() {
    static const std::vector<QString> names = [] {
        std::vector<QString> out;
        for (const kit::db::FieldDef& f : portfolioTable(tables::TabellaAcquisti)->fields)
            out.push_back(f.name);
        return out;
    }();
    return names;
}

} // namespace

kit::Status OperationStore::load(const kit::db::Database& db, std::int64_t expectedRows,
                                 const std::function<void(int)>& progress) {
    m_operations.clear();
    m_loaded = false;
    if (expectedRows > 0)
        m_operations.reserve(std::size_t(expectedRows));
    // Names, kinds and dates repeat from one operation to the next: they share one copy of each.
    QHash<QString, QString> shared;
    const auto text = [&](const kit::db::RowView& row, int field) -> std::optional<QString> {
        if (row.isNull(field))
            return std::nullopt;
        const QString value = row.text(field);
        return *shared.insert(value, value);
    };
    const auto money = [](const kit::db::RowView& row, int field) -> std::optional<kit::Currency> {
        if (row.isNull(field))
            return std::nullopt;
        return row.currency(field);
    };
    int reported = -1;
    const kit::Status s =
        db.scan(tables::TabellaAcquisti, operationFieldNames(), [&](const kit::db::RowView& row) {
            m_operations.push_back({row.rowId(),
                                    {text(row, 0), text(row, 1), text(row, 2), money(row, 3),
                                     money(row, 4), money(row, 5), money(row, 6), money(row, 7)}});
            if (progress && expectedRows > 0) {
                const int percent = int(std::min<std::int64_t>(
                    100, std::int64_t(m_operations.size()) * 100 / expectedRows));
                if (percent != reported)
                    progress(reported = percent);
            }
            return true;
        });
    if (!s) {
        m_operations.clear();
        return s;
    }
    m_loaded = true;
    if (progress && reported != 100)
        progress(100);
    return {};
}

void OperationStore::setEmpty() {
    m_operations.clear();
    m_loaded = true;
}

std::vector<Operation>::const_iterator OperationStore::at(std::int64_t rowId) const {
    // A new row takes the next rowid, so the vector stays in rowid order.
    const auto it =
        std::lower_bound(m_operations.begin(), m_operations.end(), rowId,
                         [](const Operation& op, std::int64_t id) { return op.rowId < id; });
    return it != m_operations.end() && it->rowId == rowId ? it : m_operations.end();
}

void OperationStore::add(std::int64_t rowId, const OperationFields& fields) {
    if (!m_loaded)
        return;
    const auto it =
        std::lower_bound(m_operations.begin(), m_operations.end(), rowId,
                         [](const Operation& op, std::int64_t id) { return op.rowId < id; });
    m_operations.insert(it, Operation{rowId, fields});
}

void OperationStore::change(std::int64_t rowId, const OperationFields& fields) {
    if (!m_loaded)
        return;
    if (const auto it = at(rowId); it != m_operations.end())
        m_operations[std::size_t(it - m_operations.begin())].fields = fields;
}

void OperationStore::remove(std::int64_t rowId) {
    if (!m_loaded)
        return;
    if (const auto it = at(rowId); it != m_operations.end())
        m_operations.erase(it);
}

const Operation* OperationStore::find(std::int64_t rowId) const {
    const auto it = at(rowId);
    return it != m_operations.end() ? &*it : nullptr;
}

std::int64_t OperationStore::position(std::int64_t rowId) const {
    const auto it = at(rowId);
    return it != m_operations.end() ? std::int64_t(it - m_operations.begin()) + 1 : 0;
}

} // namespace quotella
