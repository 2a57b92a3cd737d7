/*
 * Compares file names through their canonical paths. It also reports copy progress as a percentage
 * that rises, so a pass reports at most 101 times.
 */
#include "db/copying.h"

#include <QFileInfo>

#include <algorithm>

namespace kit::db {

bool sameFile(const QString& a, const QString& b) {
    const QString ca = QFileInfo(a).canonicalFilePath();
    const QString cb = QFileInfo(b).canonicalFilePath();
    // canonicalFilePath is empty for a name that does not exist, so then both names are compared
    // as absolute paths.
    if (!ca.isEmpty() && !cb.isEmpty())
        return ca == cb;
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

ProgressSteps::ProgressSteps(std::size_t total, std::function<void(int)> report)
    : m_total(total), m_report(std::move(report)) {}

void ProgressSteps::step() {
    if (!m_report || m_total == 0)
        return;
    ++m_done;
    // min holds any extra steps at 100. With a total of 3, the reports are 33, 66, then 100.
    const int percent = int(std::min(m_done, m_total) * 100 / m_total);
    if (percent != m_last)
        m_report(m_last = percent);
}

} // namespace kit::db
