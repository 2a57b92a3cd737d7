/*
 * Keeps an in-memory, column-by-column copy of the records of TabellaGenerale, indexed by slot,
 * with texts interned into one TextPool per field and each Data text's day computed once. load()
 * runs a reading thread that copies scanned rows into RowBatch buffers and hands them through
 * BatchQueue to the calling thread, which interns them, then builds the table order and a stable
 * date order. After that, add(), change() and remove() keep both orders current: a change or
 * delete kills the old slot, which stays readable and is listed for killedSince(). dropDeadSlots()
 * later compacts the columns and starts a new generation.
 */
#include "records/recordstore.h"

#include "records/schema.h"

#include "core/dates.h"
#include "db/database.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <numeric>
#include <thread>

namespace spesario {

using kit::Currency;

namespace {

// Room for the records a session adds, without doubling a column of a million for one more.
std::size_t withRoom(std::size_t n) {
    // Grows by about 1.6% plus 256: for n = 1,000,000 this gives 1,000,000 + 15,625 + 256 =
    // 1,015,881.
    return n + n / 64 + 256;
}

// Reserves only when the column is full, so an append grows it by withRoom() instead of leaving
// the growth to push_back.
template <typename Column> void makeRoom(Column& column) {
    if (column.size() == column.capacity())
        column.reserve(withRoom(column.size()));
}

// Julian day of a parseable date, else 0; date() turns 0 back into an invalid QDate, and 0 sorts
// before real dates.
std::int32_t dayOf(const QString& text) {
    const std::optional<QDate> date = kit::parseDate(text);
    return date ? std::int32_t(date->toJulianDay()) : 0;
}

} // namespace

// Bumping the generation makes killedSince() refuse every mark taken before the clear.
void RecordStore::clear() {
    m_loaded = false;
    ++m_generation;
    for (auto* column : {&m_data, &m_categoria, &m_articolo, &m_descrizione})
        *column = {};
    m_rowId = {};
    m_entrate = {};
    m_uscite = {};
    m_flags = {};
    m_dataTexts.clear();
    // Seeded with one day 0 rather than emptied; internData appends a day only when a text id
    // equals the vector's size.
    m_dayOfText = {0};
    m_categories.clear();
    m_articles.clear();
    m_descriptions.clear();
    m_tableOrder = {};
    m_dateOrder = {};
    m_killed = {};
    m_deadCount = 0;
}

// Only the slot columns; the two orders are reserved once load() has counted the rows.
void RecordStore::reserve(std::size_t n) {
    m_rowId.reserve(n);
    for (auto* column : {&m_data, &m_categoria, &m_articolo, &m_descrizione})
        column->reserve(n);
    m_entrate.reserve(n);
    m_uscite.reserve(n);
    m_flags.reserve(n);
}

// Loaded, so that add(), change() and remove() take effect instead of being ignored.
void RecordStore::setEmpty() {
    clear();
    m_loaded = true;
}

// Null gets TextPool::kNull and no pool entry; a text seen before gets its old id, and only a new
// id gets its day parsed, so day() is a plain lookup.
TextId RecordStore::internData(QByteArrayView utf8, bool isNull) {
    if (isNull)
        return TextPool::kNull;
    const TextId id = m_dataTexts.intern(utf8);
    if (id == m_dayOfText.size())
        m_dayOfText.push_back(dayOf(QString::fromUtf8(utf8)));
    return id;
}

// The rows as a reading thread copies them out of the file, a batch at a time, for the
// interning on the loading thread: reading the file and interning its texts take about as long
// as each other, and each gets a core of its own.
struct RecordStore::RowBatch {
    // Texts are kept as offsets into bytes rather than as pointers, since bytes may reallocate
    // while the batch fills.
    enum Text { Categoria, Articolo, Descrizione, Data, TextCount };
    struct Row {
        std::int64_t rowId = 0;
        std::int64_t entrate = 0;
        std::int64_t uscite = 0;
        std::uint32_t start[TextCount] = {};
        std::uint32_t size[TextCount] = {};
        std::uint8_t nulls = 0; // bit i: text i is Null
        std::uint8_t flags = 0; // kNullEntrate, kNullUscite
    };
    std::vector<Row> rows;
    std::vector<char> bytes;

