#pragma once

#include "result.h"

#include <QDate>
#include <QString>

namespace kit {

// Trims blanks from both ends of the caller's text, writing the trimmed text back, and returns
// it with the first character in upper case and the rest unchanged. An empty or blanks-only
// text fails and leaves the variable empty.
Result<QString> InizialeMaiuscola(QString& text);
// The reminder program's variant: only leading blanks are removed, trailing ones are kept.
Result<QString> InizialeMaiuscolaScadella(QString& text);

// "3 trimestre 05" for a date in August 2005; empty for an invalid date.
QString EtichettaTrimestre(const QDate& date);
// "2 semestre 05" for a date in August 2005; empty for an invalid date.
QString EtichettaSemestre(const QDate& date);

// The text cut to at most `length` UTF-16 units, one fewer where the cut would split a character
// written with two of them, so that no half character is ever stored or printed.
QString cutText(const QString& text, qsizetype length);

// How lines end in texts handed to other programs, such as the clipboard's.
inline QString platformLineEnd() {
#ifdef Q_OS_WIN
    return QStringLiteral("\r\n");
#else
    return QStringLiteral("\n");
#endif
}

struct CommaFix {
    QString text;
    bool changed = false;
};

// The key-release filter of amount boxes, on the text after the key acted: a "." typed at the
// end becomes the decimal comma, or is dropped when a comma is already there; a "," typed at
// the end stays unless an earlier comma exists.
CommaFix CorreggiVirgola(const QString& text);

} // namespace kit
