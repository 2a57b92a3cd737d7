#pragma once

#include "core/currency.h"
#include "core/result.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace kit::db {
class Database;
}

namespace quotella {

// The fields of an operation of TabellaAcquisti; nullopt is Null.
struct OperationFields {
    std::optional<QString> azione;
    std::optional<QString> operazione;
    std::optional<QString> data;
    std::optional<kit::Currency> lordo;
    std::optional<kit::Currency> spese;
    std::optional<kit::Currency> netto;
    std::optional<kit::Currency> quote;
    std::optional<kit::Currency> valore;
    bool operator==(const OperationFields&) const = default;
};

struct Operation {
    std::int64_t rowId = 0;
    OperationFields fields;
};

// The operations of the open portfolio in memory, in table (rowid) order: read by one scan when
// the file is opened and changed by the operation API after each committed write. The program
// holds its file exclusively, so the copy is always exact, and the listings read it instead of
// the file.
class OperationStore {
public:
    // Reads every operation; progress receives 0..100 whenever it changes. A failed read leaves
    // the store empty and not loaded.
    kit::Status load(const kit::db::Database& db, std::int64_t expectedRows,
                     const std::function<void(int percent)>& progress = {});
    // The store of a new file: loaded, without operations.
    void setEmpty();
    bool loaded() const { return m_loaded; }

    // What the operation API calls once its transaction has committed.
    void add(std::int64_t rowId, const OperationFields& fields);
    void change(std::int64_t rowId, const OperationFields& fields);
    void remove(std::int64_t rowId);

    const std::vector<Operation>& all() const { return m_operations; }
    std::size_t size() const { return m_operations.size(); }
    // The operation of a row, or nullptr.
    const Operation* find(std::int64_t rowId) const;
    // 1-based place of a row in table order; 0 when it is not there.
    std::int64_t position(std::int64_t rowId) const;

private:
    std::vector<Operation>::const_iterator at(std::int64_t rowId) const;

    std::vector<Operation> m_operations;
    bool m_loaded = false;
};

} // namespace quotella
