/*
 * Times benchmark work and reads this process's peak memory. Both timing loops collect one
 * millisecond figure per run, stop at the first failure and reduce the figures with median.
 * rawScan gives the baseline that the other figures are divided by. The memory functions read and
 * reset the Linux VmHWM figure through /proc.
 */
#include "timing.h"

#include "db/database.h"

#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <vector>

namespace quotella::bench {

namespace {

// Takes the element at size/2 of the sorted times: the middle one for 3 runs, and for 4 runs
// [1,2,3,4] the third, 3.
kit::Result<double> median(std::vector<double> times) {
    if (times.empty())
        return kit::Error{kit::Error::Code::Generic, QStringLiteral("no runs")};
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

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
    return median(std::move(times));
}

kit::Result<double> medianOfTimed(int runs, const std::function<kit::Result<double>()>& run) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const kit::Result<double> ms = run();
        if (!ms)
            return ms.error();
        times.push_back(*ms);
    }
    return median(std::move(times));
}

kit::Result<std::int64_t> rawScan(const kit::db::Database& db) {
    auto query = db.query(QStringLiteral("SELECT Azione, Operazione, Data, Lordo, Spese, Netto, "
                                         "Quote, Valore FROM TabellaAcquisti"));
    if (!query)
        return query.error();
    kit::db::Query& scan = query.value();
    std::int64_t rows = 0;
    std::uint64_t checksum = 0; // of the values read, so that no read can be left out
    kit::Result<bool> row = scan.next();
    for (; row.ok() && *row; row = scan.next()) {
        for (int c : {0, 1, 2}) {
            const QByteArrayView text = scan.utf8(c);
            checksum += std::uint64_t(text.size()) + (text.isEmpty() ? 0 : std::uint8_t(text[0]));
        }
        for (int c = 3; c < 8; ++c)
            checksum += std::uint64_t(scan.integer(c));
        ++rows;
    }
    if (!row)
        return row.error();
    // The count depends on the checksum so that the reads cannot be dropped as unused. A scan
    // whose rows all add nothing returns -1, which no record count matches.
    return checksum == 0 && rows > 0 ? -1 : rows;
}

double peakResidentMb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

void resetPeakResident() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

} // namespace quotella::bench
