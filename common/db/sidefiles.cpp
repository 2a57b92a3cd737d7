/*
 * Reads a SQLite file's header and inspects the rollback journal or write-ahead log beside it with
 * plain POSIX reads, to decide whether SQLite would replay it and whether it can be shown to be
 * this file's own. parseHeader decodes the first 100 bytes into a FileHeader. inspectJournal and
 * inspectWal take that header and walk the side file's records through Reader, which gives reads
 * bounded by the size taken at open. Neither inspector writes to any file.
 */
#include "db/sidefiles.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace kit::db::detail {

namespace {

// Reads a big-endian 32-bit word, the order in which every word read here is stored.
std::uint32_t be32(const unsigned char* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// A side file opened for reading only. Closing a descriptor drops this process's POSIX locks on
// that file, which is harmless here: SQLite locks the database file, never its side files.
class Reader {
public:
    explicit Reader(const QByteArray& path) : m_fd(::open(path.constData(), O_RDONLY | O_CLOEXEC)) {
        struct stat info {};
        if (m_fd >= 0 && ::fstat(m_fd, &info) == 0)
            m_size = info.st_size;
        // Only an absent file, or a path through a non-directory, counts as missing; any other
        // open failure leaves ok() false and is reported as Unreadable.
        m_missing = m_fd < 0 && (errno == ENOENT || errno == ENOTDIR);
    }
    ~Reader() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    bool missing() const { return m_missing; }
    bool ok() const { return m_fd >= 0; }
    std::int64_t size() const { return m_size; }
    bool read(void* out, std::int64_t length, std::int64_t offset) const {
        // The size is taken once at open, so a file that grows afterwards is read only up to that
        // size.
        if (offset < 0 || length < 0 || offset + length > m_size)
            return false;
        auto* bytes = static_cast<unsigned char*>(out);
        // Loops because pread may return fewer bytes than asked; end of file (0) or an error fails
        // the read.
        while (length > 0) {
            const ssize_t n = ::pread(m_fd, bytes, std::size_t(length), offset);
            if (n <= 0)
                return false;
            bytes += n;
            length -= n;
            offset += n;
        }
        return true;
    }

private:
    int m_fd;
    std::int64_t m_size = 0;
    bool m_missing = false;
};

bool validPageSize(std::uint32_t size) {
    // A power of two from 512 to 65536: 4096 passes, while 1000 fails because 1000 & 999 is 992,
    // not 0.
    return size >= 512 && size <= 65536 && (size & (size - 1)) == 0;
}

// Whether a saved copy of page 1 is this file's page 1 before the interrupted transaction.
bool samePageOne(const unsigned char* saved, std::int64_t size, const FileHeader& file) {
    const std::optional<FileHeader> old = parseHeader(saved, size);
    if (!old || old->applicationId != file.applicationId || old->pageSize != file.pageSize)
        return false;
    // Saved page 1 with counter 7 fits a file at 7 or at 8, never at 9.
    const bool counterFits =
        file.changeCounter == old->changeCounter || file.changeCounter == old->changeCounter + 1;
    // The transaction that gave an older file its id may be the one interrupted.
    const bool idFits = old->fileId == file.fileId ||
                        (old->fileId == 0 && file.changeCounter == old->changeCounter + 1);
    return counterFits && idFits;
}

constexpr unsigned char journalMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};

} // namespace

std::optional<FileHeader> parseHeader(const unsigned char* bytes, std::int64_t size) {
    if (size < 100 || std::memcmp(bytes, "SQLite format 3", 16) != 0)
        return std::nullopt;
    FileHeader h;
    h.pageSize = std::uint32_t(bytes[16]) << 8 | bytes[17];
    // A stored 1 means 65536, which cannot be held in the two bytes.
    if (h.pageSize == 1)
        h.pageSize = 65536;
    if (!validPageSize(h.pageSize))
        return std::nullopt;
    h.writeVersion = bytes[18];
    h.readVersion = bytes[19];
    h.changeCounter = be32(bytes + 24);
    h.pageCount = be32(bytes + 28);
    // The page count is trusted only when nonzero and when the word at offset 92 equals the change
    // counter; otherwise pageCount is filled but flagged invalid.
    h.pageCountValid = h.pageCount != 0 && be32(bytes + 92) == h.changeCounter;
    h.fileId = be32(bytes + 60);
    h.applicationId = be32(bytes + 68);
    return h;
}

