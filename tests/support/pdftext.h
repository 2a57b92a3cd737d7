/*
 * Runs pdftotext with -bbox on a PDF and turns its HTML output into pages of words with their
 * boxes, so tests can check where printed text landed. readPdfWords scans the output with one
 * regular expression that matches either a page tag or a word tag. Each page tag opens a new
 * PdfPage, and later word tags are added to the last page opened.
 */
#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>

#include <vector>

namespace kit::test {

// The words of a PDF with their boxes in points from the top left of the page, as poppler's
// pdftotext reads them.
struct PdfWord {
    QString text;
    double xMin, yMin, xMax, yMax;
};
struct PdfPage {
    double width, height;
    std::vector<PdfWord> words;
    // Returns the first word whose text matches exactly, or null when none does.
    const PdfWord* find(const QString& text) const {
        for (const PdfWord& w : words)
            if (w.text == text)
                return &w;
        return nullptr;
    }
};

inline std::vector<PdfPage> readPdfWords(const QString& path) {
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    // A tool that cannot start, exits with an error or runs past sixty seconds gives an empty
    // list, the same as a PDF with no pages.
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
        return {};
    const QString html = QString::fromUtf8(tool.readAllStandardOutput());
    static const char* const pattern =
        R"re(<page width="([\d.]+)" height="([\d.]+)">|)re"
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re";
    static const QRegularExpression token(QString::fromLatin1(pattern));
    std::vector<PdfPage> pages;
    for (auto it = token.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Only the page alternative sets capture 1; a word match fills captures 3 to 7 instead. A
        // word found before any page tag is dropped.
        if (!m.captured(1).isEmpty()) {
            pages.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), {}});
        } else if (!pages.empty()) {
            pages.back().words.push_back({m.captured(7), m.captured(3).toDouble(),
                                          m.captured(4).toDouble(), m.captured(5).toDouble(),
                                          m.captured(6).toDouble()});
        }
    }
    return pages;
}

} // namespace kit::test
