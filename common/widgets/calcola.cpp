/*
 * Builds the calculator window: a display label, a grid of buttons taken from kButtons, and a
 * memory label. Every button click, and every keyboard key that engineKey maps, ends up in run,
 * which hands one character to CalcEngine. After each key, run beeps if the engine asks for it,
 * redraws both labels from the engine and puts the focus back on "=". The engine holds all of the
 * calculator's state; the window only mirrors it in refresh.
 */
#include "widgets/calcola.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kit::widgets {

namespace {

// One keypad button: its caption, its tooltip, the character handed to the engine, and its cell on
// the grid.
struct ButtonDef {
    const char* caption;
    const char* tip;
    char key; // the engine's key
    int row;
    int column;
};

// Command1 .. Command25, in their order, with their places on the keypad.
const ButtonDef kButtons[] = {
    {"1", "", '1', 4, 0},
    {"2", "", '2', 4, 1},
    {"3", "", '3', 4, 2},
    {"4", "", '4', 3, 0},
    {"5", "", '5', 3, 1},
    {"6", "", '6', 3, 2},
    {"7", "", '7', 2, 0},
    {"8", "", '8', 2, 1},
    {"9", "", '9', 2, 2},
    {"0", "", '0', 5, 0},
    {",", "Virgola = tasto punto", ',', 5, 1},
    {"+-", "Positivo\\negativo = tasto N", 'N', 5, 2},
    {"/", "", '/', 2, 3},
    {"*", "", '*', 3, 3},
    {"--", "", '-', 4, 3},
    {"+", "", '+', 5, 3},
    {"=", "Uquale = tasto Invio", '=', 5, 4},
    {"can", "Cancella = tasto Canc", 'C', 2, 4},
    {"m", "Memoria = tasto M", 'M', 3, 4},
    {"EU", "EURO = tasto E", 'E', 1, 2},
    {"LI", "LIRE = tasto L", 'L', 1, 3},
    {"%", "Percentuale = tasto P", 'P', 1, 1},
    {"sqr", "Radice quadrata = tasto Q", 'Q', 1, 0},
    {"mr", "Richiamo memoria = tasto R", 'R', 4, 4},
    {"<", "Indietro = Tasto BackSpace", '<', 1, 4},
};

// The 17th entry of kButtons, so button(17) returns it too. If entries in the table are moved,
// this index must move with them.
constexpr int kEquals = 16; // index of "="

// The engine's key for a key on the keyboard; 0 for none. Digits come as typed characters, the
// rest by key, letters whichever their case.
char engineKey(const QKeyEvent& event) {
    // Shortcuts of the window's owner (Ctrl+N, Alt+F) are not calculator keys.
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return 0;
    // Digits are read from the typed text, so the main row and the numeric keypad give the same
    // character. The check below 128 keeps out digits of other scripts, which isDigit also
    // accepts.
    const QString text = event.text();
    if (text.size() == 1 && text.at(0).isDigit() && text.at(0).unicode() < 128)
        return char(text.at(0).unicode());
    switch (event.key()) {
    // Both the period and the comma give the decimal comma, as the tooltip of "," says.
    case Qt::Key_Period:
    case Qt::Key_Comma:
        return ',';
    case Qt::Key_Slash:
        return '/';
    case Qt::Key_Asterisk:
        return '*';
    case Qt::Key_Minus:
        return '-';
    case Qt::Key_Plus:
        return '+';
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return '=';
    case Qt::Key_Delete:
        return 'C';
    case Qt::Key_Backspace:
        return '<';
    case Qt::Key_N:
    case Qt::Key_M:
    case Qt::Key_E:
    case Qt::Key_L:
    case Qt::Key_P:
    case Qt::Key_Q:
    case Qt::Key_R:
        // Qt's codes for letter keys equal the ASCII codes of the capital letters, so 'n' and 'N'
        // both give 'N', which matches the table's keys.
        return char(event.key());
    default:
        return 0;
    }
}

} // namespace

