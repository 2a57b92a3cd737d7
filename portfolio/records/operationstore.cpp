/*
 * Keeps the operations of TabellaAcquisti in memory as parallel columns indexed by slot. Each
 * distinct text is interned once, and its derived value (share key, operation kind or Julian day)
 * is worked out the first time it is seen. load fills the columns from one scan and builds table
 * order and date order. After that, add, change and remove keep both orders in step; a change or
 * delete never overwrites a slot but kills it and appends a new one. Killed slots stay readable
 * until dropDeadSlots compacts the columns, and the generation counter, raised by clear and
 * dropDeadSlots, tells killedSince when a Mark has become worthless.
 */
#include "portfolio/records/operationstore.h"

#include "portfolio/records/schema.h"

#include "core/dates.h"
#include "db/database.h"

#include <algorithm>
#include <numeric>

namespace quotella {

using kit::TextId;
using kit::TextPool;

namespace {

// Room for the operations a session adds, without doubling a column of a million for one more.
std::size_t withRoom(std::size_t n) {
    // Example: 1,000,000 gives 1,000,000 + 15,625 + 256 = 1,015,881, and 0 gives 256.
    return n + n / 64 + 256;
}

template <typename Column> void makeRoom(Column& column) {
    // A column grows only when it is full, and then by about 1.6% plus 256 entries instead of
    // leaving the growth to push_back.
    if (column.size() == column.capacity())
        column.reserve(withRoom(column.size()));
}

QByteArray utf8Of(const std::optional<QString>& text) {
    // The bytes of a Null field are never read, because the caller passes the Null separately.
    return text ? text->toUtf8() : QByteArray();
}

} // namespace

void OperationStore::clear() {
    m_loaded = false;
    // Raising the generation makes every earlier Mark yield nothing from killedSince.
    ++m_generation;
    m_rowId = {};
    m_azione = {};
    m_operazione = {};
    m_data = {};
    for (auto& column : m_amounts)
        column = {};
    m_flags = {};
    m_names.clear();
    // Each lookup table starts with one entry: key 0 with no text, kind Other, and day 0. The
    // intern functions append one entry each time a pool returns an id equal to the table's size,
    // so ids and entries stay aligned.
    m_keyOfName = {0};
    m_keyTexts = {QString()};
    m_keyOfText.clear();
    m_kinds.clear();
    m_kindOfText = {OperationKind::Other};
    m_dataTexts.clear();
    m_dayOfText = {0};
    m_tableOrder = {};
    m_dateOrder = {};
    m_killed = {};
    m_deadCount = 0;
}

void OperationStore::reserve(std::size_t n) {
    m_rowId.reserve(n);
    m_azione.reserve(n);
    m_operazione.reserve(n);
    m_data.reserve(n);
    for (auto& column : m_amounts)
        column.reserve(n);
    m_flags.reserve(n);
}

void OperationStore::setEmpty() {
    clear();
    // add, change and remove do nothing while the store is not loaded, so a new file must be
    // marked loaded for them to take effect.
    m_loaded = true;
}

TextId OperationStore::internData(QByteArrayView utf8, bool isNull) {
    if (isNull)
        return TextPool::kNull;
    const TextId id = m_dataTexts.intern(utf8);
    // Each distinct Data text is parsed only once, when it is first interned. A text that is not a
    // date gets day 0, which sorts it before every dated operation.
    if (id == m_dayOfText.size()) {
        const std::optional<QDate> date = kit::parseDate(QString::fromUtf8(utf8));
        m_dayOfText.push_back(date ? std::int32_t(date->toJulianDay()) : 0);
    }
    return id;
}

TextId OperationStore::internName(QByteArrayView utf8, bool isNull) {
    if (isNull)
        return TextPool::kNull;
    const TextId id = m_names.intern(utf8);
    // Spellings that differ only in case share one key. With "Enel" already interned, a later
    // "ENEL" gets a new name id but finds the key already mapped to "ENEL". The first new key is
    // 1, because entry 0 is already there.
    if (id == m_keyOfName.size()) {
        const QString upper = QString::fromUtf8(utf8).toUpper();
        auto key = m_keyOfText.constFind(upper);
        if (key == m_keyOfText.constEnd()) {
            key = m_keyOfText.insert(upper, ShareKey(m_keyTexts.size()));
            m_keyTexts.push_back(upper);
        }
        m_keyOfName.push_back(*key);
    }
    return id;
}

TextId OperationStore::internKind(QByteArrayView utf8, bool isNull) {
    if (isNull)
        return TextPool::kNull;
    const TextId id = m_kinds.intern(utf8);
    if (id == m_kindOfText.size()) {
        const QString text = QString::fromUtf8(utf8);
        // The comparison is exact, so a kind that differs from kAcquisto or kVendita in case or
        // spacing counts as Other.
        m_kindOfText.push_back(text == kAcquisto  ? OperationKind::Purchase
                               : text == kVendita ? OperationKind::Sale
                                                  : OperationKind::Other);
    }
    return id;
}

kit::Status OperationStore::load(const kit::db::Database& db, std::int64_t expectedRows,
                                 const std::function<void(int)>& progress) {
    clear();
    // A negative count is taken as 0. reportEvery is then 1 and nextReport stays at SIZE_MAX, so
    // only the 0 and 100 reports are made. Example: 250,000 expected rows report 1% at row 2,500,
    // 2% at row 5,000, and so on.
    const std::size_t expected = std::size_t(std::max<std::int64_t>(expectedRows, 0));
    reserve(withRoom(expected));
    const std::size_t reportEvery = std::max<std::size_t>(expected / 100, 1);
    std::size_t nextReport = expected > 0 ? reportEvery : SIZE_MAX;
    int shown = -1;
    const auto report = [&](int percent) {
        if (progress && percent != shown)
            progress(shown = percent);
    };
    report(0);

    std::vector<QString> fields;
    // The scan reads every field in schema order. The code below takes positions 0, 1 and 2 as
    // Azione, Operazione and Data, and positions 3 to 7 as the five amounts in Amount order.
    for (const kit::db::FieldDef& f : portfolioTable(tables::TabellaAcquisti)->fields)
        fields.push_back(f.name);
    const kit::Status scanned =
        db.scan(tables::TabellaAcquisti, fields, [&](const kit::db::RowView& row) {
            m_rowId.push_back(row.rowId());
            const auto text = [&](int field) { return row.utf8(field); };
            const QByteArrayView azione = text(0);
            const QByteArrayView operazione = text(1);
            const QByteArrayView data = text(2);
            m_azione.push_back(internName(azione, azione.isNull()));
            m_operazione.push_back(internKind(operazione, operazione.isNull()));
            m_data.push_back(internData(data, data.isNull()));
            std::uint8_t flags = 0;
            for (int i = 0; i < kAmounts; ++i) {
                // Null reads as 0: only a 0 needs the second look.
                const std::int64_t raw = row.integer(3 + i);
                m_amounts[i].push_back(raw);
                if (raw == 0 && row.isNull(3 + i))
                    flags |= std::uint8_t(1u << i);
            }
            m_flags.push_back(flags);
            if (progress && m_rowId.size() >= nextReport) {
                // The percentage is capped at 100 when the table has more rows than expected.
                report(int(std::min<std::size_t>(m_rowId.size() * 100 / expected, 100)));
                nextReport += reportEvery;
            }
            return true;
        });
    if (!scanned) {
        // Clearing again leaves no half-read columns and leaves the store not loaded.
        clear();
        return scanned;
    }
    m_tableOrder.reserve(withRoom(m_rowId.size()));
    m_tableOrder.resize(m_rowId.size());
    // Slots are numbered in scan order. tablePosition searches this order by rowid, so it relies
    // on the scan yielding rows in ascending rowid.
    std::iota(m_tableOrder.begin(), m_tableOrder.end(), Slot(0));
    sortByDate();
    m_loaded = true;
    report(100);
    return {};
}

// A counting sort over the distinct Data texts: some thousands of them, and a stable pass that
// keeps table order among the operations of one day.
void OperationStore::sortByDate() {
    const std::size_t n = m_tableOrder.size();
    // days holds each distinct day once, sorted. Entry 0 of m_dayOfText puts day 0 in it, so
    // undated operations get rank 0 and come first. Example: days 0, 2460000 and 2459000 give
    // ranks 0, 2 and 1.
    std::vector<std::int32_t> days(m_dayOfText);
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    std::vector<std::uint32_t> rankOfText(m_dayOfText.size());
    for (std::size_t t = 0; t < m_dayOfText.size(); ++t)
        rankOfText[t] = std::uint32_t(std::lower_bound(days.begin(), days.end(), m_dayOfText[t]) -
                                      days.begin());
    // start is shifted by one, so after the prefix sum start[r] is the first index of rank r. The
    // placement loop then advances it, which keeps table order within a day.
    std::vector<std::size_t> start(days.size() + 1, 0);
    for (Slot s : m_tableOrder)
        ++start[rankOfText[m_data[s]] + 1];
    std::partial_sum(start.begin(), start.end(), start.begin());
    m_dateOrder.reserve(withRoom(n));
    m_dateOrder.assign(n, 0);
    for (Slot s : m_tableOrder)
        m_dateOrder[start[rankOfText[m_data[s]]]++] = s;
}

Slot OperationStore::append(std::int64_t rowId, const OperationFields& f) {
    // The slot goes into the columns only; the callers insert it into the orders, which are given
    // room here as well.
    const Slot s = slotCount();
    makeRoom(m_rowId);
    makeRoom(m_azione);
    makeRoom(m_operazione);
    makeRoom(m_data);
    for (auto& column : m_amounts)
        makeRoom(column);
    makeRoom(m_flags);
    makeRoom(m_tableOrder);
    makeRoom(m_dateOrder);
    m_rowId.push_back(rowId);
    m_azione.push_back(internName(utf8Of(f.azione), !f.azione));
    m_operazione.push_back(internKind(utf8Of(f.operazione), !f.operazione));
    m_data.push_back(internData(utf8Of(f.data), !f.data));
    const std::optional<kit::Currency>* amounts[kAmounts] = {&f.lordo, &f.spese, &f.netto, &f.quote,
                                                             &f.valore};
    std::uint8_t flags = 0;
    for (int i = 0; i < kAmounts; ++i) {
        // As in load, a Null amount is stored as raw 0 with its bit set in the flags.
        m_amounts[i].push_back(*amounts[i] ? (*amounts[i])->raw() : 0);
        if (!*amounts[i])
            flags |= std::uint8_t(1u << i);
    }
    m_flags.push_back(flags);
    return s;
}

bool OperationStore::dateBefore(Slot a, Slot b) const {
    const std::int32_t da = day(a);
    const std::int32_t db = day(b);
    // Ties on the day fall back to rowid, which matches table order within a day.
    return da != db ? da < db : m_rowId[a] < m_rowId[b];
}

void OperationStore::insertByDate(Slot s) {
    // upper_bound puts the slot after any equal ones. change kills the old slot of the same rowid
    // before this runs, so no live duplicate is met.
    const auto at = std::upper_bound(m_dateOrder.begin(), m_dateOrder.end(), s,
                                     [&](Slot a, Slot b) { return dateBefore(a, b); });
    m_dateOrder.insert(at, s);
}

// Leaves the slot readable for the rows listed before, and takes it out of the date order.
void OperationStore::kill(Slot s) {
    const auto byDate = std::lower_bound(m_dateOrder.begin(), m_dateOrder.end(), s,
                                         [&](Slot a, Slot b) { return dateBefore(a, b); });
    // The slot is erased only when the search lands on it. It stays in table order, where change
    // replaces it and remove erases it.
    if (byDate != m_dateOrder.end() && *byDate == s)
        m_dateOrder.erase(byDate);
    // The dead bit lies above the five Null bits, so amount() reads the slot as before.
    m_flags[s] |= kDead;
    m_killed.push_back(s);
    ++m_deadCount;
}

std::size_t OperationStore::tablePosition(std::int64_t rowId) const {
    return std::size_t(std::lower_bound(m_tableOrder.begin(), m_tableOrder.end(), rowId,
                                        [&](Slot s, std::int64_t id) { return m_rowId[s] < id; }) -
                       m_tableOrder.begin());
}

void OperationStore::add(std::int64_t rowId, const OperationFields& fields) {
    if (!m_loaded)
        return;
    // A rowid that is already live is handled as a change, so a repeated add does not list it
    // twice.
    if (liveSlot(rowId)) {
        change(rowId, fields);
        return;
    }
    const Slot s = append(rowId, fields);
    // Example: with rowids 3, 7 and 9 in table order, rowid 8 goes to position 2, before 9.
    m_tableOrder.insert(m_tableOrder.begin() + std::ptrdiff_t(tablePosition(rowId)), s);
    insertByDate(s);
}

void OperationStore::change(std::int64_t rowId, const OperationFields& fields) {
    if (!m_loaded)
        return;
    const std::size_t at = tablePosition(rowId);
    if (at == m_tableOrder.size() || m_rowId[m_tableOrder[at]] != rowId) {
        add(rowId, fields);
        return;
    }
    // The old slot is killed rather than overwritten, and the new slot takes its place in table
    // order. In date order it goes wherever its new date puts it.
    kill(m_tableOrder[at]);
    const Slot s = append(rowId, fields);
    m_tableOrder[at] = s;
    insertByDate(s);
}

void OperationStore::remove(std::int64_t rowId) {
    if (!m_loaded)
        return;
    const std::size_t at = tablePosition(rowId);
    if (at == m_tableOrder.size() || m_rowId[m_tableOrder[at]] != rowId)
        return;
    kill(m_tableOrder[at]);
    m_tableOrder.erase(m_tableOrder.begin() + std::ptrdiff_t(at));
}

std::span<const Slot> OperationStore::slotsOfDay(std::int32_t day) const {
    const auto from = std::lower_bound(m_dateOrder.begin(), m_dateOrder.end(), day,
                                       [&](Slot s, std::int32_t d) { return this->day(s) < d; });
    const auto to = std::upper_bound(from, m_dateOrder.end(), day,
                                     [&](std::int32_t d, Slot s) { return d < this->day(s); });
    return {from, to};
}

// Invalid bounds compare as the earliest of all dates, as QDate itself compares them.
std::pair<std::size_t, std::size_t> OperationStore::datedRange(const QDate& from,
                                                               const QDate& to) const {
    const auto clampDay = [](const QDate& d, qint64 low) {
        return std::int32_t(std::clamp<qint64>(d.toJulianDay(), low, INT32_MAX));
    };
    // first is at least 1, so undated operations are never in the range, while last may be 0. An
    // invalid to therefore gives an empty range, and so does a from after to, because end is
    // searched from begin. The pair is half-open: the first index and the one after the last.
    const std::int32_t first = clampDay(from, 1);
    const std::int32_t last = clampDay(to, 0);
    const auto begin = std::lower_bound(m_dateOrder.begin(), m_dateOrder.end(), first,
                                        [&](Slot s, std::int32_t d) { return day(s) < d; });
    const auto end = std::upper_bound(begin, m_dateOrder.end(), last,
                                      [&](std::int32_t d, Slot s) { return d < day(s); });
    return {std::size_t(begin - m_dateOrder.begin()), std::size_t(end - m_dateOrder.begin())};
}

QDate OperationStore::date(Slot s) const {
    const std::int32_t d = day(s);
    return d == 0 ? QDate() : QDate::fromJulianDay(d);
}

OperationFields OperationStore::fields(Slot s) const {
    const auto text = [](const TextPool& pool, TextId id) -> std::optional<QString> {
        if (id == TextPool::kNull)
            return std::nullopt;
        return pool.text(id);
    };
    return {text(m_names, m_azione[s]),   text(m_kinds, m_operazione[s]),
            text(m_dataTexts, m_data[s]), amount(s, Amount::Lordo),
            amount(s, Amount::Spese),     amount(s, Amount::Netto),
            amount(s, Amount::Quote),     amount(s, Amount::Valore)};
}

std::optional<ShareKey> OperationStore::shareKeyOf(const QString& name) const {
    // A name is still found after all its operations are killed or deleted, because keys are
    // removed only by clear.
    const auto key = m_keyOfText.constFind(name.toUpper());
    if (key == m_keyOfText.constEnd())
        return std::nullopt;
    return *key;
}

std::optional<Slot> OperationStore::liveSlot(std::int64_t rowId) const {
    const std::size_t at = tablePosition(rowId);
    if (at == m_tableOrder.size() || m_rowId[m_tableOrder[at]] != rowId)
        return std::nullopt;
    return m_tableOrder[at];
}

std::int64_t OperationStore::position(std::int64_t rowId) const {
    const std::size_t at = tablePosition(rowId);
    if (at == m_tableOrder.size() || m_rowId[m_tableOrder[at]] != rowId)
        return 0;
    return std::int64_t(at) + 1;
}

// The dated operations run from the end of the undated ones, in date order: one search per
// year finds the next year.
std::vector<int> OperationStore::years() const {
    std::vector<int> out;
    // i starts after the undated operations (day 0). Example: dates 2021-03-01, 2021-07-01 and
    // 2023-01-05 give 2021. A search for 2022-01-01 then lands on the 2023 operation, which gives
    // 2023, and the next search ends the loop.
    std::size_t i =
        std::size_t(std::upper_bound(m_dateOrder.begin(), m_dateOrder.end(), 0,
                                     [&](std::int32_t d, Slot s) { return d < day(s); }) -
                    m_dateOrder.begin());
    while (i < m_dateOrder.size()) {
        const int year = date(m_dateOrder[i]).year();
        out.push_back(year);
        const std::int32_t next = std::int32_t(QDate(year + 1, 1, 1).toJulianDay());
        i = std::size_t(std::lower_bound(m_dateOrder.begin() + std::ptrdiff_t(i), m_dateOrder.end(),
                                         next, [&](Slot s, std::int32_t d) { return day(s) < d; }) -
                        m_dateOrder.begin());
    }
    return out;
}

std::span<const Slot> OperationStore::killedSince(const Mark& mark) const {
    // A mark whose kill count is beyond the log's size also yields nothing.
    if (mark.generation != m_generation || mark.killed > m_killed.size())
        return {};
    return std::span<const Slot>(m_killed).subspan(mark.killed);
}

void OperationStore::dropDeadSlots(std::size_t atLeast) {
    if (m_deadCount == 0 || m_deadCount < atLeast)
        return;
    constexpr Slot gone = ~Slot(0);
    // renumbered maps old slots to new ones, and dead slots keep the value gone. Live slots move
    // down in slot order, so their relative order is kept: with slots 1 and 3 dead out of 0 to 4,
    // slots 0, 2 and 4 become 0, 1 and 2.
    std::vector<Slot> renumbered(slotCount(), gone);
    Slot next = 0;
    for (Slot s = 0; s < slotCount(); ++s) {
        if (!isLive(s))
            continue;
        renumbered[s] = next;
        m_rowId[next] = m_rowId[s];
        m_azione[next] = m_azione[s];
        m_operazione[next] = m_operazione[s];
        m_data[next] = m_data[s];
        for (auto& column : m_amounts)
            column[next] = column[s];
        m_flags[next] = m_flags[s];
        ++next;
    }
    m_rowId.resize(next);
    m_azione.resize(next);
    m_operazione.resize(next);
    m_data.resize(next);
    for (auto& column : m_amounts)
        column.resize(next);
    m_flags.resize(next);
    for (auto* order : {&m_tableOrder, &m_dateOrder})
        for (Slot& s : *order)
            s = renumbered[s];
    // The kill log is emptied and the generation raised, so every earlier Mark yields nothing. The
    // interned texts and their lookup tables are kept.
    m_killed = {};
    m_deadCount = 0;
    ++m_generation;
}

} // namespace quotella
