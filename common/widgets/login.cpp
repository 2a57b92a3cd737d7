/*
 * Runs three fixed-size modal password windows over a login table, one to add a password, one to
 * change or remove it and one to verify it, plus the free functions the menus call to show them.
 * Each window writes through the db password calls, reports through the WindowService and keeps a
 * loginPassed flag that its wrapper returns once the modal run ends. Adding and changing share one
 * check that the new password is non-empty and typed the same twice. LoginVariant changes only the
 * mismatch wording and, for adding, a question asked first.
 */
#include "widgets/login.h"

#include "db/database.h"
#include "db/userpassword.h"
#include "ui/windowservice.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kit::widgets {

namespace {

constexpr Qt::WindowFlags fixedDialog = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                        Qt::WindowCloseButtonHint |
                                        Qt::MSWindowsFixedSizeDialogHint;

const QString kNonValida = QStringLiteral("Password non valida. Riprovare.");

// Scadella gets its own wording; every other variant reuses the invalid-password text of the
// verify window.
QString mismatchMessage(LoginVariant variant) {
    return variant == LoginVariant::Scadella
               ? QStringLiteral("La password non corrisponde. Riprovare.")
               : kNonValida;
}

QLineEdit* passwordBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEchoMode(QLineEdit::Password);
    return box;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Without auto-default a focused button does not take Enter; only a button given setDefault
    // does.
    b->setAutoDefault(false);
    return b;
}

// Focus plus select-all let the user type over a refused password at once.
void selectAgain(QLineEdit* box) {
    box->setFocus();
    box->selectAll();
}

// The two boxes of a new password, with their labels as buddies.
void addNewPasswordRows(QVBoxLayout* layout, QLineEdit* first, QLineEdit* second) {
    auto* form = new QFormLayout;
    auto row = [form](const QString& text, QLineEdit* box) {
        auto* label = new QLabel(text);
        label->setBuddy(box);
        form->addRow(label, box);
    };
    row(QStringLiteral("Nuova password:"), first);
    row(QStringLiteral("Riscrivi password:"), second);
    layout->addLayout(form);
}

QHBoxLayout* buttonRow(QPushButton* ok, QPushButton* cancel) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

bool newPasswordsAgree(ui::WindowService& ws, LoginVariant variant, QLineEdit* first,
                       QLineEdit* second) {
    // An empty first box is refused even when the second is empty too; "abc" and "abd" also fail,
    // and focus returns to the first box.
    if (!first->text().isEmpty() && first->text() == second->text())
        return true;
    ws.message(mismatchMessage(variant), ui::Icon::Exclamation);
    selectAgain(first);
    return false;
}

} // namespace

