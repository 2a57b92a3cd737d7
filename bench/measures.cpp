/*
 * Timing and memory helpers for the benchmark: two median-of-runs timers, a raw SQLite scan of
 * TabellaGenerale that serves as the baseline other figures are divided by, and reads and resets
 * of the process's peak resident memory through Linux /proc files.
 */
#include "measures.h"

#include <QElapsedTimer>
#include <QFile>

#include <sqlite3.h>

#include <algorithm>
#include <vector>

namespace spesario::bench {

// Only work is timed; after runs outside the timed span, and a failure of either stops at once.
// With 3 runs the result is the second-fastest; with an even count it is the upper middle time.
kit::Result<double> medianMs(int runs, const std::function<kit::Status()>& work,
                             const std::function<kit::Status()>& after) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        const kit::Status s = work();
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        if (!s)
            return s.error();
        times.push_back(ms);
        if (after) {
            if (const kit::Status cleaned = after(); !cleaned)
                return cleaned.error();
        }
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

kit::Result<double> medianOfTimed(int runs, const std::function<kit::Result<double>()>& run) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const kit::Result<double> ms = run();
        if (!ms)
            return ms.error();
        times.push_back(*ms);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

kit::Result<ScanTotals> rawScan(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT Categoria, Articolo, Descrizione, Entrate, Uscite, Data "
                           "FROM TabellaGenerale",
                           -1, &stmt, nullptr) != SQLITE_OK)
        return kit::Error{kit::Error::Code::Io, QString::fromUtf8(sqlite3_errmsg(db))};
    std::int64_t rows = 0;
    std::uint64_t checksum = 0;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        // Text columns add their byte length and first byte, Null giving 0; the two amount columns
        // add their integer value, also 0 for Null, so every fetched value feeds the checksum.
        for (int c : {0, 1, 2, 5}) {
            const unsigned char* text = sqlite3_column_text(stmt, c);
            checksum += std::uint64_t(sqlite3_column_bytes(stmt, c)) + (text ? text[0] : 0);
        }
        checksum += std::uint64_t(sqlite3_column_int64(stmt, 3));
        checksum += std::uint64_t(sqlite3_column_int64(stmt, 4));
        ++rows;
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        return kit::Error{kit::Error::Code::Io, QString::fromUtf8(sqlite3_errmsg(db))};
    return ScanTotals{rows, checksum};
}

double peakResidentMb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // VmHWM is given in kB, so 204800 kB gives 200 MB; -1 means the value could not be read.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

void resetPeakResident() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    // Writing 5 to clear_refs resets the peak that peakResidentMb reads; if the file cannot be
    // opened, nothing happens.
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

} // namespace spesario::bench