    // A Null text gives a null view and a stored empty text an empty one, so the load keeps the
    // two apart.
    QByteArrayView text(const Row& row, int i) const {
        if (row.nulls & (1u << i))
            return {};
        return QByteArrayView(bytes.data() + row.start[i], qsizetype(row.size[i]));
    }
};

namespace {

constexpr std::size_t kBatchRows = 4096;
// At most four full batches wait, so the reader runs at most about 4 × 4096 rows ahead of the
// interning, plus the batch it is filling.
constexpr std::size_t kBatchesAhead = 4;

// Batches from the reading thread to the loading one, at most kBatchesAhead waiting; empty ones
// go back to be filled again.
class BatchQueue {
public:
    using Batch = std::unique_ptr<RecordStore::RowBatch>;

    // Blocks while the queue is full; once stopped it queues anyway and returns, so the reader can
    // see stopped() and end the scan.
    void push(Batch batch) {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_full.size() < kBatchesAhead || m_stopped; });
        m_full.push_back(std::move(batch));
        m_changed.notify_all();
    }
    // Null at the end of the reading.
    Batch pop() {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return !m_full.empty() || m_finished; });
        if (m_full.empty())
            return nullptr;
        Batch batch = std::move(m_full.front());
        m_full.pop_front();
        m_changed.notify_all();
        return batch;
    }
    // Clearing a spare batch keeps its vectors' capacity, so the buffers are not allocated again
    // for every batch.
    Batch empty() {
        std::lock_guard lock(m_mutex);
        if (m_spare.empty())
            return std::make_unique<RecordStore::RowBatch>();
        Batch batch = std::move(m_spare.back());
        m_spare.pop_back();
        batch->rows.clear();
        batch->bytes.clear();
        return batch;
    }
    void giveBack(Batch batch) {
        std::lock_guard lock(m_mutex);
        m_spare.push_back(std::move(batch));
    }
    // Wakes a pop() waiting on an empty queue; the status is read once pop() has returned null.
    void finish(kit::Status status) {
        std::lock_guard lock(m_mutex);
        m_status = std::move(status);
        m_finished = true;
        m_changed.notify_all();
    }
    // The loading thread gives up: the reading stops at its next row.
    void stop() {
        std::lock_guard lock(m_mutex);
        m_stopped = true;
        m_changed.notify_all();
    }
    bool stopped() {
        std::lock_guard lock(m_mutex);
        return m_stopped;
    }
    kit::Status status() {
        std::lock_guard lock(m_mutex);
        return m_status;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Batch> m_full;
    std::vector<Batch> m_spare;
    kit::Status m_status;
    bool m_finished = false;
    bool m_stopped = false;
};

} // namespace

