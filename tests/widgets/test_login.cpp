/*
 * Tests the login windows over a one-column TabellaLogin table in a fresh database: adding,
 * checking, changing and removing a password. Each window is run through the scripted service's
 * modal queue, where onModal checks the object name, shows the dialog, acts on it and returns the
 * result its buttons left. Messages and Yes/No questions go through the same service and take
 * queued answers in order. The Scadella variant asks a question before its add window, so tests
 * for it queue an answer before the window's action.
 */
#include "widgets/login.h"

#include "db/database.h"
#include "db/userpassword.h"
#include "support/scriptedwindowservice.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace kit::widgets {
namespace {

using test::ScriptedWindowService;
using ui::Answer;
using ui::Icon;

class LoginWindows : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        auto created =
            db::Database::create(dir.filePath(QStringLiteral("conti.db")),
                                 {0x50524f56, QStringLiteral("prova"), QStringLiteral("k")});
        ASSERT_TRUE(created.ok());
        database = std::move(created).value();
        ASSERT_TRUE(database
                        ->createTable({QStringLiteral("TabellaLogin"),
                                       {{QStringLiteral("Login"), db::FieldType::Text}}})
                        .ok());
        auto opened = database->openTable(QStringLiteral("TabellaLogin"));
        ASSERT_TRUE(opened.ok());
        login = std::move(opened).value();
    }

    // The next window of ours: shown, acted on, answered with the result it was left with.
    void onModal(const char* name, std::function<void(QDialog&)> action) {
        // The action runs when the code under test opens its next modal window; name and action
        // are captured by value because onModal has returned by then.
        ws.queueModal([name, action](QDialog& d) {
            EXPECT_EQ(d.objectName(), QString::fromLatin1(name));
            d.show();
            action(d);
            d.hide();
            // The dialog's result, accepted or rejected by the buttons pressed, is what the code
            // under test sees as the modal outcome.
            return d.result();
        });
    }
    static void type(QDialog& d, const char* box, const QString& text) {
        auto* edit = d.findChild<QLineEdit*>(QString::fromLatin1(box));
        ASSERT_NE(edit, nullptr) << box;
        // Every password box is also checked to hide what is typed.
        EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
        edit->setText(text);
    }
    static void press(QDialog& d, const char* button) {
        auto* b = d.findChild<QPushButton*>(QString::fromLatin1(button));
        ASSERT_NE(b, nullptr) << button;
        b->click();
    }
    QStringList rows() {
        QStringList out;
        EXPECT_TRUE(database
                        ->scan(QStringLiteral("TabellaLogin"), {QStringLiteral("Login")},
                               [&](const db::RowView& r) {
                                   out << r.text(0);
                                   return true;
                               })
                        .ok());
        return out;
    }
    void setPassword(const QString& password) {
        // Stores a password without a window, so tests can start from a table that already has
        // one.
        ASSERT_TRUE(db::addPassword(*login, password).ok());
    }
    // Only valid after at least one message has been shown.
    const ScriptedWindowService::ShownMessage& lastMessage() const { return ws.messages().back(); }

    QTemporaryDir dir;
    ScriptedWindowService ws;
    std::unique_ptr<db::Database> database;
    std::unique_ptr<db::Table> login;
};

// Empty boxes and boxes differing only in case are refused; Standard says "non valida" and
// Scadella "non corrisponde". After each refusal the window stays with the first box selected, and
// Cancel returns false with nothing stored.
TEST_F(LoginWindows, NewPasswordBoxesMustBeFilledAndEqual) {
    const struct {
        LoginVariant variant;
        const char* first;
        const char* second;
        const char* message;
    } cases[] = {
        {LoginVariant::Standard, "", "", "Password non valida. Riprovare."},
        {LoginVariant::Standard, "Uno", "uno", "Password non valida. Riprovare."},
        {LoginVariant::Scadella, "Uno", "", "La password non corrisponde. Riprovare."},
    };
    for (const auto& c : cases) {
        ws.clearMessages();
        // Scadella asks before opening its window, so a Yes is queued for that question.
        if (c.variant == LoginVariant::Scadella)
            ws.queueAnswer(Answer::Yes);
        onModal("frmLoginNuova", [&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), "Aggiungi password");
            type(d, "txtPassword1", QString::fromLatin1(c.first));
            type(d, "txtPassword2", QString::fromLatin1(c.second));
            press(d, "cmdOK");
            EXPECT_TRUE(d.isVisible()) << "the window stays";
            auto* first = d.findChild<QLineEdit*>(QStringLiteral("txtPassword1"));
            // After a refusal the whole text of the first box is selected, which for empty boxes
            // is the empty string.
            EXPECT_EQ(first->selectedText(), first->text());
            press(d, "cmdCancel");
        });
        EXPECT_FALSE(aggiungiPassword(ws, nullptr, *login, c.variant));
        ASSERT_FALSE(ws.messages().empty());
        EXPECT_EQ(lastMessage().text, c.message);
        EXPECT_EQ(lastMessage().icon, Icon::Exclamation);
        EXPECT_TRUE(rows().isEmpty()) << c.first << "/" << c.second;
    }
    EXPECT_TRUE(ws.unanswered().isEmpty()) << ws.unanswered().join(u'\n').toStdString();
}

