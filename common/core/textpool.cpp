/*
 * Stores each distinct UTF-8 text once in one byte buffer. A vector of end offsets turns an id
 * into its bytes, and an open-addressing hash table, kept at most half full, turns bytes back into
 * an id. intern compares with the last id returned first, then hashes and probes; a miss appends
 * the bytes, a new end offset and a table entry. Entries keep their hash, so grow rehashes without
 * reading the texts, and clear restores the state the constructor starts from.
 */
#include "core/textpool.h"

namespace kit {

namespace {

std::uint64_t load64(const char* p) {
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

std::uint64_t mix(std::uint64_t a, std::uint64_t b) {
    const unsigned __int128 product =
        (unsigned __int128)(a ^ 0xa0761d6478bd642fULL) * (b ^ 0xe7037ed1a0b428dbULL);
    return std::uint64_t(product) ^ std::uint64_t(product >> 64);
}

} // namespace

// Names and dates are short: two overlapping words cover most of them.
std::uint32_t TextPool::hashOf(QByteArrayView utf8) {
    const char* p = utf8.data();
    const std::size_t n = std::size_t(utf8.size());
    std::uint64_t h = n;
    if (n >= 8) {
        std::size_t i = 0;
        // Whole words are read while at least one more byte lies beyond them, then a last word
        // ending at the final byte, overlapping. For 12 bytes the words start at 0 and 4; for 8
        // bytes only the one at 0 is read.
        for (; i + 8 < n; i += 8)
            h = mix(h, load64(p + i));
        h = mix(h, load64(p + n - 8));
    } else if (n > 0) {
        // Fewer than 8 bytes are zero-padded into one word. The length seeded into h keeps "a"
        // apart from "a" followed by a zero byte.
        std::uint64_t tail = 0;
        std::memcpy(&tail, p, n);
        h = mix(h, tail);
    }
    return std::uint32_t(mix(h, 0x8ebc6af09c88c6e3ULL));
}

TextPool::TextPool() {
    clear();
}

void TextPool::clear() {
    m_bytes = {};
    // Slot 0 belongs to kNull and ends at 0, so id 1 begins at byte 0 and kNull reads as zero
    // bytes.
    m_ends = {0};
    // A power-of-two size lets hash & (size - 1) pick the home entry.
    m_table.assign(64, Entry());
    m_last = kNull;
}

// The entry that holds the text, or the free entry where it belongs.
std::size_t TextPool::entryOf(QByteArrayView utf8, std::uint32_t hash) const {
    const std::size_t mask = m_table.size() - 1;
    std::size_t at = hash & mask;
    // This is linear probing. The loop ends because lookUp grows the table before it can fill.
    for (; m_table[at].id != kNull; at = (at + 1) & mask) {
        if (m_table[at].hash == hash && equals(m_table[at].id, utf8))
            break;
    }
    return at;
}

std::uint32_t TextPool::prefetch(QByteArrayView utf8) const {
    const std::uint32_t hash = hashOf(utf8);
    __builtin_prefetch(&m_table[hash & (m_table.size() - 1)]);
    return hash;
}

TextId TextPool::lookUp(QByteArrayView utf8, std::uint32_t hash) {
    // The table grows before an insert once ids plus one exceed half of it. With 64 entries and 32
    // ends, 66 > 64, so it doubles to 128.
    if (2 * (m_ends.size() + 1) > m_table.size())
        grow();
    const std::size_t at = entryOf(utf8, hash);
    // Remembering the id lets the next record with the same text return before any hashing.
    if (m_table[at].id != kNull)
        return m_last = m_table[at].id;
    m_bytes.insert(m_bytes.end(), utf8.begin(), utf8.end());
    // The new id is the index of its end offset, so ids count up from 1 in the order texts are
    // first met.
    m_ends.push_back(m_bytes.size());
    m_last = TextId(m_ends.size() - 1);
    m_table[at] = {m_last, hash};
    return m_last;
}

TextId TextPool::intern(const std::optional<QString>& text) {
    if (!text)
        return kNull;
    // lookUp copies these bytes into the pool, so the temporary may go once intern returns.
    const QByteArray utf8 = text->toUtf8();
    return intern(QByteArrayView(utf8));
}

std::optional<TextId> TextPool::find(QByteArrayView utf8) const {
    const std::size_t at = entryOf(utf8, hashOf(utf8));
    if (m_table[at].id == kNull)
        return std::nullopt;
    return m_table[at].id;
}

QString TextPool::text(TextId id) const {
    if (id == kNull)
        return {};
    if (isBlank(id))
        return QStringLiteral(""); // empty, not null
    return QString::fromUtf8(utf8(id));
}

void TextPool::grow() {
    // The doubled, empty table is built aside and swapped in. The old entries are then placed by
    // their stored hash under the new mask.
    std::vector<Entry> old(m_table.size() * 2);
    old.swap(m_table);
    const std::size_t mask = m_table.size() - 1;
    for (const Entry& e : old) {
        if (e.id == kNull)
            continue;
        std::size_t at = e.hash & mask;
        while (m_table[at].id != kNull)
            at = (at + 1) & mask;
        m_table[at] = e;
    }
}

} // namespace kit