kit::Status RecordStore::load(const kit::db::Database& db, std::int64_t expectedRows,
                              const std::function<void(int)>& progress) {
    clear();
    // A negative count is taken as 0.
    const std::size_t expected = std::size_t(std::max<std::int64_t>(expectedRows, 0));
    reserve(withRoom(expected));
    std::size_t rows = 0;
    // Reports once per 1% of the expected rows: for 250,000 expected, every 2,500 rows. With 0
    // expected, nextReport is SIZE_MAX and only 0 and 100 are reported.
    const std::size_t reportEvery = std::max<std::size_t>(expected / 100, 1);
    std::size_t nextReport = expected > 0 ? reportEvery : SIZE_MAX;
    int shown = -1;
    // Calls progress only when the percentage differs from the last one shown.
    const auto report = [&](int percent) {
        if (progress && percent != shown)
            progress(shown = percent);
    };
    report(0);

    BatchQueue queue;
    // The thread captures locals by reference; JoinReader below joins it before any of them go out
    // of scope.
    std::thread reader([&] {
        const std::vector<QString> fields = {
            QStringLiteral("Categoria"),   QStringLiteral("Articolo"), QStringLiteral("Uscite"),
            QStringLiteral("Descrizione"), QStringLiteral("Entrate"),  QStringLiteral("Data")};
        // The order of the fields in the scan; a Null text reads as a null view, the empty text
        // as an empty one.
        constexpr int textField[RowBatch::TextCount] = {0, 1, 3, 5};
        BatchQueue::Batch batch = queue.empty();
        kit::Status scanned =
            db.scan(tables::TabellaGenerale, fields, [&](const kit::db::RowView& r) {
                RowBatch::Row& row = batch->rows.emplace_back();
                row.rowId = r.rowId();
                for (int i = 0; i < RowBatch::TextCount; ++i) {
                    const QByteArrayView text = r.utf8(textField[i]);
                    if (text.isNull()) {
                        row.nulls |= std::uint8_t(1u << i);
                        continue;
                    }
                    // The text is copied into the batch's own bytes and kept by offset and length.
                    row.start[i] = std::uint32_t(batch->bytes.size());
                    row.size[i] = std::uint32_t(text.size());
                    batch->bytes.insert(batch->bytes.end(), text.begin(), text.end());
                }
                // Null reads as 0: only a 0 needs the second look.
                row.entrate = r.integer(4);
                row.uscite = r.integer(2);
                row.flags |= row.entrate == 0 && r.isNull(4) ? kNullEntrate : 0;
                row.flags |= row.uscite == 0 && r.isNull(2) ? kNullUscite : 0;
                // A full batch is handed on; a stop seen after the push returns false to end the
                // scan early.
                if (batch->rows.size() == kBatchRows) {
                    queue.push(std::move(batch));
                    if (queue.stopped())
                        return false;
                    batch = queue.empty();
                }
                return true;
            });
        // On a failed scan the partly filled batch is dropped.
        if (scanned && !batch->rows.empty())
            queue.push(std::move(batch));
        // Called on every path out of the scan, so the final pop() always returns null.
        queue.finish(std::move(scanned));
    });
    // Whatever happens here, the reading thread is stopped and joined before the store changes.
    struct JoinReader {
        BatchQueue& queue;
        std::thread& reader;
        // Runs on every return: stop() frees a push blocked on a full queue, draining pop() waits
        // for finish(), and only then is the thread joined.
        ~JoinReader() {
            queue.stop();
            while (queue.pop()) {
            }
            reader.join();
        }
    } join{queue, reader};

    while (BatchQueue::Batch batch = queue.pop()) {
        for (const RowBatch::Row& row : batch->rows) {
            // Descriptions are many: their lookup waits until the others are done.
            const QByteArrayView descrizione = batch->text(row, RowBatch::Descrizione);
            // The description's hash is started before the other fields are interned and passed to
            // intern() afterwards.
            const std::uint32_t descrizioneHash =
                descrizione.isNull() ? 0 : m_descriptions.prefetch(descrizione);
            const auto text = [&](TextPool& pool, int i) {
                const QByteArrayView bytes = batch->text(row, i);
                return bytes.isNull() ? TextPool::kNull : pool.intern(bytes);
            };
            m_rowId.push_back(row.rowId);
            m_categoria.push_back(text(m_categories, RowBatch::Categoria));
            m_articolo.push_back(text(m_articles, RowBatch::Articolo));
            m_entrate.push_back(row.entrate);
            m_uscite.push_back(row.uscite);
            m_flags.push_back(row.flags);
            const QByteArrayView data = batch->text(row, RowBatch::Data);
            m_data.push_back(internData(data, data.isNull()));
            m_descrizione.push_back(descrizione.isNull()
                                        ? TextPool::kNull
                                        : m_descriptions.intern(descrizione, descrizioneHash));
            // Rows are counted only when there is a progress callback; the percentage is capped at
            // 100 when the table holds more rows than expected.
            if (progress && ++rows >= nextReport) {
                report(int(std::min<std::size_t>(rows * 100 / expected, 100)));
                nextReport += reportEvery;
            }
        }
        // The emptied batch goes back for the reader to refill.
        queue.giveBack(std::move(batch));
    }
    // Checked only after the queue is drained; on a failed read all interned rows are discarded
    // and the store stays not loaded.
    if (kit::Status scanned = queue.status(); !scanned) {
        clear();
        return scanned;
    }
    // Table order starts as the slots in scan order, 0..n-1, with room left for later inserts.
    m_tableOrder.reserve(withRoom(m_rowId.size()));
    m_tableOrder.resize(m_rowId.size());
    std::iota(m_tableOrder.begin(), m_tableOrder.end(), Slot(0));
    sortByDate();
    m_loaded = true;
    report(100);
    return {};
}