Calcola::Calcola(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("Calcola"));
    setWindowTitle(QStringLiteral("Calcolatrice"));
    // Non-modal, so the owner window stays usable while the calculator is open.
    setModal(false);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xE9, 0xEC, 0xE3));
    setPalette(pal);

    auto* layout = new QVBoxLayout(this);
    m_display = new QLabel(this);
    m_display->setObjectName(QStringLiteral("Text1"));
    m_display->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_display->setAutoFillBackground(true);
    QPalette displayPal = m_display->palette();
    displayPal.setColor(QPalette::Window, QColor(0xF1, 0xF9, 0xF0));
    displayPal.setColor(QPalette::WindowText, Qt::black);
    m_display->setPalette(displayPal);
    QFont big = m_display->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    m_display->setFont(big);
    // One line of the enlarged font plus 12 pixels, so the display keeps its height even when it
    // shows nothing.
    m_display->setMinimumHeight(m_display->fontMetrics().height() + 12);
    // A label's accessible name is what a screen reader reads: left unset, it is the number shown,
    // and the description says what the number is.
    m_display->setAccessibleDescription(QStringLiteral("Risultato"));
    layout->addWidget(m_display);

    auto* keypad = new QGridLayout;
    keypad->setSpacing(4);
    for (int i = 0; i < int(std::size(kButtons)); ++i) {
        const ButtonDef& def = kButtons[i];
        auto* b = new QPushButton(QString::fromLatin1(def.caption), this);
        // Names are index + 1, with only the first in lower case: index 0 becomes "command1" and
        // index 16 becomes "Command17".
        b->setObjectName(i == 0 ? QStringLiteral("command1")
                                : QStringLiteral("Command%1").arg(i + 1));
        b->setToolTip(QString::fromLatin1(def.tip));
        if (!b->toolTip().isEmpty())
            b->setAccessibleDescription(b->toolTip());
        // With autoDefault off, a focused button never takes over as the default, so "=" stays the
        // only default button.
        b->setAutoDefault(false);
        b->setFixedSize(48, 34);
        const QChar key = QChar::fromLatin1(def.key);
        // Each lambda captures its own key by value, so a click sends that button's character no
        // matter where the loop has got to.
        connect(b, &QPushButton::clicked, this, [this, key] { run(key); });
        keypad->addWidget(b, def.row, def.column);
        m_buttons << b;
    }
    m_buttons[kEquals]->setDefault(true);
    layout->addLayout(keypad);

    m_memory = new QLabel(this);
    m_memory->setObjectName(QStringLiteral("Label1"));
    m_memory->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    QSizePolicy keepPlace = m_memory->sizePolicy();
    // The hidden memory label keeps its room in the layout, so the window does not change size
    // when memory appears or disappears.
    keepPlace.setRetainSizeWhenHidden(true);
    m_memory->setSizePolicy(keepPlace);
    m_memory->hide();
    layout->addWidget(m_memory);

    // Fills the display and the memory label from the engine's starting state before the window is
    // first sized.
    refresh();
    // The window's size follows the layout's size hint and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_buttons[kEquals]->setFocus();
}

QString Calcola::display() const {
    return m_display->text();
}

QPushButton* Calcola::button(int index) const {
    // The index is one-based, like the Command names. For example, button(17) is "=", while
    // button(0) and button(26) return null.
    return index >= 1 && index <= m_buttons.size() ? m_buttons[index - 1] : nullptr;
}

void Calcola::run(QChar key) {
    // The beep is checked after the key is pressed, so it answers to this key.
    m_engine.press(key);
    if (m_engine.takeBeep())
        QApplication::beep();
    refresh();
    m_buttons[kEquals]->setFocus();
}

void Calcola::refresh() {
    m_display->setText(m_engine.display());
    m_memory->setText(m_engine.memoryText());
    m_memory->setVisible(m_engine.memoryShown());
}

void Calcola::keyPressEvent(QKeyEvent* event) {
    // Mapped keys are accepted here and go no further, so QDialog never sees them.
    if (const char key = engineKey(*event)) {
        run(QChar::fromLatin1(key));
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        // QDialog would close on Escape; accepting the key first keeps the window open.
        event->accept(); // the calculator closes only by its title bar
        return;
    }
    // Any other key gets QDialog's usual handling.
    QDialog::keyPressEvent(event);
}

} // namespace kit::widgets
