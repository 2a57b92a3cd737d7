// Replays the committed corpus of every fuzz target as ordinary tests: the inputs that found
// faults before, and a few of each kind, keep being checked by every build.

#include "targets.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

TEST(FuzzCorpus, EveryTargetPassesItsWholeCorpus) {
    for (const fuzz::Target& target : fuzz::targets()) {
        SCOPED_TRACE(target.name);
        const QDir folder(QStringLiteral(FUZZ_CORPUS_DIR "/") + QLatin1String(target.name));
        const QStringList inputs = folder.entryList(QDir::Files);
        EXPECT_GE(inputs.size(), 5) << "corpus missing in " << folder.path().toStdString();
        for (const QString& name : inputs) {
            SCOPED_TRACE(name.toStdString());
            QFile file(folder.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            EXPECT_EQ(target.entry(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                   std::size_t(bytes.size())),
                      0);
        }
    }
}

} // namespace
