/*
 * Builds a SQLite file system that wraps the default one and fails a chosen call, keeping all
 * state in file-level globals. FaultVfs's constructor fills the method tables and registers the
 * wrapper as the default. Each wrapped file points to the real file, placed right after it in the
 * same allocation. Every method forwards to that real file unless hits() reports that the armed
 * call has been reached. The destructor restores the real default and clears the fault.
 */
#include "support/faultvfs.h"

#include <sqlite3.h>

#include <cstdlib>
#include <cstring>

namespace kit::test {

namespace {

// n of 0 means disarmed; calls counts only calls of the armed kind, and fired records that one of
// them was failed.
struct Armed {
    FaultKind kind = FaultKind::Read;
    int n = 0;
    bool persistent = false;
    int calls = 0;
    bool fired = false;
};

Armed armed;
sqlite3_vfs* real = nullptr;
sqlite3_vfs faulty;
sqlite3_io_methods methods;

struct File {
    // base comes first, so the sqlite3_file pointer SQLite passes in can be cast to File.
    sqlite3_file base;
    sqlite3_file* real; // the real file follows this struct in the same allocation
};

sqlite3_file* realOf(sqlite3_file* f) {
    return reinterpret_cast<File*>(f)->real;
}

// Counts a call only when it matches the armed kind, and a Full fault also counts Write calls.
// Example: arm(Read, 3) lets reads 1 and 2 through and fails read 3; with persistent, reads 4 and
// later fail too.
bool hits(FaultKind kind) {
    const bool write = kind == FaultKind::Write;
    if (armed.n == 0 || (armed.kind != kind && !(write && armed.kind == FaultKind::Full)))
        return false;
    ++armed.calls;
    if (armed.calls == armed.n || (armed.persistent && armed.calls > armed.n)) {
        armed.fired = true;
        return true;
    }
    return false;
}

// With a Full fault, the write and truncate paths report SQLITE_FULL in place of their own I/O
// error.
int writeError(int error) {
    return armed.kind == FaultKind::Full ? SQLITE_FULL : error;
}

int xClose(sqlite3_file* f) {
    sqlite3_file* r = realOf(f);
    // The real file is closed only if it has methods; clearing the wrapper's pMethods then marks
    // it closed.
    const int rc = r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
    f->pMethods = nullptr;
    return rc;
}

int xRead(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
    if (hits(FaultKind::Read))
        return SQLITE_IOERR_READ;
    return realOf(f)->pMethods->xRead(realOf(f), data, amount, offset);
}

int xWrite(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    if (hits(FaultKind::Write))
        return writeError(SQLITE_IOERR_WRITE);
    return realOf(f)->pMethods->xWrite(realOf(f), data, amount, offset);
}

int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
    if (hits(FaultKind::Write))
        return writeError(SQLITE_IOERR_TRUNCATE);
    return realOf(f)->pMethods->xTruncate(realOf(f), size);
}

// No test loses power, so a sync is counted and answered without waiting for the disk.
int xSync(sqlite3_file*, int) {
    if (hits(FaultKind::Sync))
        return SQLITE_IOERR_FSYNC;
    return SQLITE_OK;
}

int xFileSize(sqlite3_file* f, sqlite3_int64* size) {
    return realOf(f)->pMethods->xFileSize(realOf(f), size);
}

int xLock(sqlite3_file* f, int level) {
    if (hits(FaultKind::Lock))
        return SQLITE_IOERR_LOCK;
    return realOf(f)->pMethods->xLock(realOf(f), level);
}

int xUnlock(sqlite3_file* f, int level) {
    return realOf(f)->pMethods->xUnlock(realOf(f), level);
}

int xCheckReservedLock(sqlite3_file* f, int* out) {
    return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out);
}

int xFileControl(sqlite3_file* f, int op, void* arg) {
    // The layer reads the header through the file pointer: it must get the wrapper, so that
    // its reads meet the faults too.
    if (op == SQLITE_FCNTL_FILE_POINTER) {
        *static_cast<sqlite3_file**>(arg) = f;
        return SQLITE_OK;
    }
    return realOf(f)->pMethods->xFileControl(realOf(f), op, arg);
}

int xSectorSize(sqlite3_file* f) {
    return realOf(f)->pMethods->xSectorSize(realOf(f));
}

int xDeviceCharacteristics(sqlite3_file* f) {
    return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f));
}

int xShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    return realOf(f)->pMethods->xShmMap(realOf(f), page, size, extend, out);
}

int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return realOf(f)->pMethods->xShmLock(realOf(f), offset, n, flags);
}

void xShmBarrier(sqlite3_file* f) {
    realOf(f)->pMethods->xShmBarrier(realOf(f));
}