TEST_F(LoginWindows, AddingStoresAHashAndTheCheckAcceptsOnlyTheSameCase) {
    onModal("frmLoginNuova", [](QDialog& d) {
        type(d, "txtPassword1", "Segreto");
        type(d, "txtPassword2", "Segreto");
        press(d, "cmdOK");
    });
    EXPECT_TRUE(aggiungiPassword(ws, nullptr, *login, LoginVariant::Standard));
    EXPECT_EQ(lastMessage().text, "La password è stata aggiunta.");
    EXPECT_EQ(lastMessage().icon, Icon::Information);
    ASSERT_EQ(rows().size(), 1);
    // The stored row is checked as a hash, so the typed text itself is not what reached the table.
    EXPECT_TRUE(db::isPasswordHash(rows()[0].toUtf8()));

    // Wrong, then another case, then right: each refusal keeps the window and selects the text.
    onModal("frmLoginVerifica", [this](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Password richiesta");
        for (const char* wrong : {"sbagliata", "segreto"}) {
            type(d, "txtPassword", wrong);
            press(d, "cmdOK");
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(lastMessage().text, "Password non valida. Riprovare.");
            EXPECT_EQ(lastMessage().title, "Accesso");
            EXPECT_EQ(d.findChild<QLineEdit*>("txtPassword")->selectedText(), wrong);
        }
        type(d, "txtPassword", "Segreto");
        press(d, "cmdOK");
    });
    EXPECT_TRUE(verifyPassword(ws, nullptr, *login, LoginVariant::Standard));

    // Cancel makes the check fail.
    onModal("frmLoginVerifica", [](QDialog& d) { press(d, "cmdCancel"); });
    EXPECT_FALSE(verifyPassword(ws, nullptr, *login, LoginVariant::Standard));
    EXPECT_TRUE(ws.unanswered().isEmpty()) << ws.unanswered().join(u'\n').toStdString();
}

TEST_F(LoginWindows, NoRowAsksNothingAndAnUnreadableTableLetsNobodyIn) {
    // With no row there is nothing to check: verifyPassword returns true and opens no window.
    EXPECT_TRUE(verifyPassword(ws, nullptr, *login, LoginVariant::Standard));
    EXPECT_EQ(ws.modalCount(), 0);
    // Once the database is closed the read fails, so nobody gets in, an exclamation message is
    // shown and no window is opened.
    ASSERT_TRUE(database->close().ok());
    EXPECT_FALSE(verifyPassword(ws, nullptr, *login, LoginVariant::Standard));
    EXPECT_EQ(ws.modalCount(), 0);
    EXPECT_EQ(lastMessage().icon, Icon::Exclamation);
}

// A saved change keeps the window open with the new text; cancelling afterwards still returns true
// and leaves "Due" as the password. Removing asks first, and only Yes deletes the row, disables OK
// and hides the window.
TEST_F(LoginWindows, ChangeStaysOpenAndRemoveAsksFirst) {
    setPassword(QStringLiteral("Uno"));
    onModal("frmLoginCambia", [this](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Cambia/Rimuovi password");
        type(d, "txtPassword1", "Due");
        type(d, "txtPassword2", "Tre");
        press(d, "cmdOK");
        EXPECT_EQ(lastMessage().text, "Password non valida. Riprovare.");
        type(d, "txtPassword2", "Due");
        press(d, "cmdOK");
        EXPECT_EQ(lastMessage().text, "La password è stata modificata.");
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.findChild<QLineEdit*>("txtPassword1")->text(), "Due");
        press(d, "cmdCancel");
    });
    EXPECT_TRUE(cambiaPassword(ws, nullptr, *login, LoginVariant::Standard));
    EXPECT_FALSE(*db::checkPassword(*login, QStringLiteral("Uno")));
    EXPECT_TRUE(*db::checkPassword(*login, QStringLiteral("Due")));

    // Answers are used in order: the first press of Command1 gets No, the second gets Yes.
    ws.queueAnswer(Answer::No);
    ws.queueAnswer(Answer::Yes);
    onModal("frmLoginCambia", [this](QDialog& d) {
        press(d, "Command1");
        EXPECT_EQ(lastMessage().text, "Rimuovere la password?");
        EXPECT_EQ(lastMessage().buttons, ui::Buttons::YesNo);
        EXPECT_EQ(rows().size(), 1);
        press(d, "Command1");
        EXPECT_FALSE(d.findChild<QPushButton*>("cmdOK")->isEnabled());
        EXPECT_FALSE(d.isVisible());
    });
    // After a removal cambiaPassword returns false, reports the removal and leaves the table
    // empty.
    EXPECT_FALSE(cambiaPassword(ws, nullptr, *login, LoginVariant::Standard));
    EXPECT_EQ(lastMessage().text, "La password è stata rimossa.");
    EXPECT_TRUE(rows().isEmpty());
}

// Answering No to Scadella's first question ends the add with false before any window opens.
TEST_F(LoginWindows, TheReminderProgramAsksBeforeAddingAPassword) {
    ws.queueAnswer(Answer::No);
    EXPECT_FALSE(aggiungiPassword(ws, nullptr, *login, LoginVariant::Scadella));
    EXPECT_EQ(ws.modalCount(), 0);
    EXPECT_TRUE(lastMessage().text.startsWith("Attenzione! Aggiungendo la password"));
    EXPECT_EQ(lastMessage().buttons, ui::Buttons::YesNo);
}

} // namespace
} // namespace kit::widgets
