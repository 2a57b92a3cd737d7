#pragma once

#include <QByteArrayView>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace kit {

using TextId = std::uint32_t;

// The distinct texts of one field, each stored once in UTF-8 and named by a small number: a
// million records of a few thousand names keep a few thousand strings. Ids count up from 1 in
// the order the texts were first met; 0 stands for Null, which differs from the empty text.
class TextPool {
public:
    static constexpr TextId kNull = 0;

    TextPool();

    // Runs four times for every record read at open: the common cases stay inline.
    TextId intern(QByteArrayView utf8) {
        if (m_last != kNull && equals(m_last, utf8))
            return m_last;
        return lookUp(utf8, hashOf(utf8));
    }
    TextId intern(const std::optional<QString>& text); // nullopt gives kNull
    // For a pool of very many texts: hash first and intern later, so that the table's memory
    // arrives in between.
    std::uint32_t prefetch(QByteArrayView utf8) const;
    TextId intern(QByteArrayView utf8, std::uint32_t hash) {
        if (m_last != kNull && equals(m_last, utf8))
            return m_last;
        return lookUp(utf8, hash);
    }
    // The id of a text met before; nullopt when it was never interned.
    std::optional<TextId> find(QByteArrayView utf8) const;

    QString text(TextId id) const; // a null QString for kNull
    QByteArrayView utf8(TextId id) const {
        return QByteArrayView(m_bytes.data() + begin(id), qsizetype(m_ends[id] - begin(id)));
    }
    // Null and the empty text read alike wherever the program compares what it shows.
    bool isBlank(TextId id) const { return begin(id) == m_ends[id]; }
    std::size_t size() const { return m_ends.size(); } // ids run from 0 to size() - 1
    void clear();

private:
    struct Entry {
        TextId id = kNull; // kNull marks a free entry
        std::uint32_t hash = 0;
    };

    std::size_t begin(TextId id) const { return id == kNull ? 0 : m_ends[id - 1]; }
    bool equals(TextId id, QByteArrayView utf8) const {
        const std::size_t from = begin(id);
        const std::size_t size = m_ends[id] - from;
        return size == std::size_t(utf8.size()) &&
               (size == 0 || std::memcmp(m_bytes.data() + from, utf8.data(), size) == 0);
    }
    static std::uint32_t hashOf(QByteArrayView utf8);
    TextId lookUp(QByteArrayView utf8, std::uint32_t hash);
    std::size_t entryOf(QByteArrayView utf8, std::uint32_t hash) const;
    void grow();

    std::vector<char> m_bytes;
    std::vector<std::size_t> m_ends; // end of each text in m_bytes; m_ends[kNull] is 0
    std::vector<Entry> m_table;      // open addressing over the ids
    TextId m_last = kNull;           // records of one day repeat their texts: checked first
};

} // namespace kit