frmLoginNuova::frmLoginNuova(ui::WindowService& ws, db::Table& loginTable, LoginVariant variant,
                             QWidget* parent)
    : QDialog(parent, fixedDialog), m_ws(ws), m_table(loginTable), m_variant(variant) {
    setObjectName(QStringLiteral("frmLoginNuova"));
    setWindowTitle(QStringLiteral("Aggiungi password"));
    auto* layout = new QVBoxLayout(this);
    m_txtPassword1 = passwordBox(this, "txtPassword1");
    m_txtPassword2 = passwordBox(this, "txtPassword2");
    addNewPasswordRows(layout, m_txtPassword1, m_txtPassword2);
    QPushButton* ok = button(this, "cmdOK", QStringLiteral("Aggiungi"));
    QPushButton* cancel = button(this, "cmdCancel", QStringLiteral("Annulla"));
    // Annulla is the default, so Enter in a box cancels rather than adds.
    cancel->setDefault(true);
    layout->addLayout(buttonRow(ok, cancel));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(ok, &QPushButton::clicked, this, &frmLoginNuova::cmdOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_txtPassword1->setFocus();
}

void frmLoginNuova::cmdOK() {
    if (!newPasswordsAgree(m_ws, m_variant, m_txtPassword1, m_txtPassword2))
        return;
    // The second box is saved; here it equals the first. When the call fails the window stays open
    // for another try.
    if (!ui::succeeded(m_ws, db::addPassword(m_table, m_txtPassword2->text())))
        return;
    m_ws.message(QStringLiteral("La password è stata aggiunta."), ui::Icon::Information);
    // Set before accept, so aggiungiPassword reads true after the modal run.
    m_loginPassed = true;
    accept();
}

// loginPassed starts true here, so leaving with Annulla, whether or not a change was made, reports
// the password as still in place.
frmLoginCambia::frmLoginCambia(ui::WindowService& ws, db::Table& loginTable, LoginVariant variant,
                               QWidget* parent)
    : QDialog(parent, fixedDialog), m_ws(ws), m_table(loginTable), m_variant(variant) {
    setObjectName(QStringLiteral("frmLoginCambia"));
    setWindowTitle(QStringLiteral("Cambia/Rimuovi password"));
    auto* layout = new QVBoxLayout(this);
    QPushButton* remove = button(this, "Command1", QStringLiteral("Rimuovi password"));
    layout->addWidget(remove);
    m_txtPassword1 = passwordBox(this, "txtPassword1");
    m_txtPassword2 = passwordBox(this, "txtPassword2");
    addNewPasswordRows(layout, m_txtPassword1, m_txtPassword2);
    m_cmdOK = button(this, "cmdOK", QStringLiteral("Cambia"));
    QPushButton* cancel = button(this, "cmdCancel", QStringLiteral("Annulla"));
    cancel->setDefault(true);
    layout->addLayout(buttonRow(m_cmdOK, cancel));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(remove, &QPushButton::clicked, this, &frmLoginCambia::Command1);
    connect(m_cmdOK, &QPushButton::clicked, this, &frmLoginCambia::cmdOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_txtPassword1->setFocus();
}

// The window stays open after a change; the user leaves it with "Annulla".
void frmLoginCambia::cmdOK() {
    if (!newPasswordsAgree(m_ws, m_variant, m_txtPassword1, m_txtPassword2))
        return;
    if (!ui::succeeded(m_ws, db::changePassword(m_table, m_txtPassword2->text())))
        return;
    m_ws.message(QStringLiteral("La password è stata modificata."), ui::Icon::Information);
    m_loginPassed = true;
}

// Removes only after a Yes. On success loginPassed turns false, the change button is disabled and
// the window closes, so cambiaPassword returns false.
void frmLoginCambia::Command1() {
    if (m_ws.message(QStringLiteral("Rimuovere la password?"), ui::Icon::Question,
                     ui::Buttons::YesNo) != ui::Answer::Yes)
        return;
    if (!ui::succeeded(m_ws, db::removePassword(m_table)))
        return;
    m_loginPassed = false;
    m_cmdOK->setEnabled(false);
    m_ws.message(QStringLiteral("La password è stata rimossa."), ui::Icon::Information);
    accept();
}

frmLoginVerifica::frmLoginVerifica(ui::WindowService& ws, db::Table& loginTable, QWidget* parent)
    : QDialog(parent, fixedDialog), m_ws(ws), m_table(loginTable) {
    setObjectName(QStringLiteral("frmLoginVerifica"));
    setWindowTitle(QStringLiteral("Password richiesta"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("Immettere la password del database"), this);
    layout->addWidget(label);
    m_txtPassword = passwordBox(this, "txtPassword");
    label->setBuddy(m_txtPassword);
    layout->addWidget(m_txtPassword);
    QPushButton* ok = button(this, "cmdOK", QStringLiteral("OK"));
    ok->setDefault(true);
    QPushButton* cancel = button(this, "cmdCancel", QStringLiteral("Annulla"));
    layout->addLayout(buttonRow(ok, cancel));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(ok, &QPushButton::clicked, this, &frmLoginVerifica::cmdOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_txtPassword->setFocus();
}

void frmLoginVerifica::cmdOK() {
    // The Result is false when the table cannot be read; when it is readable, its value says
    // whether the typed text matches.
    const Result<bool> passed = db::checkPassword(m_table, m_txtPassword->text());
    if (passed && *passed) {
        m_loginPassed = true;
        accept();
        return;
    }
    // A table that cannot be read lets nobody in; the user learns why and may cancel.
    m_ws.message(passed ? kNonValida : passed.error().message, ui::Icon::Exclamation,
                 ui::Buttons::Ok, QStringLiteral("Accesso"));
    // After either refusal the window stays open with the box selected for another try.
    selectAgain(m_txtPassword);
}

bool verifyPassword(ui::WindowService& ws, QWidget* parent, db::Table& loginTable, LoginVariant) {
    // Three outcomes: a read error gives a message and false, no password gives true with no
    // window, and a password gives the verify window's answer.
    const Result<bool> has = db::hasPassword(loginTable);
    if (!has) {
        ws.message(has.error().message, ui::Icon::Exclamation);
        return false;
    }
    if (!*has)
        return true;
    frmLoginVerifica window(ws, loginTable, parent);
    // The window is a local object, so its flag is read after execModal returns and before the
    // window is destroyed.
    ws.execModal(window);
    return window.loginPassed();
}

bool aggiungiPassword(ui::WindowService& ws, QWidget* parent, db::Table& loginTable,
                      LoginVariant variant) {
    // For Scadella any answer but Yes returns false before the window opens; other variants go
    // straight to it.
    if (variant == LoginVariant::Scadella &&
        ws.message(QStringLiteral("Attenzione! Aggiungendo la password non sara più possibile "
                                  "verificare le scadenze all'avvio di Windows. Aggiungere "
                                  "comunque la password?"),
                   ui::Icon::Information, ui::Buttons::YesNo) != ui::Answer::Yes)
        return false;
    frmLoginNuova window(ws, loginTable, variant, parent);
    ws.execModal(window);
    return window.loginPassed();
}

bool cambiaPassword(ui::WindowService& ws, QWidget* parent, db::Table& loginTable,
                    LoginVariant variant) {
    frmLoginCambia window(ws, loginTable, variant, parent);
    ws.execModal(window);
    // True unless the password was removed, since the change window starts with loginPassed true.
    return window.loginPassed();
}

} // namespace kit::widgets