// A counting sort over the distinct Data texts: a few thousand of them, and a stable pass that
// keeps table order among the records of one day.
void RecordStore::sortByDate() {
    const std::size_t n = m_tableOrder.size();
    // Ranks each text's day among the distinct days. Days {0, 2460000, 2459000, 2460000} give
    // distinct {0, 2459000, 2460000} and ranks {0, 2, 1, 2}.
    std::vector<std::int32_t> days(m_dayOfText);
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    std::vector<std::uint32_t> rankOfText(m_dayOfText.size());
    for (std::size_t t = 0; t < m_dayOfText.size(); ++t)
        rankOfText[t] = std::uint32_t(std::lower_bound(days.begin(), days.end(), m_dayOfText[t]) -
                                      days.begin());
    // start[r + 1] counts the slots of rank r; the prefix sum turns counts [2, 1, 3] into first
    // indexes [0, 2, 3, 6].
    std::vector<std::size_t> start(days.size() + 1, 0);
    for (Slot s : m_tableOrder)
        ++start[rankOfText[m_data[s]] + 1];
    std::partial_sum(start.begin(), start.end(), start.begin());
    m_dateOrder.reserve(withRoom(n));
    m_dateOrder.assign(n, 0);
    // Walking in table order and advancing each rank's index keeps table order within one day.
    for (Slot s : m_tableOrder)
        m_dateOrder[start[rankOfText[m_data[s]]]++] = s;
}

// The new slot is the old slotCount(); every column gets room first, and so do the orders, which
// the callers grow next.
Slot RecordStore::append(std::int64_t rowId, const RecordFields& f) {
    const Slot s = slotCount();
    makeRoom(m_rowId);
    for (auto* column : {&m_data, &m_categoria, &m_articolo, &m_descrizione})
        makeRoom(*column);
    makeRoom(m_entrate);
    makeRoom(m_uscite);
    makeRoom(m_flags);
    makeRoom(m_tableOrder);
    makeRoom(m_dateOrder);
    m_rowId.push_back(rowId);
    const QByteArray data = f.data ? f.data->toUtf8() : QByteArray();
    m_data.push_back(internData(data, !f.data));
    m_categoria.push_back(m_categories.intern(f.categoria));
    m_articolo.push_back(m_articles.intern(f.articolo));
    m_descrizione.push_back(m_descriptions.intern(f.descrizione));
    m_entrate.push_back(f.entrate ? f.entrate->raw() : 0);
    m_uscite.push_back(f.uscite ? f.uscite->raw() : 0);
    // A missing amount is stored as raw 0 with its Null flag, as load() stores it.
    m_flags.push_back(std::uint8_t((f.entrate ? 0 : kNullEntrate) | (f.uscite ? 0 : kNullUscite)));
    return s;
}

bool RecordStore::dateBefore(Slot a, Slot b) const {
    const std::int32_t da = day(a);
    const std::int32_t db = day(b);
    // Equal days are ordered by rowid, which keeps records of one day in table order.
    return da != db ? da < db : m_rowId[a] < m_rowId[b];
}

