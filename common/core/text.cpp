#include "text.h"

#include "dates.h"

#include <QLocale>

#include <algorithm>

namespace kit {

namespace {

// Blanks are spaces only: a tab or line break a user typed into a note is content.
qsizetype leadingBlanks(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == u' ')
        ++i;
    return i;
}

qsizetype trailingBlanks(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text.at(text.size() - 1 - i) == u' ')
        ++i;
    return i;
}

Result<QString> capitalInitial(const QString& text) {
    if (text.isEmpty())
        return Error{Error::Code::Generic, QStringLiteral("Testo vuoto")};
    // The first character may be a surrogate pair, which must stay whole.
    const qsizetype first =
        (text.size() > 1 && text.at(0).isHighSurrogate() && text.at(1).isLowSurrogate()) ? 2 : 1;
    static const QLocale italian(QLocale::Italian, QLocale::Italy);
    return italian.toUpper(text.left(first)) + text.mid(first);
}

// The two-digit year as the label shows it: the last two characters of the stored date text.
QString labelYear(const QDate& date) {
    return formatDate(date).right(2);
}

} // namespace

QString cutText(const QString& text, qsizetype length) {
    if (length >= text.size())
        return text;
    qsizetype cut = std::max<qsizetype>(length, 0);
    if (cut > 0 && text.at(cut - 1).isHighSurrogate())
        --cut;
    return text.left(cut);
}

Result<QString> InizialeMaiuscola(QString& text) {
    const qsizetype lead = leadingBlanks(text);
    const qsizetype trail = lead == text.size() ? 0 : trailingBlanks(text);
    text = text.mid(lead, text.size() - lead - trail);
    return capitalInitial(text);
}

Result<QString> InizialeMaiuscolaScadella(QString& text) {
    text = text.mid(leadingBlanks(text));
    return capitalInitial(text);
}

QString EtichettaTrimestre(const QDate& date) {
    if (!date.isValid())
        return {};
    return QString::number((date.month() - 1) / 3 + 1) + QStringLiteral(" trimestre ") +
           labelYear(date);
}

QString EtichettaSemestre(const QDate& date) {
    if (!date.isValid())
        return {};
    return QString::number((date.month() - 1) / 6 + 1) + QStringLiteral(" semestre ") +
           labelYear(date);
}

CommaFix CorreggiVirgola(const QString& text) {
    if (text.isEmpty())
        return {text, false};
    const QChar last = text.back();
    if (last != u'.' && last != u',')
        return {text, false};
    const QString before = text.chopped(1);
    const bool earlierComma = before.contains(u',');
    if (last == u'.' && !earlierComma)
        return {before + u',', true};
    if (earlierComma)
        return {before, true};
    return {text, false};
}

} // namespace kit