int xShmUnmap(sqlite3_file* f, int deleteFlag) {
    return realOf(f)->pMethods->xShmUnmap(realOf(f), deleteFlag);
}

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<File*>(f);
    file->base.pMethods = nullptr;
    // file + 1 is just past the File struct, inside the szOsFile bytes reserved for each open.
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    std::memset(file->real, 0, std::size_t(real->szOsFile));
    // pMethods stays null on this early return, so SQLite does not call xClose on a file that
    // never opened.
    if (hits(FaultKind::Open))
        return SQLITE_CANTOPEN;
    const int rc = real->xOpen(real, name, file->real, flags, outFlags);
    // The wrapper gets methods only when the real open gave the real file methods, whatever rc
    // says.
    if (file->real->pMethods)
        file->base.pMethods = &methods;
    return rc;
}

int xDelete(sqlite3_vfs*, const char* name, int syncDir) {
    // Deletes share the Open fault kind and fail with a delete I/O error.
    if (hits(FaultKind::Open))
        return SQLITE_IOERR_DELETE;
    return real->xDelete(real, name, syncDir);
}

int xAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    return real->xAccess(real, name, flags, out);
}

int xFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return real->xFullPathname(real, name, size, out);
}

int xRandomness(sqlite3_vfs*, int size, char* out) {
    return real->xRandomness(real, size, out);
}

int xSleep(sqlite3_vfs*, int microseconds) {
    return real->xSleep(real, microseconds);
}

int xCurrentTime(sqlite3_vfs*, double* out) {
    return real->xCurrentTime(real, out);
}

int xGetLastError(sqlite3_vfs*, int size, char* out) {
    return real->xGetLastError(real, size, out);
}

int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return real->xCurrentTimeInt64(real, out);
}

} // namespace

QString faultName(FaultKind kind) {
    switch (kind) {
    case FaultKind::Read:
        return QStringLiteral("read");
    case FaultKind::Write:
        return QStringLiteral("write");
    case FaultKind::Sync:
        return QStringLiteral("sync");
    case FaultKind::Lock:
        return QStringLiteral("lock");
    case FaultKind::Open:
        return QStringLiteral("open");
    case FaultKind::Full:
        return QStringLiteral("disk full");
    }
    return {};
}

FaultVfs::FaultVfs() {
    // Initialising first makes sqlite3_vfs_find return the default file system; if that fails, the
    // whole test program aborts.
    if (sqlite3_initialize() != SQLITE_OK)
        std::abort();
    real = sqlite3_vfs_find(nullptr);
    methods = {};
    // Version 2 includes the shared-memory methods set below; later members stay null from the
    // zeroing.
    methods.iVersion = 2;
    methods.xClose = xClose;
    methods.xRead = xRead;
    methods.xWrite = xWrite;
    methods.xTruncate = xTruncate;
    methods.xSync = xSync;
    methods.xFileSize = xFileSize;
    methods.xLock = xLock;
    methods.xUnlock = xUnlock;
    methods.xCheckReservedLock = xCheckReservedLock;
    methods.xFileControl = xFileControl;
    methods.xSectorSize = xSectorSize;
    methods.xDeviceCharacteristics = xDeviceCharacteristics;
    methods.xShmMap = xShmMap;
    methods.xShmLock = xShmLock;
    methods.xShmBarrier = xShmBarrier;
    methods.xShmUnmap = xShmUnmap;

    faulty = {};
    faulty.iVersion = 2;
    // Each open gets room for the wrapper followed by the real file.
    faulty.szOsFile = int(sizeof(File)) + real->szOsFile;
    faulty.mxPathname = real->mxPathname;
    faulty.zName = "kit-faults";
    faulty.xOpen = xOpen;
    faulty.xDelete = xDelete;
    faulty.xAccess = xAccess;
    faulty.xFullPathname = xFullPathname;
    faulty.xRandomness = xRandomness;
    faulty.xSleep = xSleep;
    faulty.xCurrentTime = xCurrentTime;
    faulty.xGetLastError = xGetLastError;
    faulty.xCurrentTimeInt64 = xCurrentTimeInt64;
    armed = {};
    // The 1 makes this file system the default, so the code under test uses it without naming it.
    sqlite3_vfs_register(&faulty, 1);
}

FaultVfs::~FaultVfs() {
    sqlite3_vfs_unregister(&faulty);
    // Registering again with 1 makes the real file system the default once more.
    sqlite3_vfs_register(real, 1);
    armed = {};
}

void FaultVfs::arm(FaultKind kind, int n, bool persistent) {
    // Resets calls and fired, so counting starts over with each arm.
    armed = {kind, n, persistent, 0, false};
}

bool FaultVfs::fired() const {
    return armed.fired;
}

int FaultVfs::calls() const {
    return armed.calls;
}

} // namespace kit::test
