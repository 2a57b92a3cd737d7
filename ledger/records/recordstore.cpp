#include "records/recordstore.h"

#include "records/schema.h"

#include "core/dates.h"
#include "db/database.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace spesario {

using kit::Currency;

namespace {

// Room for the records a session adds, without doubling a column of a million for one more.
std::size_t withRoom(std::size_t n) {
    return n + n / 64 + 256;
}

template <typename Column> void makeRoom(Column& column) {
    if (column.size() == column.capacity())
        column.reserve(withRoom(column.size()));
}

std::int32_t dayOf(const QString& text) {
    const std::optional<QDate> date = kit::parseDate(text);
    return date ? std::int32_t(date->toJulianDay()) : 0;
}

} // namespace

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
    m_dayOfText = {0};
    m_categories.clear();
    m_articles.clear();
    m_descriptions.clear();
    m_tableOrder = {};
    m_dateOrder = {};
    m_killed = {};
    m_deadCount = 0;
}

void RecordStore::reserve(std::size_t n) {
    m_rowId.reserve(n);
    for (auto* column : {&m_data, &m_categoria, &m_articolo, &m_descrizione})
        column->reserve(n);
    m_entrate.reserve(n);
    m_uscite.reserve(n);
    m_flags.reserve(n);
}

void RecordStore::setEmpty() {
    clear();
    m_loaded = true;
}

TextId RecordStore::internData(QByteArrayView utf8, bool isNull) {
    if (isNull)
        return TextPool::kNull;
    const TextId id = m_dataTexts.intern(utf8);
    if (id == m_dayOfText.size())
        m_dayOfText.push_back(dayOf(QString::fromUtf8(utf8)));
    return id;
}

kit::Status RecordStore::load(const kit::db::Database& db, std::int64_t expectedRows,
                              const std::function<void(int)>& progress) {
    clear();
    const std::size_t expected = std::size_t(std::max<std::int64_t>(expectedRows, 0));
    reserve(withRoom(expected));
    std::size_t rows = 0;
    const std::size_t reportEvery = std::max<std::size_t>(expected / 100, 1);
    std::size_t nextReport = expected > 0 ? reportEvery : SIZE_MAX;
    int shown = -1;
    const auto report = [&](int percent) {
        if (progress && percent != shown)
            progress(shown = percent);
    };
    report(0);
    const std::vector<QString> fields = {QStringLiteral("Categoria"),   QStringLiteral("Articolo"),
                                         QStringLiteral("Descrizione"), QStringLiteral("Entrate"),
                                         QStringLiteral("Uscite"),      QStringLiteral("Data")};
    const kit::Status scanned =
        db.scan(tables::TabellaGenerale, fields, [&](const kit::db::RowView& r) {
            // A Null text reads as a null view, the empty text as an empty one. Descriptions
            // are many: their lookup waits until the others are done.
            const QByteArrayView descrizione = r.utf8(2);
            const std::uint32_t descrizioneHash =
                descrizione.isNull() ? 0 : m_descriptions.prefetch(descrizione);
            const auto text = [&](TextPool& pool, int field) {
                const QByteArrayView bytes = r.utf8(field);
                return bytes.isNull() ? TextPool::kNull : pool.intern(bytes);
            };
            m_rowId.push_back(r.rowId());
            m_categoria.push_back(text(m_categories, 0));
            m_articolo.push_back(text(m_articles, 1));
            // Null reads as 0: only a 0 needs the second look.
            const std::int64_t entrate = r.integer(3);
            const std::int64_t uscite = r.integer(4);
            std::uint8_t flags = 0;
            flags |= entrate == 0 && r.isNull(3) ? kNullEntrate : 0;
            flags |= uscite == 0 && r.isNull(4) ? kNullUscite : 0;
            m_entrate.push_back(entrate);
            m_uscite.push_back(uscite);
            m_flags.push_back(flags);
            const QByteArrayView data = r.utf8(5);
            m_data.push_back(internData(data, data.isNull()));
            m_descrizione.push_back(descrizione.isNull()
                                        ? TextPool::kNull
                                        : m_descriptions.intern(descrizione, descrizioneHash));
            if (progress && ++rows >= nextReport) {
                report(int(std::min<std::size_t>(rows * 100 / expected, 100)));
                nextReport += reportEvery;
            }
            return true;
        });
    if (!scanned) {
        clear();
        return scanned;
    }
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
    std::vector<std::int32_t> days(m_dayOfText);
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    std::vector<std::uint32_t> rankOfText(m_dayOfText.size());
    for (std::size_t t = 0; t < m_dayOfText.size(); ++t)
        rankOfText[t] = std::uint32_t(std::lower_bound(days.begin(), days.end(), m_dayOfText[t]) -
                                      days.begin());
    std::vector<std::size_t> start(days.size() + 1, 0);
    for (Slot s : m_tableOrder)
        ++start[rankOfText[m_data[s]] + 1];
    std::partial_sum(start.begin(), start.end(), start.begin());
    m_dateOrder.reserve(withRoom(n));
    m_dateOrder.assign(n, 0);
    for (Slot s : m_tableOrder)
        m_dateOrder[start[rankOfText[m_data[s]]]++] = s;
}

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
    m_flags.push_back(std::uint8_t((f.entrate ? 0 : kNullEntrate) | (f.uscite ? 0 : kNullUscite)));
    return s;
}

