#pragma once

#include <QString>

namespace kit::test {

// Which calls of the file system a fault hits.
enum class FaultKind {
    Read,  // xRead
    Write, // xWrite and xTruncate
    Sync,  // xSync
    Lock,  // xLock
    Open,  // xOpen, xDelete
    Full,  // xWrite and xTruncate, failing with "disk full"
};

QString faultName(FaultKind kind);

// A SQLite file system of the tests that passes every call on to the default one, except that it
// fails the Nth call of one kind, as a failing disk would. While it lives it is the default file
// system of the process, so the code under test needs no change to use it. One at a time.
// Syncs are counted but not done: no test loses power, and the tests run faster.
class FaultVfs {
public:
    FaultVfs();
    ~FaultVfs();
    FaultVfs(const FaultVfs&) = delete;
    FaultVfs& operator=(const FaultVfs&) = delete;

    // Fails the nth call of kind from now on (1-based); persistent keeps failing every later call
    // of that kind too, as a full disk does. n = 0 disarms.
    void arm(FaultKind kind, int n, bool persistent = false);
    void disarm() { arm(FaultKind::Read, 0); }
    // Whether the armed fault has failed a call since arm().
    bool fired() const;
    // Calls of the armed kind seen since arm().
    int calls() const;
};

} // namespace kit::test
