#pragma once

// What the layer reads from a database file's header and from the files SQLite keeps beside it,
// without opening them through SQLite: SQLite would replay a journal at the first read.

#include <QByteArray>

#include <cstdint>
#include <optional>

namespace kit::db::detail {

struct FileHeader {
    std::uint32_t pageSize = 0;
    std::uint8_t writeVersion = 0; // 1 rollback journal, 2 WAL; higher: not writable
    std::uint8_t readVersion = 0;  // 1 rollback journal, 2 WAL; higher: not readable
    std::uint32_t changeCounter = 0;
    std::uint32_t pageCount = 0; // valid only when pageCountValid
    bool pageCountValid = false;
    std::uint32_t fileId = 0; // user_version: the random number the layer gives each file
    std::uint32_t applicationId = 0;
};

// The header of a SQLite file from its first 100 bytes; nullopt when they are not one.
std::optional<FileHeader> parseHeader(const unsigned char* bytes, std::int64_t size);

enum class SideFile {
    None,      // missing, empty, or left cold by a finished transaction: SQLite ignores it
    Belongs,   // holds a change of this very file, which SQLite will undo or apply
    Stray,     // would change the file but cannot be shown to be its own
    Unreadable // could not be read
};

// A rollback journal beside the file. It belongs when the copy of page 1 it saved is the file's
// own: same application id, page size and file id, and a change counter the interrupted
// transaction could have left (the same, or one more).
SideFile inspectJournal(const QByteArray& journalPath, const FileHeader& file,
                        std::int64_t fileSize);

// A write-ahead log beside the file. A file in rollback mode has no log of its own; a file in WAL
// mode owns its log unless a copy of page 1 in it names another file.
SideFile inspectWal(const QByteArray& walPath, const FileHeader& file);

} // namespace kit::db::detail
