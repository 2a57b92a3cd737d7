#pragma once

// What every copy of rows into another file of the same program shares: the target is another
// file, the copy is one transaction on it, and a long copy reports its progress.

#include "db/database.h"

#include <QString>

#include <concepts>
#include <cstddef>
#include <functional>

namespace kit::db {

// Whether two names are the same file, through links and relative folders. A name that does not
// exist yet is compared by its absolute path.
bool sameFile(const QString& a, const QString& b);

// Reports 0..100 over a pass of total steps, only when the percentage changes, so that a long
// copy does not repaint its progress bar for every row.
class ProgressSteps {
public:
    ProgressSteps(std::size_t total, std::function<void(int percent)> report);
    void step();

private:
    std::size_t m_total;
    std::size_t m_done = 0;
    int m_last = -1;
    std::function<void(int)> m_report;
};

// A program's open file as a copy writes into it: its database, and the cursors and records it
// keeps in memory, which refreshAll() brings back to what the file holds.
template <class File>
concept CopyTargetFile = requires(File& f) {
    { *f.db } -> std::convertible_to<Database&>;
    f.refreshAll();
};

// Runs the writes of a copy into target as one transaction: every row or none. A failed copy
// leaves the file as it was, and the target's memory follows the file again.
template <CopyTargetFile File>
Status copyInOneTransaction(File& target, const std::function<Status()>& work) {
    Status s = target.db->transaction(work);
    if (!s)
        target.refreshAll();
    return s;
}

} // namespace kit::db