void RecordStore::insertByDate(Slot s) {
    const auto at = std::upper_bound(m_dateOrder.begin(), m_dateOrder.end(), s,
                                     [&](Slot a, Slot b) { return dateBefore(a, b); });
    m_dateOrder.insert(at, s);
}

// Leaves the slot readable for the rows listed before, and takes it out of both orders.
void RecordStore::kill(Slot s) {
    // Finds s by its day and rowid; the check leaves date order alone when s is not in it. Table
    // order is left to the caller, which replaces or erases the entry.
    const auto byDate = std::lower_bound(m_dateOrder.begin(), m_dateOrder.end(), s,
                                         [&](Slot a, Slot b) { return dateBefore(a, b); });
    if (byDate != m_dateOrder.end() && *byDate == s)
        m_dateOrder.erase(byDate);
    m_flags[s] |= kDead;
    m_killed.push_back(s);
    ++m_deadCount;
}

std::size_t RecordStore::tablePosition(std::int64_t rowId) const {
    // Binary search by rowid; it needs m_tableOrder sorted by rowid, which add() keeps by
    // inserting at this position.
    return std::size_t(std::lower_bound(m_tableOrder.begin(), m_tableOrder.end(), rowId,
                                        [&](Slot s, std::int64_t id) { return m_rowId[s] < id; }) -
                       m_tableOrder.begin());
}

void RecordStore::add(std::int64_t rowId, const RecordFields& fields) {
    if (!m_loaded)
        return;
    // A rowid that is already live is handled as a change; change() sends an unknown rowid back
    // here, so neither loops.
    if (liveSlot(rowId)) {
        change(rowId, fields);
        return;
    }
    const Slot s = append(rowId, fields);
    m_tableOrder.insert(m_tableOrder.begin() + std::ptrdiff_t(tablePosition(rowId)), s);
    insertByDate(s);
}

void RecordStore::change(std::int64_t rowId, const RecordFields& fields) {
    if (!m_loaded)
        return;
    const std::size_t at = tablePosition(rowId);
    if (at == m_tableOrder.size() || m_rowId[m_tableOrder[at]] != rowId) {
        add(rowId, fields);
        return;
    }
    // The old slot is killed before the new one goes into date order, since Data may move it to
    // another day.
    kill(m_tableOrder[at]);
    const Slot s = append(rowId, fields);
    m_tableOrder[at] = s;
    insertByDate(s);
}

void RecordStore::remove(std::int64_t rowId) {
    if (!m_loaded)
        return;
    const std::size_t at = tablePosition(rowId);
    // An unknown rowid is ignored.
    if (at == m_tableOrder.size() || m_rowId[m_tableOrder[at]] != rowId)
        return;
    kill(m_tableOrder[at]);
    m_tableOrder.erase(m_tableOrder.begin() + std::ptrdiff_t(at));
}

std::span<const Slot> RecordStore::slotsOfDay(std::int32_t day) const {
    // Two binary searches bound the run of one day; day 0 returns the leading non-dates.
    const auto from = std::lower_bound(m_dateOrder.begin(), m_dateOrder.end(), day,
                                       [&](Slot s, std::int32_t d) { return this->day(s) < d; });
    const auto to = std::upper_bound(from, m_dateOrder.end(), day,
                                     [&](std::int32_t d, Slot s) { return d < this->day(s); });
    return {from, to};
}

// Invalid bounds compare as the earliest of all dates, as QDate itself compares them.
std::pair<std::size_t, std::size_t> RecordStore::datedRange(const QDate& from,
                                                            const QDate& to) const {
    const auto clampDay = [](const QDate& d, qint64 low) {
        return std::int32_t(std::clamp<qint64>(d.toJulianDay(), low, INT32_MAX));
    };
    // The lower bound 1 keeps day-0 records out of the range; an invalid to gives last 0 and an
    // empty range. The second index is one past the last match.
    const std::int32_t first = clampDay(from, 1);
    const std::int32_t last = clampDay(to, 0);
    const auto begin = std::lower_bound(m_dateOrder.begin(), m_dateOrder.end(), first,
                                        [&](Slot s, std::int32_t d) { return day(s) < d; });
    const auto end = std::upper_bound(begin, m_dateOrder.end(), last,
                                      [&](std::int32_t d, Slot s) { return d < day(s); });
    return {std::size_t(begin - m_dateOrder.begin()), std::size_t(end - m_dateOrder.begin())};
}