bool RecordStore::dateBefore(Slot a, Slot b) const {
    const std::int32_t da = day(a);
    const std::int32_t db = day(b);
    return da != db ? da < db : m_rowId[a] < m_rowId[b];
}

void RecordStore::insertByDate(Slot s) {
    const auto at = std::upper_bound(m_dateOrder.begin(), m_dateOrder.end(), s,
                                     [&](Slot a, Slot b) { return dateBefore(a, b); });
    m_dateOrder.insert(at, s);
}

// Leaves the slot readable for the rows listed before, and takes it out of both orders.
void RecordStore::kill(Slot s) {
    const auto byDate = std::lower_bound(m_dateOrder.begin(), m_dateOrder.end(), s,
                                         [&](Slot a, Slot b) { return dateBefore(a, b); });
    if (byDate != m_dateOrder.end() && *byDate == s)
        m_dateOrder.erase(byDate);
    m_flags[s] |= kDead;
    m_killed.push_back(s);
    ++m_deadCount;
}

std::size_t RecordStore::tablePosition(std::int64_t rowId) const {
    return std::size_t(std::lower_bound(m_tableOrder.begin(), m_tableOrder.end(), rowId,
                                        [&](Slot s, std::int64_t id) { return m_rowId[s] < id; }) -
                       m_tableOrder.begin());
}

void RecordStore::add(std::int64_t rowId, const RecordFields& fields) {
    if (!m_loaded)
        return;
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
    kill(m_tableOrder[at]);
    const Slot s = append(rowId, fields);
    m_tableOrder[at] = s;
    insertByDate(s);
}

void RecordStore::remove(std::int64_t rowId) {
    if (!m_loaded)
        return;
    const std::size_t at = tablePosition(rowId);
    if (at == m_tableOrder.size() || m_rowId[m_tableOrder[at]] != rowId)
        return;
    kill(m_tableOrder[at]);
    m_tableOrder.erase(m_tableOrder.begin() + std::ptrdiff_t(at));
}

std::span<const Slot> RecordStore::slotsOfDay(std::int32_t day) const {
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
    return std::int64_t(at) + 1;
}

std::vector<TextId> RecordStore::distinctDataInTableOrder() const {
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
    if (mark.generation != m_generation || mark.killed > m_killed.size())
        return {};
    return std::span<const Slot>(m_killed).subspan(mark.killed);
}

void RecordStore::dropDeadSlots(std::size_t atLeast) {
    if (m_deadCount == 0 || m_deadCount < atLeast)
        return;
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
    ++m_generation;
}

} // namespace spesario
