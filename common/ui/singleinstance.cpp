#include "ui/singleinstance.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

#include <unistd.h>

namespace kit::ui {

namespace {

QString lockFolder() {
    // Only an existing runtime folder: asking Qt to make one up prints warnings and may pick
    // a place shared with other users.
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(QString::fromLocal8Bit(runtime)).exists())
        return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return QDir::tempPath();
}

QString safeName(const QString& programName) {
    QString name;
    for (const QChar c : programName)
        name.append(c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_')
                        ? c
                        : QLatin1Char('_'));
    return name.isEmpty() ? QStringLiteral("program") : name;
}

} // namespace

SingleInstanceGuard::SingleInstanceGuard(const QString& programName, const QString& folder) {
    const QString dir = folder.isEmpty() ? lockFolder() : folder;
    // The temporary folder is shared by every user: the user id keeps the locks apart.
    const QString suffix = folder.isEmpty() && dir == QDir::tempPath()
                               ? QStringLiteral("-%1").arg(::getuid())
                               : QString();
    m_path = QDir(dir).filePath(safeName(programName) + suffix + QStringLiteral(".lock"));
    m_lock = std::make_unique<QLockFile>(m_path);
    // Only a dead owner makes a lock stale: a program may run for weeks.
    m_lock->setStaleLockTime(0);
}

SingleInstanceGuard::~SingleInstanceGuard() {
    release();
}

bool SingleInstanceGuard::tryAcquire() {
    if (!m_held)
        m_held = m_lock->tryLock(0);
    return m_held;
}

void SingleInstanceGuard::release() {
    if (m_held) {
        m_lock->unlock();
        m_held = false;
    }
}

} // namespace kit::ui
