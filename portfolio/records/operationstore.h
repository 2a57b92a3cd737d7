#pragma once

#include "core/currency.h"
#include "core/result.h"
#include "core/textpool.h"

#include <QDate>
#include <QHash>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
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

// A place in the operation store. A slot keeps its values for as long as the store keeps it: a
// change or a delete leaves the old slot readable but no longer live, so that rows listed
// before the write still show what was calculated.
using Slot = std::uint32_t;

// The share of an operation as the calculations match it: its name upper-cased, one number per
// name. 0 for an operation without a name.
using ShareKey = std::uint32_t;

enum class OperationKind : std::uint8_t { Other, Purchase, Sale };

enum class Amount { Lordo, Spese, Netto, Quote, Valore };

// The operations of the open portfolio in memory, column by column, read by one scan when the
// file is opened and changed by the operation API after each committed write. The program
// holds its file exclusively, so the copy is always exact, and the calculations read it instead
// of the file. Two orders of the live operations are kept up to date: table (rowid) order, and
// date order, where operations whose Data is not a date come first and operations of one day
// keep table order.
class OperationStore {
public:
    // Where the store stood when a calculation read it: slots made later are newer, slots killed
    // later are listed by killedSince().
    struct Mark {
        std::uint64_t generation = 0;
        Slot slotEnd = 0;
        std::size_t killed = 0;
    };

    // Reads every operation; expectedRows (the table's record count) reserves the columns and
    // scales the progress, which receives 0..100 whenever it changes. A failed read leaves the
    // store empty and not loaded.
    kit::Status load(const kit::db::Database& db, std::int64_t expectedRows,
                     const std::function<void(int percent)>& progress = {});
    // The store of a new file: loaded, without operations.
    void setEmpty();
    bool loaded() const { return m_loaded; }

    // What the operation API calls once its transaction has committed.
    void add(std::int64_t rowId, const OperationFields& fields);
    void change(std::int64_t rowId, const OperationFields& fields);
    void remove(std::int64_t rowId);

    std::size_t size() const { return m_tableOrder.size(); } // live operations
    const std::vector<Slot>& tableOrder() const { return m_tableOrder; }
    const std::vector<Slot>& dateOrder() const { return m_dateOrder; }
    // The part of dateOrder() whose operations have the given day (0: Data is not a date).
    std::span<const Slot> slotsOfDay(std::int32_t day) const;
    // The first and last index in dateOrder() of the dated operations from..to, both included.
    std::pair<std::size_t, std::size_t> datedRange(const QDate& from, const QDate& to) const;

    Slot slotCount() const { return Slot(m_rowId.size()); }
    bool isLive(Slot s) const { return !(m_flags[s] & kDead); }
    std::int64_t rowId(Slot s) const { return m_rowId[s]; }
    // The Julian day of Data, or 0 when the text is not a date (or Null).
    std::int32_t day(Slot s) const { return m_dayOfText[m_data[s]]; }
    QDate date(Slot s) const;
    kit::TextId azioneId(Slot s) const { return m_azione[s]; }
    kit::TextId operazioneId(Slot s) const { return m_operazione[s]; }
    kit::TextId dataId(Slot s) const { return m_data[s]; }
    ShareKey shareKey(Slot s) const { return m_keyOfName[m_azione[s]]; }
    OperationKind kind(Slot s) const { return m_kindOfText[m_operazione[s]]; }
    std::optional<kit::Currency> amount(Slot s, Amount which) const {
        const int i = int(which);
        if (m_flags[s] & (1u << i))
            return std::nullopt;
        return kit::Currency::fromRaw(m_amounts[i][s]);
    }
    // The amount, 0 where it is Null.
    kit::Currency amountOr0(Slot s, Amount which) const {
        return kit::Currency::fromRaw(m_amounts[int(which)][s]);
    }
    OperationFields fields(Slot s) const;

    const kit::TextPool& names() const { return m_names; }
    const kit::TextPool& kinds() const { return m_kinds; }
    const kit::TextPool& dataTexts() const { return m_dataTexts; }
    // Keys run from 1 to shareKeyCount() - 1.
    ShareKey shareKeyCount() const { return ShareKey(m_keyTexts.size()); }
    // The key of a share name, ignoring case; nullopt when no operation was ever stored under it.
    std::optional<ShareKey> shareKeyOf(const QString& name) const;
    // The upper-cased name of a key.
    const QString& shareKeyText(ShareKey key) const { return m_keyTexts[key]; }

    std::optional<Slot> liveSlot(std::int64_t rowId) const;
    // 1-based position of a live operation in table order; 0 when there is none with that rowid.
    std::int64_t position(std::int64_t rowId) const;
    // Whether a comes before b in date order.
    bool dateBefore(Slot a, Slot b) const;
    // The years of the live operations whose Data is a date, each once, ascending.
    std::vector<int> years() const;

    Mark mark() const { return {m_generation, slotCount(), m_killed.size()}; }
    // The slots killed by changes and deletes since the mark; empty for a mark of an earlier
    // generation.
    std::span<const Slot> killedSince(const Mark& mark) const;
    // Forgets the slots that are no longer live, when there are at least atLeast of them, and
    // numbers the others anew: marks and slots taken before are worthless afterwards. Call it
    // only when nothing refers to a slot.
    void dropDeadSlots(std::size_t atLeast = 1);
    std::uint64_t generation() const { return m_generation; }

private:
    static constexpr int kAmounts = 5;
    static constexpr std::uint8_t kDead = 1u << kAmounts; // below it, bit i: amount i is Null

    void clear();
    void reserve(std::size_t n);
    kit::TextId internData(QByteArrayView utf8, bool isNull);
    kit::TextId internName(QByteArrayView utf8, bool isNull);
    kit::TextId internKind(QByteArrayView utf8, bool isNull);
    Slot append(std::int64_t rowId, const OperationFields& fields);
    void kill(Slot s);
    void insertByDate(Slot s);
    std::size_t tablePosition(std::int64_t rowId) const; // lower bound in m_tableOrder
    void sortByDate();

    bool m_loaded = false;
    std::uint64_t m_generation = 0;

    std::vector<std::int64_t> m_rowId;
    std::vector<kit::TextId> m_azione;
    std::vector<kit::TextId> m_operazione;
    std::vector<kit::TextId> m_data;
    std::vector<std::int64_t> m_amounts[kAmounts]; // raw Currency; 0 where Null
    std::vector<std::uint8_t> m_flags;

    kit::TextPool m_names;
    std::vector<ShareKey> m_keyOfName; // by name id
    std::vector<QString> m_keyTexts;   // by key; m_keyTexts[0] stands for no name
    QHash<QString, ShareKey> m_keyOfText;
    kit::TextPool m_kinds;
    std::vector<OperationKind> m_kindOfText; // by Operazione id
    kit::TextPool m_dataTexts;
    std::vector<std::int32_t> m_dayOfText; // by Data id

    std::vector<Slot> m_tableOrder;
    std::vector<Slot> m_dateOrder;
    std::vector<Slot> m_killed;
    std::size_t m_deadCount = 0;
};

} // namespace quotella
