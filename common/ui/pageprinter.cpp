/*
 * Wraps a QPrinter and a QPainter as a line printer addressed in twips. Construction sets the
 * orientation, picks the font and begins painting. Every font setter changes the stored font and,
 * while painting is active, the painter's font as well. Positions and sizes convert between twips
 * and device pixels through the printer's resolution. print() draws at the current position and
 * moves down one line, newPage() returns to the top, endDoc() ends painting once, and the
 * destructor calls endDoc() if it was not called.
 */
#include "ui/pageprinter.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

namespace kit::ui {

namespace {

constexpr double twipsPerInch = 1440.0;
const QString defaultFontName = QStringLiteral("MS Sans Serif");
constexpr double defaultFontSize = 10.0;

} // namespace

QString installedFamilyOrSans(const QString& name) {
    // The match ignores case, and the name comes back as the caller gave it.
    if (!name.isEmpty() && QFontDatabase::families().contains(name, Qt::CaseInsensitive))
        return name;
    QFont sans;
    sans.setStyleHint(QFont::SansSerif);
    // With the families cleared, defaultFamily follows the SansSerif hint. When it gives nothing,
    // the system's general font family is used.
    sans.setFamilies({});
    QString family = sans.defaultFamily();
    if (family.isEmpty())
        family = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    return family;
}

PagePrinter::PagePrinter(QPrinter& printer, Orientation orientation)
    : m_printer(&printer), m_orientation(orientation) {
    begin();
}

// m_ownedPrinter is declared before m_printer, so get() reads the printer that has just been moved
// in.
PagePrinter::PagePrinter(std::unique_ptr<QPrinter> printer, Orientation orientation)
    : m_ownedPrinter(std::move(printer)), m_printer(m_ownedPrinter.get()),
      m_orientation(orientation) {
    begin();
}

PagePrinter::~PagePrinter() {
    if (!m_ended)
        (void)endDoc();
}

void PagePrinter::begin() {
    // The orientation is set on the printer before the painter begins on it.
    m_printer->setPageOrientation(m_orientation == Orientation::Landscape ? QPageLayout::Landscape
                                                                          : QPageLayout::Portrait);
    m_fontName = defaultFontName;
    m_font = QFont(installedFamilyOrSans(m_fontName));
    m_font.setStyleHint(QFont::SansSerif);
    m_font.setPointSizeF(defaultFontSize);
    m_painter = std::make_unique<QPainter>();
    // If begin fails, the painter stays inactive: every drawing call then checks isActive and
    // draws nothing, and endDoc reports the failure.
    if (!m_painter->begin(m_printer))
        return;
    m_painter->setFont(m_font);
    m_painter->setPen(Qt::black);
}

bool PagePrinter::isActive() const {
    return m_painter && m_painter->isActive();
}

double PagePrinter::toDevice(double twips) const {
    // At 600 dpi, 1440 twips become 600 device pixels and 720 twips become 300.
    return twips * m_printer->resolution() / twipsPerInch;
}

double PagePrinter::toTwips(double device) const {
    return device * twipsPerInch / m_printer->resolution();
}

void PagePrinter::setFontName(const QString& name) {
    m_fontName = name;
    m_font.setFamily(installedFamilyOrSans(name));
    if (isActive())
        m_painter->setFont(m_font);
}

void PagePrinter::setFontSize(double points) {
    // Zero or negative sizes are ignored, and the current size is kept.
    if (points <= 0)
        return;
    m_font.setPointSizeF(points);
    if (isActive())
        m_painter->setFont(m_font);
}

void PagePrinter::setFontBold(bool bold) {
    m_font.setBold(bold);
    if (isActive())
        m_painter->setFont(m_font);
}

void PagePrinter::setFontItalic(bool italic) {
    m_font.setItalic(italic);
    if (isActive())
        m_painter->setFont(m_font);
}

double PagePrinter::scaleWidth() const {
    return toTwips(m_printer->pageRect(QPrinter::DevicePixel).width());
}

double PagePrinter::scaleHeight() const {
    return toTwips(m_printer->pageRect(QPrinter::DevicePixel).height());
}

double PagePrinter::textWidth(const QString& text) const {
    return toTwips(QFontMetricsF(m_font, m_printer).horizontalAdvance(text));
}

double PagePrinter::textHeight() const {
    return toTwips(QFontMetricsF(m_font, m_printer).lineSpacing());
}

void PagePrinter::print(const QString& text) {
    if (isActive()) {
        // drawText places the baseline, so the ascent is added to put the top of the text at
        // currentY. The position still advances when painting is inactive.
        const double ascent = QFontMetricsF(m_font, m_printer).ascent();
        m_painter->drawText(QPointF(toDevice(m_x), toDevice(m_y) + ascent), text);
    }
    m_x = 0;
    m_y += textHeight();
}

void PagePrinter::printAt(double x, double y, const QString& text) {
    m_x = x;
    m_y = y;
    print(text);
}

void PagePrinter::paint(const std::function<void(QPainter&, double)>& draw) {
    if (!isActive())
        return;
    m_painter->save();
    // Scale is device units per twip: at 600 dpi it is 600/1440, about 0.417. The painter's state
    // is saved and restored around draw.
    draw(*m_painter, toDevice(1.0));
    m_painter->restore();
}

void PagePrinter::newPage() {
    // m_pages starts at 1 and counts only the pages the printer actually began.
    if (isActive() && m_printer->newPage())
        ++m_pages;
    m_x = 0;
    m_y = 0;
}

kit::Status PagePrinter::endDoc() {
    // A second call succeeds without doing anything. m_ended is set before the checks, so a failed
    // end is never retried, not even by the destructor.
    if (m_ended)
        return kit::Status::success();
    m_ended = true;
    if (!isActive())
        return kit::Error{kit::Error::Code::Io, QStringLiteral("Impossibile avviare la stampa.")};
    if (!m_painter->end())
        return kit::Error{kit::Error::Code::Io,
                          QStringLiteral("Impossibile completare la stampa.")};
    return kit::Status::success();
}

} // namespace kit::ui