SideFile inspectJournal(const QByteArray& journalPath, const FileHeader& file,
                        std::int64_t fileSize) {
    Reader journal(journalPath);
    if (journal.missing())
        return SideFile::None;
    if (!journal.ok())
        return SideFile::Unreadable;
    unsigned char header[28] = {};
    // An empty journal, or one whose first byte is zero, is treated as left cold and ignored.
    if (journal.size() == 0 || !journal.read(header, 1, 0))
        return SideFile::None;
    if (header[0] == 0)
        return SideFile::None;
    // A journal too short for its 28-byte header, or lacking the magic bytes, is Stray.
    if (!journal.read(header, sizeof header, 0) ||
        std::memcmp(header, journalMagic, sizeof journalMagic) != 0)
        return SideFile::Stray;
    const std::uint32_t initialPages = be32(header + 16);
    const std::uint32_t sectorSize = be32(header + 20);
    const std::uint32_t pageSize = be32(header + 24);
    if (pageSize != file.pageSize || !validPageSize(sectorSize))
        return SideFile::Stray;

    // A record is a 4-byte page number, the page, then a 4-byte checksum: 4104 bytes for 4096-byte
    // pages.
    const std::int64_t recordSize = 8 + std::int64_t(pageSize);
    std::vector<unsigned char> record(std::size_t(recordSize), 0);
    std::int64_t replayed = 0;
    bool pageOneFound = false;
    bool ended = false; // SQLite stops at the first record that fails its checksum
    std::int64_t offset = 0;
    // Each segment starts with a header repeating the magic, a record count at +8 and a checksum
    // seed at +12; its records start one sector after it.
    while (!ended && offset + std::int64_t(sizeof header) <= journal.size()) {
        unsigned char segment[28] = {};
        if (!journal.read(segment, sizeof segment, offset) ||
            std::memcmp(segment, journalMagic, sizeof journalMagic) != 0)
            break;
        const std::uint32_t stated = be32(segment + 8);
        const std::uint32_t checksumStart = be32(segment + 12);
        std::int64_t at = offset + sectorSize;
        const std::int64_t available = (journal.size() - at) / recordSize;
        const std::int64_t records =
            stated == 0xffffffffu ? available : std::min<std::int64_t>(stated, available);
        for (std::int64_t i = 0; i < records; ++i, at += recordSize) {
            if (!journal.read(record.data(), recordSize, at))
                return SideFile::Unreadable;
            const unsigned char* data = record.data() + 4;
            std::uint32_t checksum = checksumStart;
            // The checksum is the seed plus every 200th byte counted back from the page's end:
            // with 1024-byte pages, bytes 824, 624, 424, 224 and 24.
            for (std::int64_t k = std::int64_t(pageSize) - 200; k > 0; k -= 200)
                checksum += data[k];
            if (checksum != be32(data + pageSize)) {
                ended = true;
                break;
            }
            ++replayed;
            // Only the first saved copy of page 1 is compared; if it is not this file's, the whole
            // journal is Stray.
            if (be32(record.data()) == 1 && !pageOneFound) {
                pageOneFound = true;
                if (!samePageOne(data, pageSize, file))
                    return SideFile::Stray;
            }
        }
        if (stated == 0 || stated == 0xffffffffu)
            break;
        // The next segment starts at the first sector boundary at or after the records' end: with
        // 512-byte sectors, records ending at 4616 put it at 5120.
        offset = (at + sectorSize - 1) / sectorSize * sectorSize;
    }
    if (pageOneFound)
        return SideFile::Belongs;
    // Nothing to undo; SQLite would only cut the file back to the size the journal names.
    if (replayed == 0 && std::int64_t(initialPages) * pageSize == fileSize)
        return SideFile::None;
    return SideFile::Stray;
}

SideFile inspectWal(const QByteArray& walPath, const FileHeader& file) {
    Reader wal(walPath);
    if (wal.missing())
        return SideFile::None;
    if (!wal.ok())
        return SideFile::Unreadable;
    if (wal.size() == 0)
        return SideFile::None;
    // A log only matters to a file in WAL mode, where both version bytes are 2; beside a
    // rollback-mode file, a non-empty log is Stray.
    if (file.writeVersion != 2 || file.readVersion != 2)
        return SideFile::Stray;
    unsigned char header[32] = {};
    if (!wal.read(header, sizeof header, 0))
        return SideFile::Stray;
    const std::uint32_t magic = be32(header);
    if ((magic != 0x377f0682u && magic != 0x377f0683u) || be32(header + 8) != file.pageSize)
        return SideFile::Stray;

    const std::int64_t frameSize = 24 + std::int64_t(file.pageSize);
    std::vector<unsigned char> frame(std::size_t(frameSize), 0);
    std::optional<std::vector<unsigned char>> lastPageOne;
    // Frames are a 24-byte header plus a page, from byte 32: with 4096-byte pages, at 32, 4152,
    // 8272; a frame cut short at the end is not read.
    for (std::int64_t at = 32; at + frameSize <= wal.size(); at += frameSize) {
        if (!wal.read(frame.data(), frameSize, at))
            return SideFile::Unreadable;
        if (std::memcmp(frame.data() + 8, header + 16, 8) != 0)
            break; // salts of an older generation: SQLite reads no further
        // A later frame for page 1 replaces an earlier one, so only the last is compared.
        if (be32(frame.data()) == 1)
            lastPageOne.emplace(frame.begin() + 24, frame.end());
    }
    // With no page 1 in the log it is taken as the file's own; with one, the application id and
    // file id must match. Change counters are not compared here.
    if (lastPageOne) {
        const std::optional<FileHeader> logged =
            parseHeader(lastPageOne->data(), std::int64_t(lastPageOne->size()));
        if (!logged || logged->applicationId != file.applicationId || logged->fileId != file.fileId)
            return SideFile::Stray;
    }
    return SideFile::Belongs;
}

} // namespace kit::db::detail
