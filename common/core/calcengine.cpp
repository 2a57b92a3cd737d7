/*
 * A keystroke calculator working on fixed-point Currency amounts. The display is held as text and
 * parsed back by displayValue whenever a value is needed. press maps each character to an action:
 * digits and the comma build the current number under the entry counters, operators keep the first
 * operand and a pending code, and equals applies it. Operations chain left to right with no
 * precedence, so 2+3*4= shows 5 at the "*" and then 20. A failed step shows kError; refused keys
 * set the beep flag, which takeBeep reads and clears.
 */
#include "calcengine.h"

#include "numbers.h"

#include <cmath>
#include <limits>

namespace kit {

namespace {

const QString kZero = QStringLiteral("0");
// The factor that toEuro divides by and toLire multiplies by, given as a raw Currency value.
const Currency kRate = Currency::fromRaw(19362700);

// A floating-point value as the display shows it: decimal comma, no exponent, no trailing
// zeros.
QString doubleText(double value) {
    // Prints ten decimals, then cuts trailing zeros: 12.5 gives "12.5000000000", then "12.5", then
    // "12,5". -0.00000000001 ends as "-0", which is shown as "0".
    QString text = QString::number(value, 'f', 10);
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    text.replace(u'.', u',');
    return text == QLatin1String("-0") ? kZero : text;
}

} // namespace

bool CalcEngine::press(QChar key) {
    if (key >= u'0' && key <= u'9') {
        digit(key.unicode() - u'0');
        return true;
    }
    // Letters are uppercased, so "e" and "E" both convert. Keys outside this switch return false
    // and change nothing.
    switch (key.toUpper().unicode()) {
    case u',':
    case u'.':
        comma();
        break;
    case u'/':
        operation(1);
        break;
    case u'*':
        operation(2);
        break;
    case u'-':
        operation(3);
        break;
    case u'+':
        operation(4);
        break;
    case u'=':
        equals();
        break;
    case u'%':
    case u'P':
        percent();
        break;
    case u'Q':
        squareRoot();
        break;
    case u'E':
        toEuro();
        break;
    case u'L':
        toLire();
        break;
    case u'N':
        changeSign();
        break;
    case u'M':
        store();
        break;
    case u'R':
        recall();
        break;
    case u'C':
        clear();
        break;
    case u'<':
        backspace();
        break;
    default:
        return false;
    }
    return true;
}

void CalcEngine::pressAll(const QString& keys) {
    for (QChar key : keys)
        press(key);
}

QString CalcEngine::memoryText() const {
    return QStringLiteral(" M = ") + formatPlain(m_memory);
}

bool CalcEngine::takeBeep() {
    const bool beep = m_beep;
    m_beep = false;
    return beep;
}

std::optional<Currency> CalcEngine::displayValue() const {
    // After an error the display reads as zero, so an operator pressed next starts from 0 instead
    // of failing again.
    if (m_display == kError)
        return Currency();
    return parseCurrency(m_display);
}

void CalcEngine::show(Currency value) {
    m_display = formatPlain(value);
}

void CalcEngine::resetEntry() {
    m_entryActive = false;
    m_commaState = 0;
    m_digitCount = 0;
    m_digitsBeforeComma = 0;
}

// A stale number would pass for a result, so a failed step shows the word and forgets the
// operation it belonged to.
void CalcEngine::showError() {
    m_display = kError;
    m_firstOperand = Currency();
    m_pending = false;
    resetEntry();
}

// A new number replaces the display, with counters of its own: the comma of the number before
// does not carry over into it.
void CalcEngine::startEntry() {
    resetEntry();
    m_display.clear();
    m_entryActive = true;
}

void CalcEngine::digit(int d) {
    if (d == 0) {
        // A zero with no number being typed starts one showing "0". Further zeros on a lone "0"
        // add nothing, so "000" stays "0".
        if (!m_entryActive) {
            startEntry();
            m_display = kZero;
            ++m_digitCount;
        }
        if (m_display == kZero)
            return;
    } else if (!m_entryActive || m_display == kZero) {
        startEntry();
    }
    const QString typed = m_display + QChar(u'0' + d);
    if (!parseCurrency(typed)) {
        m_beep = true; // beyond what an amount can hold
        return;
    }
    m_display = typed;
    ++m_digitCount;
}

void CalcEngine::comma() {
    // The comma counts as a typed character: "12," has a count of 3, with 2 digits before the
    // comma, which backspace uses to tell when the comma is gone.
    if (m_entryActive && m_commaState == 0 && m_digitCount > 0) {
        m_display += u',';
        m_commaState = 1;
        m_digitsBeforeComma = m_digitCount;
        ++m_digitCount;
    } else if (m_entryActive && m_display != kZero) {
        m_beep = true;
    } else {
        // Also when no number is being typed: the comma starts the next one.
        m_display = QStringLiteral("0,");
        m_entryActive = true;
        m_commaState = 1;
        m_digitCount = 1;
        m_digitsBeforeComma = 0;
    }
}

void CalcEngine::operation(int code) {
    // Finishes a pending operation first; its result becomes the new first operand.
    if (m_pending)
        equals();
    const std::optional<Currency> value = displayValue();
    if (!value) {
        showError();
        return;
    }
    m_firstOperand = *value;
    m_pending = true;
    m_operation = code;
    resetEntry();
}

void CalcEngine::equals() {
    const std::optional<Currency> second = displayValue();
    Result<Currency> result = Currency();
    if (!second) {
        result = Error{Error::Code::Overflow, {}};
    } else {
        switch (m_operation) {
        case 1:
            result = m_firstOperand.dividedBy(*second);
            break;
        case 2:
            result = m_firstOperand.times(*second);
            break;
        case 3:
            result = m_firstOperand.minus(*second);
            break;
        case 4:
            result = m_firstOperand.plus(*second);
            break;
        default:
            break;
        }
    }
    if (!result) {
        showError();
        return;
    }
    // With no operation chosen the display becomes 0. m_operation is kept while the first operand
    // is zeroed, so a further "=" computes from 0.
    if (m_operation != 0)
        m_result = *result;
    show(m_operation != 0 ? m_result : Currency());
    m_firstOperand = Currency();
    m_pending = false;
    resetEntry();
}

// Not rounded: the display keeps every decimal of the share until "=" reads it.
void CalcEngine::percent() {
    const std::optional<Currency> value = displayValue();
    // Takes a share of the first operand: with 200, "+", 15 and "%", the display becomes 30, and
    // "=" then gives 230.
    const double share = value ? m_firstOperand.toDouble() / 100.0 * value->toDouble() : NAN;
    if (!std::isfinite(share)) {
        showError();
        return;
    }
    m_display = doubleText(share);
}

void CalcEngine::endFunction(const Result<Currency>& value) {
    if (!value) {
        showError();
        return;
    }
    // The reset makes the next digit start a new number instead of extending the function's
    // result.
    m_lastFunction = *value;
    show(m_lastFunction);
    resetEntry();
}

void CalcEngine::squareRoot() {
    const std::optional<Currency> value = displayValue();
    if (!value || *value < Currency()) {
        showError();
        return;
    }
    endFunction(Currency::fromDouble(std::sqrt(value->toDouble())));
}

void CalcEngine::toEuro() {
    const std::optional<Currency> value = displayValue();
    endFunction(value ? value->dividedBy(kRate) : Result<Currency>(Error{}));
}

void CalcEngine::toLire() {
    const std::optional<Currency> value = displayValue();
    endFunction(value ? value->times(kRate) : Result<Currency>(Error{}));
}

void CalcEngine::changeSign() {
    const std::optional<Currency> value = displayValue();
    // The smallest raw value has no positive counterpart in int64, so it is refused.
    if (!value || value->raw() == std::numeric_limits<std::int64_t>::min()) {
        showError();
        return;
    }
    show(-*value);
    m_entryActive = false;
}

void CalcEngine::store() {
    const std::optional<Currency> value = displayValue();
    if (!value) {
        showError();
        return;
    }
    m_memory = *value;
    m_memoryShown = true;
    m_entryActive = false;
}

void CalcEngine::recall() {
    show(m_memory);
    m_entryActive = false;
}

void CalcEngine::clear() {
    m_display = kZero;
    m_firstOperand = Currency();
    m_pending = false;
    resetEntry();
}

void CalcEngine::backspace() {
    // With "12,5" typed (count 4, 2 digits before the comma), one press gives "12," and keeps the
    // comma counted. A second press gives "12" with count 2, which the check below reads as the
    // comma being removed, so a comma can be typed again. Emptying the entry beeps and shows "0".
    m_display.chop(1);
    --m_digitCount;
    // A shown result is not edited; it is replaced by 0.
    if (!m_entryActive) {
        m_display = kZero;
        return;
    }
    if (m_commaState == 1)
        m_commaState = 2;
    if (m_digitsBeforeComma >= m_digitCount)
        m_commaState = 0;
    if (m_digitCount <= 0) {
        m_beep = true;
        m_display = kZero;
        resetEntry();
    }
}

} // namespace kit
