#include "form1fixture.h"

#include "widgets/identity.h"

#include <QDir>
#include <QFile>

namespace scadella::test {
namespace {

using Help = ScadellaTest;

// The "?" menu: the manual beside the program with F1, the maker's site and mail (Scadella's own,
// or the settings' when they are addresses of the right kind), and the modal about box.
TEST_F(Help, TheHelpMenuOpensTheManualTheMakersAddressesAndTheAboutBox) {
    // The manual is found relative to programPath, set below, so it is written into that same bin
    // folder before start().
    const QString bin = dir.filePath(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(bin + QStringLiteral("/help/scadella")));
    QFile manual(bin + QStringLiteral("/help/scadella/index.html"));
    ASSERT_TRUE(manual.open(QIODevice::WriteOnly));
    manual.write("<html></html>");
    manual.close();
    places.programPath = bin + QStringLiteral("/scadella");
    seed({});
    ASSERT_TRUE(start());

    EXPECT_EQ(act("mnuHelpGuida")->shortcut(), QKeySequence(Qt::Key_F1));
    act("mnuHelpGuida")->trigger();
    act("mnuHelpAggiornamenti")->trigger();
    act("mnuHelpSegnala")->trigger();
    // Three triggers record exactly three addresses, in trigger order, which the indexed checks
    // below rely on.
    ASSERT_EQ(ws.openedAddresses().size(), 3u);
    EXPECT_EQ(ws.openedAddresses()[0],
              QUrl::fromLocalFile(QFileInfo(manual.fileName()).canonicalFilePath()));
    EXPECT_EQ(ws.openedAddresses()[1].toString(), "https://contabilita.example.org/scadella/");
    EXPECT_EQ(ws.openedAddresses()[2].toString(), "mailto:scadella@contabilita.example.org");

    // An https site replaces the default site. A mail setting that is not a mailto address is
    // passed over, so index 4 still holds the default mail.
    settings->setValue(QStringLiteral("Settings"), QStringLiteral("SitoWeb"),
                       QStringLiteral("https://esempio.example.org/"));
    settings->setValue(QStringLiteral("Settings"), QStringLiteral("PostaElettronica"),
                       QStringLiteral("file:///etc/passwd"));
    act("mnuHelpAggiornamenti")->trigger();
    act("mnuHelpSegnala")->trigger();
    EXPECT_EQ(ws.openedAddresses()[3].toString(), "https://esempio.example.org/");
    EXPECT_EQ(ws.openedAddresses()[4].toString(), "mailto:scadella@contabilita.example.org");

    QString title;
    QString version;
    // The queued handler stands in for the about box's loop and reads its labels while it is open.
    // Its return value becomes the dialog's result.
    ws.queueModal([&](QDialog& about) {
        title = about.windowTitle();
        version = about.findChild<QLabel*>(QStringLiteral("Label1"))->text();
        EXPECT_EQ(about.objectName(), "Dialog3");
        EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("Label4"))->text(),
                  "https://esempio.example.org/");
        return int(QDialog::Rejected);
    });
    act("mnuHelpInformazioni")->trigger();
    EXPECT_EQ(ws.modalCount(), 1);
    EXPECT_EQ(title, "Informazioni su Scadella");
    EXPECT_TRUE(version.startsWith("Versione ")) << version.toStdString();
    // No message was raised, not even for the mail setting that was passed over.
    EXPECT_TRUE(ws.messages().empty());
}

TEST_F(Help, AMissingManualIsReported) {
    // No help folder exists under altrove, so the manual lookup fails.
    places.programPath = dir.filePath(QStringLiteral("altrove/scadella"));
    seed({});
    ASSERT_TRUE(start());
    act("mnuHelpGuida")->trigger();
    EXPECT_TRUE(ws.openedAddresses().empty());
    EXPECT_EQ(messageTexts(), QStringList{"Impossibile trovare la guida in linea."});
}

} // namespace
} // namespace scadella::test
