#pragma once

#include "currency.h"

#include <QString>

#include <optional>

namespace kit {

// The desk calculator behind the calculator window: one display, one pending operation, one
// memory, percentages, square roots and the lire/euro conversion, on Currency amounts.
// Keys are characters, so that a sequence reads as what the user pressed:
//   0-9 digits   , comma   + - * / operations   = equals   % percentage   Q square root
//   E lire to euro   L euro to lire   N change sign   M store   R recall   C clear   < back
// A division by zero, the square root of a negative number or a result beyond the Currency
// range shows "Errore" and drops the pending operation; the next digit starts afresh.
class CalcEngine {
public:
    static constexpr double kLireForEuro = 1936.27;
    static inline const QString kError = QStringLiteral("Errore");

    // False for a character that is not a key.
    bool press(QChar key);
    // Every key of the text in turn.
    void pressAll(const QString& keys);

    QString display() const { return m_display; }
    bool memoryShown() const { return m_memoryShown; }
    // " M = " followed by the memory.
    QString memoryText() const;
    // True once after a key that the user should hear refused.
    bool takeBeep();

    void digit(int d);
    void comma();
    // 1 divide, 2 multiply, 3 subtract, 4 add.
    void operation(int code);
    void equals();
    void percent();
    void squareRoot();
    void toEuro();
    void toLire();
    void changeSign();
    void store();
    void recall();
    void clear();
    void backspace();

private:
    // The display read as an amount: 0 for "Errore", nullopt beyond the Currency range.
    std::optional<Currency> displayValue() const;
    void show(Currency value);
    void showError();
    void resetEntry();
    void startEntry();
    void endFunction(const Result<Currency>& value);

    QString m_display = QStringLiteral("0");
    Currency m_firstOperand;
    Currency m_result;
    Currency m_memory;
    Currency m_lastFunction;
    // An operation key was pressed and waits for its second operand.
    bool m_pending = false;
    int m_operation = 0;
    bool m_entryActive = false;
    int m_commaState = 0;
    int m_digitCount = 0;
    int m_digitsBeforeComma = 0;
    bool m_memoryShown = false;
    bool m_beep = false;
};

} // namespace kit
