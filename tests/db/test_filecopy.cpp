/*
 * Checks copyToNewFile with a 300000-byte source: the copy matches it byte for byte; a second copy
 * onto an existing target fails with Exists, a missing source fails with NotFound, and a target in
 * a missing folder fails. Afterwards the folder holds only a and da, so no failed copy leaves a
 * file behind.
 */
#include "db/filecopy.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(FileCopy, ACopyNeverReplacesAFileAndLeavesNothingWhenItFails) {
    QTemporaryDir dir;
    const QString from = dir.filePath(QStringLiteral("da"));
    const QString to = dir.filePath(QStringLiteral("a"));
    QFile source(from);
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    const QByteArray bytes(300000, 'z');
    source.write(bytes);
    source.close();

    ASSERT_TRUE(kit::db::copyToNewFile(from, to).ok());
    QFile copy(to);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), bytes);
    EXPECT_EQ(kit::db::copyToNewFile(from, to).error().code, kit::Error::Code::Exists);
    EXPECT_EQ(kit::db::copyToNewFile(dir.filePath(QStringLiteral("manca")),
                                     dir.filePath(QStringLiteral("b")))
                  .error()
                  .code,
              kit::Error::Code::NotFound);
    EXPECT_FALSE(kit::db::copyToNewFile(from, dir.filePath(QStringLiteral("no/c"))).ok());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"a", "da"}));
}

} // namespace