QDate RecordStore::date(Slot s) const {
    const std::int32_t d = day(s);
    return d == 0 ? QDate() : QDate::fromJulianDay(d);
}

RecordFields RecordStore::fields(Slot s) const {
    // kNull becomes nullopt; the amounts take their Null from the flags.
    const auto text = [](const TextPool& pool, TextId id) -> std::optional<QString> {
        if (id == TextPool::kNull)
            return std::nullopt;
        return pool.text(id);
    };
    return {text(m_dataTexts, m_data[s]),
            text(m_categories, m_categoria[s]),
            text(m_articles, m_articolo[s]),
            text(m_descriptions, m_descrizione[s]),
            entrate(s),
            uscite(s)};
}

std::optional<Slot> RecordStore::liveSlot(std::int64_t rowId) const {
    const std::size_t at = tablePosition(rowId);
    if (at == m_tableOrder.size() || m_rowId[m_tableOrder[at]] != rowId)
        return std::nullopt;
    return m_tableOrder[at];
}

std::int64_t RecordStore::position(std::int64_t rowId) const {
    const std::size_t at = tablePosition(rowId);
    if (at == m_tableOrder.size() || m_rowId[m_tableOrder[at]] != rowId)
        return 0;
    // 1-based: the record at index 0 of table order is at position 1.
    return std::int64_t(at) + 1;
}

std::vector<TextId> RecordStore::distinctDataInTableOrder() const {
    // seen is indexed by Data text id, so each text is emitted at its first record in table order.
    std::vector<bool> seen(m_dataTexts.size(), false);
    std::vector<TextId> out;
    for (Slot s : m_tableOrder) {
        const TextId t = m_data[s];
        if (!seen[t]) {
            seen[t] = true;
            out.push_back(t);
        }
    }
    return out;
}

std::span<const Slot> RecordStore::killedSince(const Mark& mark) const {
    // A mark from before a clear or a compaction, or one past the list, yields nothing.
    if (mark.generation != m_generation || mark.killed > m_killed.size())
        return {};
    return std::span<const Slot>(m_killed).subspan(mark.killed);
}

void RecordStore::dropDeadSlots(std::size_t atLeast) {
    if (m_deadCount == 0 || m_deadCount < atLeast)
        return;
    // Live slots are copied down in slot order and renumbered maps old to new: with slots 0..4 and
    // 1 and 3 dead, 0→0, 2→1, 4→2. The orders hold only live slots, so they never read gone.
    constexpr Slot gone = ~Slot(0);
    std::vector<Slot> renumbered(slotCount(), gone);
    Slot next = 0;
    for (Slot s = 0; s < slotCount(); ++s) {
        if (!isLive(s))
            continue;
        renumbered[s] = next;
        m_rowId[next] = m_rowId[s];
        m_data[next] = m_data[s];
        m_categoria[next] = m_categoria[s];
        m_articolo[next] = m_articolo[s];
        m_descrizione[next] = m_descrizione[s];
        m_entrate[next] = m_entrate[s];
        m_uscite[next] = m_uscite[s];
        m_flags[next] = m_flags[s];
        ++next;
    }
    m_rowId.resize(next);
    for (auto* column : {&m_data, &m_categoria, &m_articolo, &m_descrizione})
        column->resize(next);
    m_entrate.resize(next);
    m_uscite.resize(next);
    m_flags.resize(next);
    for (auto* order : {&m_tableOrder, &m_dateOrder})
        for (Slot& s : *order)
            s = renumbered[s];
    m_killed = {};
    m_deadCount = 0;
    // The new generation makes every earlier mark worthless to killedSince().
    ++m_generation;
}

} // namespace spesario
