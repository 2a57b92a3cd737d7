/*
 * The single-instance lock is tested in a temporary folder, both within one process and against
 * the lock helper run as a separate process. The helper's exit code reports 0 when it took the
 * lock and 3 when the lock is held elsewhere. Release, takeover after a process died holding the
 * lock, separate locks per program name and the default folder are covered.
 */
#include "ui/singleinstance.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using kit::ui::SingleInstanceGuard;

const QString program = QStringLiteral("Spesario");

// Runs the helper in its own process and returns its exit code.
int otherProcess(const QString& folder, const QString& mode) {
    QProcess helper;
    helper.start(QStringLiteral(KIT_LOCK_HELPER), {folder, program, mode});
    // A timeout or crash returns -1, which differs from each of the helper's codes.
    if (!helper.waitForFinished(60000) || helper.exitStatus() != QProcess::NormalExit)
        return -1;
    return helper.exitCode();
}

TEST(SingleInstanceGuard, AnotherProcessIsRefusedUntilTheFirstReleases) {
    QTemporaryDir dir;
    {
        SingleInstanceGuard first(program, dir.path());
        ASSERT_TRUE(first.tryAcquire());
        EXPECT_EQ(otherProcess(dir.path(), QStringLiteral("try")), 3);
    }
    EXPECT_EQ(otherProcess(dir.path(), QStringLiteral("try")), 0);
}

TEST(SingleInstanceGuard, ASecondGuardInTheSameProcessIsRefused) {
    QTemporaryDir dir;
    SingleInstanceGuard first(program, dir.path());
    ASSERT_TRUE(first.tryAcquire());
    SingleInstanceGuard second(program, dir.path());
    EXPECT_FALSE(second.tryAcquire());
    first.release();
    EXPECT_TRUE(second.tryAcquire());
}

TEST(SingleInstanceGuard, TheLockOfACrashedProcessIsTakenOver) {
    QTemporaryDir dir;
    // "die" leaves its lock file behind, yet a new guard must still take the lock.
    ASSERT_EQ(otherProcess(dir.path(), QStringLiteral("die")), 0);
    SingleInstanceGuard guard(program, dir.path());
    ASSERT_TRUE(QFile::exists(guard.lockFilePath()));
    EXPECT_TRUE(guard.tryAcquire());
}

TEST(SingleInstanceGuard, ProgramsLockApart) {
    QTemporaryDir dir;
    SingleInstanceGuard spesario(program, dir.path());
    SingleInstanceGuard quotella(QStringLiteral("Quotella"), dir.path());
    EXPECT_TRUE(spesario.tryAcquire());
    EXPECT_TRUE(quotella.tryAcquire());
}

TEST(SingleInstanceGuard, DefaultsToAFolderOfTheUserAndKeepsTheNameInIt) {
    // Each '/' and '.' becomes '_', so "KitProva/../Nome" gives "KitProva____Nome" and the file
    // stays in the folder.
    SingleInstanceGuard guard(QStringLiteral("KitProva/../Nome"));
    const QFileInfo lock(guard.lockFilePath());
    EXPECT_TRUE(lock.fileName().startsWith(QStringLiteral("KitProva____Nome")))
        << guard.lockFilePath().toStdString();
    EXPECT_TRUE(lock.fileName().endsWith(QStringLiteral(".lock")));
    EXPECT_TRUE(guard.tryAcquire());
    EXPECT_TRUE(QFile::exists(guard.lockFilePath()));
    guard.release();
    // release removes the lock file.
    EXPECT_FALSE(QFile::exists(guard.lockFilePath()));
}

} // namespace
