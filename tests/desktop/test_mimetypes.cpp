#include "support/ledgerbuilder.h"
#include "support/portfoliobuilder.h"

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

// The suite's file types compiled by shared-mime-info into a data folder of the test's own, the
// only one Qt's MIME database reads here, next to the desktop's standard types.
class MimeTypes : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(data.isValid());
        const QString packages = data.filePath(QStringLiteral("mime/packages"));
        ASSERT_TRUE(QDir().mkpath(packages));
        ASSERT_TRUE(QFile::copy(QStringLiteral("/usr/share/mime/packages/freedesktop.org.xml"),
                                packages + QStringLiteral("/freedesktop.org.xml")))
            << "shared-mime-info is not installed";
        ASSERT_TRUE(QFile::copy(QStringLiteral(MIME_PACKAGE),
                                packages + QStringLiteral("/contabilita.xml")));
        const QString tool = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
        ASSERT_FALSE(tool.isEmpty()) << "shared-mime-info is not installed";
        QProcess update;
        update.start(tool, {data.filePath(QStringLiteral("mime"))});
        ASSERT_TRUE(update.waitForFinished(60000));
        ASSERT_EQ(update.exitCode(), 0) << update.readAllStandardError().toStdString();
        qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
        qputenv("XDG_DATA_DIRS", data.path().toLocal8Bit());

        files.emplace();
        ASSERT_TRUE(files->isValid());
        spesario::testing::makeLedgerFile(file("casa.mdb"));
        quotella::testing::makePortfolioFile(file("titoli.mdb"));
        ASSERT_TRUE(QFile::copy(file("casa.mdb"), file("casa senza nome")));
        ASSERT_TRUE(QFile::copy(file("titoli.mdb"), file("titoli.dat")));
        ASSERT_TRUE(QFile::copy(QStringLiteral(SCADELLA_TEMPLATE), file("Scadella.mdb")));
        QFile text(file("note.mdb"));
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("SQLite format 3\0 non sono un database", 37);
    }
    static void TearDownTestSuite() { files.reset(); }

    static QString file(const char* name) { return files->filePath(QString::fromUtf8(name)); }

    static inline QTemporaryDir data;
    static inline std::optional<QTemporaryDir> files;
};

TEST_F(MimeTypes, LedgersAndPortfoliosAreKnownByTheirContent) {
    const QMimeDatabase db;
    const struct {
        const char* file;
        const char* type;
    } cases[] = {
        {"casa.mdb", "application/x-spesario"},
        {"casa senza nome", "application/x-spesario"},
        {"titoli.mdb", "application/x-quotella"},
        {"titoli.dat", "application/x-quotella"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(db.mimeTypeForFile(file(c.file)).name(), c.type) << c.file;
        EXPECT_EQ(db.mimeTypeForFile(file(c.file), QMimeDatabase::MatchContent).name(), c.type)
            << c.file;
    }
    EXPECT_TRUE(db.mimeTypeForName(QStringLiteral("application/x-spesario"))
                    .inherits(QStringLiteral("application/vnd.sqlite3")));
}

TEST_F(MimeTypes, OtherFilesNamedLikeThemAreNot) {
    const QMimeDatabase db;
    // By their content; a .mdb that is neither is left to the name, which cannot tell.
    for (const char* name : {"Scadella.mdb", "note.mdb"}) {
        const QString type = db.mimeTypeForFile(file(name), QMimeDatabase::MatchContent).name();
        EXPECT_NE(type, "application/x-spesario") << name;
        EXPECT_NE(type, "application/x-quotella") << name;
    }
    // By its name alone a .mdb may be either program's, or another database altogether.
    QStringList byName;
    for (const QMimeType& t : db.mimeTypesForFileName(QStringLiteral("conti.mdb")))
        byName << t.name();
    EXPECT_TRUE(byName.contains("application/x-spesario")) << byName.join(' ').toStdString();
    EXPECT_TRUE(byName.contains("application/x-quotella")) << byName.join(' ').toStdString();
}

} // namespace
