#pragma once

#include <QString>

#include <memory>

class QLockFile;

namespace kit::ui {

// Keeps a second copy of a program from running for the same user: a lock file in the user's
// runtime folder, named after the program. A lock left by a process that no longer runs is
// taken over, however recent.
class SingleInstanceGuard {
public:
    // `folder` empty: the user's runtime folder, or the temporary folder when there is none.
    explicit SingleInstanceGuard(const QString& programName, const QString& folder = {});
    ~SingleInstanceGuard();
    SingleInstanceGuard(const SingleInstanceGuard&) = delete;
    SingleInstanceGuard& operator=(const SingleInstanceGuard&) = delete;

    // True when this process now holds the lock (also when it already did).
    bool tryAcquire();
    bool isHeld() const { return m_held; }
    // Releases early; the destructor does it otherwise.
    void release();
    QString lockFilePath() const { return m_path; }

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
    bool m_held = false;
};

} // namespace kit::ui
