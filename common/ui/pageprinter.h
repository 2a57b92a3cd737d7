#pragma once

#include "core/result.h"
#include "ui/windowservice.h"

#include <QFont>
#include <QString>

#include <functional>
#include <memory>

class QPainter;
class QPrinter;

namespace kit::ui {

// A page printer addressed in twips (1440 per inch) from the top left corner of the printable
// area. print() puts the top of the text at currentY and then moves to the start of the next
// line, as report code written for a line printer expects.
class PagePrinter {
public:
    // Prints on a printer the caller owns and keeps alive until endDoc() or destruction.
    PagePrinter(QPrinter& printer, Orientation orientation);
    // Prints on a printer of its own.
    PagePrinter(std::unique_ptr<QPrinter> printer, Orientation orientation);
    // Ends the document if endDoc() was not called.
    ~PagePrinter();
    PagePrinter(const PagePrinter&) = delete;
    PagePrinter& operator=(const PagePrinter&) = delete;

    // False when the printer could not be started (no device, unwritable file).
    bool isActive() const;
    Orientation orientation() const { return m_orientation; }
    QPrinter& printer() { return *m_printer; }

    double currentX() const { return m_x; }
    double currentY() const { return m_y; }
    void setCurrentX(double twips) { m_x = twips; }
    void setCurrentY(double twips) { m_y = twips; }

    // The name is kept as given; one that is not installed prints in the system's sans-serif.
    QString fontName() const { return m_fontName; }
    double fontSize() const { return m_font.pointSizeF(); }
    bool fontBold() const { return m_font.bold(); }
    bool fontItalic() const { return m_font.italic(); }
    void setFontName(const QString& name);
    void setFontSize(double points);
    void setFontBold(bool bold);
    void setFontItalic(bool italic);
    // The font actually printed with.
    QFont font() const { return m_font; }

    // The printable area.
    double scaleWidth() const;
    double scaleHeight() const;
    double textWidth(const QString& text) const;
    // The height of one printed line of the current font.
    double textHeight() const;

    void print(const QString& text);
    void printAt(double x, double y, const QString& text);
    void newPage();
    // Hands the painter of the current page to `draw`, with its origin at the top left of the
    // printable area and `scale` device units per twip.
    void paint(const std::function<void(QPainter& painter, double scale)>& draw);
    // Finishes the document and hands it to the printer or file.
    kit::Status endDoc();
    int pageCount() const { return m_pages; }

private:
    void begin();
    double toDevice(double twips) const;
    double toTwips(double device) const;

    std::unique_ptr<QPrinter> m_ownedPrinter;
    QPrinter* m_printer;
    std::unique_ptr<QPainter> m_painter;
    Orientation m_orientation;
    QFont m_font;
    QString m_fontName;
    double m_x = 0;
    double m_y = 0;
    int m_pages = 1;
    bool m_ended = false;
};

// The family that prints `name`: the name itself when installed, else the system's sans-serif.
QString installedFamilyOrSans(const QString& name);

} // namespace kit::ui
