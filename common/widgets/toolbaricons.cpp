/*
 * Maps a toolbar key to an icon, preferring a desktop theme icon and otherwise painting one. Each
 * key has a Glyph in one static table built on first use. toolbarIcon looks the key up and returns
 * the theme icon only when the glyph names one and the theme has it; otherwise it renders the
 * glyph through draw at four pixel sizes into a single QIcon. draw paints the glyph's shape in its
 * colour and, for the three framed shapes, writes its text over it.
 */
#include "widgets/toolbaricons.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace kit::widgets {
namespace {

// One table entry: an optional theme name, the text and RGB colour used for drawing, and the shape
// that frames the text.
struct Glyph {
    const char* theme; // freedesktop icon name, or nullptr
    const char* text;  // drawn fallback: a short sign on a coloured tile
    QRgb colour;
    enum Shape { Tile, Bars, Pie, Page, Calendar } shape;
};

const QHash<QString, Glyph>& glyphs() {
    // A function-local static, so the table is built once on the first lookup; keys match exactly,
    // and some keys carry identical entries.
    static const QHash<QString, Glyph> table = {
        {"nuovo", {"document-new", "+", 0x2e7d32, Glyph::Page}},
        {"apri", {"document-open", "\u2191", 0x1565c0, Glyph::Page}},
        {"stampa", {"document-print", "P", 0x455a64, Glyph::Tile}},
        {"aggiungi", {"document-edit", "\u270e", 0x6a1b9a, Glyph::Page}},
        {"media", {nullptr, "=", 0x00838f, Glyph::Tile}},
        {"comfronta", {nullptr, "\u21c4", 0xef6c00, Glyph::Tile}},
        {"entrate", {nullptr, "1\u20262", 0xad1457, Glyph::Tile}},
        {"uscite", {nullptr, "2\u20261", 0x6a1b9a, Glyph::Tile}},
        {"tabella", {nullptr, "\u2630", 0x37474f, Glyph::Tile}},
        {"grafico", {nullptr, "", 0x1565c0, Glyph::Bars}},
        {"graficotorta", {nullptr, "", 0xc62828, Glyph::Pie}},
        {"calcolatrice", {"accessories-calculator", "\u00b1", 0x546e7a, Glyph::Tile}},
        {"percentometro", {nullptr, "%", 0x2e7d32, Glyph::Tile}},
        {"scadella", {nullptr, "\u2611", 0x8d6e63, Glyph::Tile}},
        {"appunti", {"accessories-text-editor", "\u270d", 0xf9a825, Glyph::Page}},
        {"periodoglobale", {nullptr, "G", 0x1565c0, Glyph::Calendar}},
        {"periodomese", {nullptr, "M", 0x1565c0, Glyph::Calendar}},
        {"periodotrimestre", {nullptr, "T", 0x1565c0, Glyph::Calendar}},
        {"periodosemestre", {nullptr, "S", 0x1565c0, Glyph::Calendar}},
        {"periodoanno", {nullptr, "A", 0x1565c0, Glyph::Calendar}},
        {"periodoopzione", {nullptr, "\u2026", 0x1565c0, Glyph::Calendar}},
        {"generale", {nullptr, "\u03a3", 0x2e7d32, Glyph::Tile}},
        {"categoria", {nullptr, "C", 0x00695c, Glyph::Tile}},
        {"articolo", {nullptr, "A", 0x00695c, Glyph::Tile}},
        {"biconto", {nullptr, "C/A", 0x00695c, Glyph::Tile}},
        {"totali", {nullptr, "\u03a3C", 0x4527a0, Glyph::Tile}},
        {"totaliarticoli", {nullptr, "\u03a3A", 0x4527a0, Glyph::Tile}},
        {"data", {nullptr, "\u2194", 0xef6c00, Glyph::Calendar}},
        {"mesi", {nullptr, "/M", 0x6d4c41, Glyph::Tile}},
        {"trimestre", {nullptr, "/T", 0x6d4c41, Glyph::Tile}},
        {"semestre", {nullptr, "/S", 0x6d4c41, Glyph::Tile}},
        {"anni", {nullptr, "/A", 0x6d4c41, Glyph::Tile}},
        // record editor and list windows
        {"modifica", {"document-edit", "\u270e", 0x6a1b9a, Glyph::Tile}},
        {"aggiorna", {"document-save", "\u2713", 0x2e7d32, Glyph::Tile}},
        {"annulla", {"edit-undo", "\u21b6", 0xc62828, Glyph::Tile}},
        {"elimina", {"edit-delete", "\u2715", 0xc62828, Glyph::Tile}},
        {"taglia", {"edit-delete", "\u2715", 0xc62828, Glyph::Tile}},
        {"primo", {"go-first", "|\u25c0", 0x455a64, Glyph::Tile}},
        {"precedente", {"go-previous", "\u25c0", 0x455a64, Glyph::Tile}},
        {"successivo", {"go-next", "\u25b6", 0x455a64, Glyph::Tile}},
        {"ultimo", {"go-last", "\u25b6|", 0x455a64, Glyph::Tile}},
        {"spesario", {nullptr, "\u20ac", 0x2e7d32, Glyph::Page}},
        {"normale", {nullptr, "R", 0x00695c, Glyph::Page}},
        {"rata", {nullptr, "Ra", 0xef6c00, Glyph::Page}},
        {"salva", {"document-save", "\u2193", 0x2e7d32, Glyph::Page}},
        {"richiama", {"document-revert", "\u21ba", 0x1565c0, Glyph::Page}},
        {"togli", {"list-remove", "\u2212", 0xc62828, Glyph::Tile}},
        {"cancella", {"edit-clear", "\u232b", 0xc62828, Glyph::Tile}},
        {"copia", {"edit-copy", "\u2398", 0x455a64, Glyph::Page}},
        {"esci", {"application-exit", "\u23cf", 0x37474f, Glyph::Tile}},
        // the portfolio's calculations and windows
        {"quotella", {nullptr, "Q", 0x1565c0, Glyph::Page}},
        {"azione", {nullptr, "Az", 0x00695c, Glyph::Tile}},
        {"acquisto", {nullptr, "+", 0x2e7d32, Glyph::Tile}},
        {"vendita", {nullptr, "\u2212", 0xc62828, Glyph::Tile}},
        {"acquistoazione", {nullptr, "+A", 0x2e7d32, Glyph::Tile}},
        {"venditaazione", {nullptr, "\u2212A", 0xc62828, Glyph::Tile}},
        {"totale", {nullptr, "\u03a3A", 0x4527a0, Glyph::Tile}},
        {"intervallo", {nullptr, "\u2194", 0xef6c00, Glyph::Calendar}},
        {"risultati", {nullptr, "=", 0x00838f, Glyph::Tile}},
        {"andamento", {nullptr, "", 0x1565c0, Glyph::Bars}},
        {"odierno", {nullptr, "\u20ac", 0xf9a825, Glyph::Calendar}},
        // the reminder program
        {"scadenze", {nullptr, "!", 0xc62828, Glyph::Calendar}},
        {"calendario", {"x-office-calendar", "31", 0x1565c0, Glyph::Calendar}},
        {"verifica", {nullptr, "\u2713", 0xef6c00, Glyph::Calendar}},
        {"oggi", {nullptr, "\u25cf", 0x2e7d32, Glyph::Calendar}},
        {"elenco", {nullptr, "\u2630", 0x1565c0, Glyph::Page}},
    };
    return table;
}

QPixmap draw(const Glyph& g, int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colour = QColor::fromRgb(g.colour);
    // The frame is inset 1.5 pixels on each side, so a one-pixel pen covers whole pixels: at size
    // 16 it is 13 by 13, starting at 1.5.
    const QRectF box(1.5, 1.5, size - 3, size - 3);
    switch (g.shape) {
    case Glyph::Bars: {
        p.setPen(Qt::NoPen);
        // Three bars share the width less 6 pixels. At size 16 each slot is 10/3, about 3.33 wide,
        // and each bar one pixel narrower. Heights are 45, 80 and 60 percent of the size less 4,
        // so the first bar is 5.4 high.
        const double w = (size - 6) / 3.0;
        const double heights[] = {0.45, 0.8, 0.6};
        for (int i = 0; i < 3; ++i) {
            // The first bar keeps the colour; the next two are lightened by factors 125 and 150.
            p.setBrush(colour.lighter(100 + 25 * i));
            const double h = (size - 4) * heights[i];
            p.drawRect(QRectF(3 + i * w, size - 2 - h, w - 1, h));
        }
        // Bar glyphs return here and never reach the text step.
        return pm;
    }
    case Glyph::Pie:
        p.setPen(QPen(Qt::white, 1));
        p.setBrush(colour);
        // Angles are in sixteenths of a degree: the first slice runs 250 degrees from 90, the
        // second 110 degrees from 340, so together they close the circle at 450, that is 90 again,
        // with white pen lines between them.
        p.drawPie(box, 90 * 16, 250 * 16);
        p.setBrush(colour.lighter(150));
        p.drawPie(box, 340 * 16, 110 * 16);
        return pm;
    case Glyph::Page: {
        QPainterPath path;
        // A page outline with its top right corner cut off: at size 16 the top edge stops at x 8
        // and the diagonal meets the right side at (12.5, 6).
        path.moveTo(4, 1.5);
        path.lineTo(size - 8, 1.5);
        path.lineTo(size - 3.5, 6);
        path.lineTo(size - 3.5, size - 1.5);
        path.lineTo(4, size - 1.5);
        path.closeSubpath();
        p.setPen(QPen(colour.darker(130), 1));
        p.setBrush(Qt::white);
        p.drawPath(path);
        p.setPen(colour);
        // The framed shapes break out of the switch and leave the pen set to the text colour used
        // below.
        break;
    }
    case Glyph::Calendar:
        p.setPen(QPen(colour.darker(130), 1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(box, 2, 2);
        p.setBrush(colour);
        // A coloured band a quarter of the size high across the top of the calendar, 4 pixels at
        // size 16.
        p.drawRect(QRectF(box.left(), box.top(), box.width(), size / 4.0));
        p.setPen(colour.darker(120));
        break;
    case Glyph::Tile:
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawRoundedRect(box, 4, 4);
        p.setPen(Qt::white);
        break;
    }
    QFont f = p.font();
    f.setBold(true);
    const int len = int(QString::fromUtf8(g.text).size());
    // Text size follows the number of UTF-16 units in the text: three or more get 3/8 of the size,
    // two get half, fewer get 5/8. At size 32 that is 12, 16 or 20 pixels.
    f.setPixelSize(len >= 3 ? size * 3 / 8 : len == 2 ? size / 2 : size * 5 / 8);
    p.setFont(f);
    QRectF textBox = box;
    if (g.shape == Glyph::Calendar)
        textBox.setTop(box.top() + size / 4.0);
    p.drawText(textBox, Qt::AlignCenter, QString::fromUtf8(g.text));
    return pm;
}

} // namespace

QIcon toolbarIcon(const QString& key) {
    const auto it = glyphs().constFind(key);
    // An unknown key gives a null QIcon.
    if (it == glyphs().constEnd())
        return {};
    if (it->theme && QIcon::hasThemeIcon(QString::fromLatin1(it->theme)))
        return QIcon::fromTheme(QString::fromLatin1(it->theme));
    QIcon icon;
    // Without a theme icon the glyph is drawn at each of these sizes, and QIcon picks the nearest
    // one for the size a button asks for.
    for (int size : {16, 24, 32, 48})
        icon.addPixmap(draw(*it, size));
    return icon;
}

} // namespace kit::widgets
