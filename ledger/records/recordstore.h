#pragma once

#include "core/textpool.h"

#include "core/currency.h"
#include "core/result.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace kit::db {
class Database;
}

namespace spesario {

using kit::TextId;
using kit::TextPool;

// A place in the record store. A slot keeps its values for as long as the store keeps it: a
// change or a delete leaves the old slot readable but no longer live, so that rows listed
// before the write still show what was calculated.
using Slot = std::uint32_t;

// The six fields of a record of TabellaGenerale; nullopt is Null.
struct RecordFields {
    std::optional<QString> data;
    std::optional<QString> categoria;
    std::optional<QString> articolo;
    std::optional<QString> descrizione;
    std::optional<kit::Currency> entrate;
    std::optional<kit::Currency> uscite;
    bool operator==(const RecordFields&) const = default;
};

// The records of the open ledger in memory, column by column, loaded by one scan when the file
// is opened and changed by the record API after each committed write. The program holds its
// file exclusively, so the copy is always exact, and every calculation reads it instead of the
// file. Two orders of the live records are kept up to date: table (rowid) order, and date
// order, where records whose Data is not a date come first and records of one date keep table
// order.
class RecordStore {
public:
    // Where the store stood when a calculation read it: slots made later are newer, slots killed
    // later are listed by killedSince().
    struct Mark {
        std::uint64_t generation = 0;
        Slot slotEnd = 0; // slots from here on were made later
        std::size_t killed = 0;
    };

    // Reads every record of TabellaGenerale; expectedRows (the table's record count) reserves
    // the columns and scales the progress, which receives 0..100 whenever it changes. A failed
    // read leaves the store empty and not loaded.
    kit::Status load(const kit::db::Database& db, std::int64_t expectedRows,
                     const std::function<void(int percent)>& progress = {});
    // The store of a new file: loaded, without records.
    void setEmpty();
    // Whether the store holds the file's records; writes to a store that is not loaded change
    // nothing, since its later load reads them from the file.
    bool loaded() const { return m_loaded; }

    // What the record API calls once its transaction has committed.
    void add(std::int64_t rowId, const RecordFields& fields);
    void change(std::int64_t rowId, const RecordFields& fields);
    void remove(std::int64_t rowId);

    std::size_t size() const { return m_tableOrder.size(); } // live records
    const std::vector<Slot>& tableOrder() const { return m_tableOrder; }
    const std::vector<Slot>& dateOrder() const { return m_dateOrder; }
    // The part of dateOrder() whose records have the given day (0: Data is not a date).
    std::span<const Slot> slotsOfDay(std::int32_t day) const;
    // The first and last index in dateOrder() of the dated records from..to, both included.
    std::pair<std::size_t, std::size_t> datedRange(const QDate& from, const QDate& to) const;

    Slot slotCount() const { return Slot(m_rowId.size()); }
    bool isLive(Slot s) const { return !(m_flags[s] & kDead); }
    std::int64_t rowId(Slot s) const { return m_rowId[s]; }
    // The Julian day of Data, or 0 when the text is not a date (or Null).
    std::int32_t day(Slot s) const { return m_dayOfText[m_data[s]]; }
    QDate date(Slot s) const;
    TextId dataId(Slot s) const { return m_data[s]; }
    TextId categoriaId(Slot s) const { return m_categoria[s]; }
    TextId articoloId(Slot s) const { return m_articolo[s]; }
    TextId descrizioneId(Slot s) const { return m_descrizione[s]; }
    std::optional<kit::Currency> entrate(Slot s) const {
        if (m_flags[s] & kNullEntrate)
            return std::nullopt;
        return kit::Currency::fromRaw(m_entrate[s]);
    }
    std::optional<kit::Currency> uscite(Slot s) const {
        if (m_flags[s] & kNullUscite)
            return std::nullopt;
        return kit::Currency::fromRaw(m_uscite[s]);
    }
    RecordFields fields(Slot s) const;

    const TextPool& dataTexts() const { return m_dataTexts; }
    const TextPool& categories() const { return m_categories; }
    const TextPool& articles() const { return m_articles; }
    const TextPool& descriptions() const { return m_descriptions; }
    std::int32_t dayOfText(TextId data) const { return m_dayOfText[data]; }

    struct RowBatch; // the rows read from the file, on their way into the store

    std::optional<Slot> liveSlot(std::int64_t rowId) const;
    // 1-based position of a live record in table order; 0 when there is none with that rowid.
    std::int64_t position(std::int64_t rowId) const;
    // Whether a comes before b in date order.
    bool dateBefore(Slot a, Slot b) const;
    // The Data texts of the live records, each once, in table order of its first record.
    std::vector<TextId> distinctDataInTableOrder() const;

    Mark mark() const { return {m_generation, slotCount(), m_killed.size()}; }
    // The slots killed by changes and deletes since the mark; empty for a mark of an earlier
    // generation.
    std::span<const Slot> killedSince(const Mark& mark) const;
    std::size_t deadSlots() const { return m_deadCount; }
    // Forgets the slots that are no longer live, when there are at least atLeast of them, and
    // numbers the others anew: marks and slots taken before are worthless afterwards. Call it
    // only when nothing refers to a slot.
    void dropDeadSlots(std::size_t atLeast = 1);
    std::uint64_t generation() const { return m_generation; }

private:
    static constexpr std::uint8_t kNullEntrate = 1;
    static constexpr std::uint8_t kNullUscite = 2;
    static constexpr std::uint8_t kDead = 4;

    void clear();
    void reserve(std::size_t n);
    TextId internData(QByteArrayView utf8, bool isNull);
    Slot append(std::int64_t rowId, const RecordFields& fields);
    void kill(Slot s);
    void insertByDate(Slot s);
    std::size_t tablePosition(std::int64_t rowId) const; // lower bound in m_tableOrder
    void sortByDate();

    bool m_loaded = false;
    std::uint64_t m_generation = 0;

    std::vector<std::int64_t> m_rowId;
    std::vector<TextId> m_data;
    std::vector<TextId> m_categoria;
    std::vector<TextId> m_articolo;
    std::vector<TextId> m_descrizione;
    std::vector<std::int64_t> m_entrate; // raw Currency; 0 where Null
    std::vector<std::int64_t> m_uscite;
    std::vector<std::uint8_t> m_flags;

    TextPool m_dataTexts;
    std::vector<std::int32_t> m_dayOfText; // by Data text id
    TextPool m_categories;
    TextPool m_articles;
    TextPool m_descriptions;

    std::vector<Slot> m_tableOrder;
    std::vector<Slot> m_dateOrder;
    std::vector<Slot> m_killed;
    std::size_t m_deadCount = 0;
};

} // namespace spesario
