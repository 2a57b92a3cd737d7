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
        // Another program's SQLite database that happens to be named .mdb.
        QFile foreign(file("altro.mdb"));
        ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
        QByteArray header = QByteArray("SQLite format 3\0", 16) + QByteArray(84, '\0');
        header.replace(68, 4, "ALTR");
        foreign.write(header);
        foreign.close();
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
}

TEST_F(MimeTypes, OtherFilesNamedLikeThemAreNot) {
    const QMimeDatabase db;
    // The reminder program's database has a type of its own; a .mdb that is none of ours,
    // whether another SQLite database or not, is neither a ledger nor a portfolio.
    EXPECT_EQ(db.mimeTypeForFile(file("Scadella.mdb")).name(), "application/x-scadella");
    for (const char* name : {"Scadella.mdb", "altro.mdb", "note.mdb"}) {
        for (const auto mode : {QMimeDatabase::MatchDefault, QMimeDatabase::MatchContent}) {
            const QString type = db.mimeTypeForFile(file(name), mode).name();
            EXPECT_NE(type, "application/x-spesario") << name;
            EXPECT_NE(type, "application/x-quotella") << name;
        }
    }
    // By its name alone a .mdb is the system's database type: only the header makes it ours.
    const QList<QMimeType> byName = db.mimeTypesForFileName(QStringLiteral("conti.mdb"));
    ASSERT_FALSE(byName.isEmpty());
    EXPECT_EQ(byName.first().name(), "application/vnd.ms-access");
}

} // namespace
