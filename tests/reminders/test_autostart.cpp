/*
 * Checks two things about the autostart entry. The first is how a program path becomes the desktop
 * file's Exec value. The second is how setOn writes and removes the file that isOn and filePath
 * report on, inside a temporary directory.
 */
#include "autostart.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace scadella {
namespace {

TEST(Autostart, ProgramPathsBecomeOneExecArgument) {
    const struct {
        const char* path;
        const char* exec;
    } cases[] = {
        {"/usr/bin/scadella", "/usr/bin/scadella"},
        {"/home/anna/I miei programmi/scadella", "\"/home/anna/I miei programmi/scadella\""},
        {"/opt/100%/scadella", "/opt/100%%/scadella"},
        {"/opt/$HOME/scadella", "\"/opt/\\\\$HOME/scadella\""},
        {"/opt/a\"b/scadella", "\"/opt/a\\\\\"b/scadella\""},
        {"/opt/a\\b/scadella", "\"/opt/a\\\\\\\\b/scadella\""},
    };
    // A plain path passes unchanged, and a path with spaces is only quoted. A percent sign is
    // doubled without quoting. With $, a double quote or a backslash the path is quoted, each gets
    // a backslash before it, and then every backslash is doubled, so one backslash becomes four.
    for (const auto& c : cases)
        EXPECT_EQ(AutostartEntry::execArgument(QString::fromUtf8(c.path)),
                  QString::fromUtf8(c.exec))
            << c.path;
}

TEST(Autostart, TheEntryIsWrittenReadAndRemoved) {
    QTemporaryDir dir;
    AutostartEntry entry(dir.filePath(QStringLiteral("config/autostart")),
                         QStringLiteral("/usr/bin/scadella"));
    EXPECT_FALSE(entry.isOn());
    ASSERT_TRUE(entry.setOn(true).ok());
    EXPECT_TRUE(entry.isOn());
    QFile file(entry.filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    file.close();
    EXPECT_TRUE(text.startsWith("[Desktop Entry]\n"));
    EXPECT_TRUE(text.contains("\nType=Application\n"));
    EXPECT_TRUE(text.contains("\nExec=/usr/bin/scadella\n"));
    EXPECT_TRUE(entry.filePath().endsWith(QStringLiteral("/scadella.desktop")));

    // A desktop that switched it off keeps the file with Hidden=true.
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("Hidden=true\n");
    file.close();
    // The file still exists here, yet the appended Hidden=true line alone makes isOn report off.
    EXPECT_FALSE(entry.isOn());

    ASSERT_TRUE(entry.setOn(false).ok());
    EXPECT_FALSE(QFile::exists(entry.filePath()));
    // Switching off again, with no file left to remove, still succeeds.
    EXPECT_TRUE(entry.setOn(false).ok());
}

} // namespace
} // namespace scadella
