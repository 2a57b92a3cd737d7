#pragma once

// The three password windows and the commands around them, the same in every program.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace kit {
namespace db {
class Table;
}
namespace ui {
class WindowService;
}
} // namespace kit

namespace kit::widgets {

// The reminder program asks before a password is added (it would stop the check of deadlines
// at log-on) and words the refusal of two different new passwords its own way.
enum class LoginVariant { Standard, Scadella };

// Asks for the password of the file whose TabellaLogin is loginTable (the open file, or the
// target of a copy) and returns whether the user passed: true at once when the table has no
// row; false when the user cancels, or when the table cannot be read (the user is told).
bool verifyPassword(ui::WindowService& ws, QWidget* parent, db::Table& loginTable,
                    LoginVariant variant);

// "&Aggiungi password": returns loginPassed, true when a password was added.
bool aggiungiPassword(ui::WindowService& ws, QWidget* parent, db::Table& loginTable,
                      LoginVariant variant);
// "&Cambia/Rimuovi password": returns loginPassed, false when the password was removed.
bool cambiaPassword(ui::WindowService& ws, QWidget* parent, db::Table& loginTable,
                    LoginVariant variant);

class frmLoginNuova : public QDialog {
    Q_OBJECT
public:
    frmLoginNuova(ui::WindowService& ws, db::Table& loginTable, LoginVariant variant,
                  QWidget* parent = nullptr);
    bool loginPassed() const { return m_loginPassed; }

private:
    void cmdOK();

    ui::WindowService& m_ws;
    db::Table& m_table;
    LoginVariant m_variant;
    QLineEdit* m_txtPassword1;
    QLineEdit* m_txtPassword2;
    bool m_loginPassed = false;
};

class frmLoginCambia : public QDialog {
    Q_OBJECT
public:
    frmLoginCambia(ui::WindowService& ws, db::Table& loginTable, LoginVariant variant,
                   QWidget* parent = nullptr);
    bool loginPassed() const { return m_loginPassed; }

private:
    void cmdOK();
    void Command1();

    ui::WindowService& m_ws;
    db::Table& m_table;
    LoginVariant m_variant;
    QLineEdit* m_txtPassword1;
    QLineEdit* m_txtPassword2;
    QPushButton* m_cmdOK;
    bool m_loginPassed = true;
};

class frmLoginVerifica : public QDialog {
    Q_OBJECT
public:
    frmLoginVerifica(ui::WindowService& ws, db::Table& loginTable, QWidget* parent = nullptr);
    bool loginPassed() const { return m_loginPassed; }

private:
    void cmdOK();

    ui::WindowService& m_ws;
    db::Table& m_table;
    QLineEdit* m_txtPassword;
    bool m_loginPassed = false;
};

} // namespace kit::widgets
