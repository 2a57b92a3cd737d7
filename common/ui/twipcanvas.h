#pragma once

#include "ui/windowservice.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QLineF>
#include <QRectF>
#include <QString>

#include <vector>

class QPainter;

namespace kit::ui {

struct TwipTextStyle {
    double points = 8.25;
    bool bold = false;
    QColor colour = Qt::black;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    QColor background; // invalid: transparent
    bool border = false;
};

// What a canvas shows, positioned in twips from the top left of its content: filled boxes,
// lines and texts. Texts are sized in points, so they keep their size on screen and on paper.
class TwipDrawing {
public:
    using TextStyle = TwipTextStyle;

    void clear() { m_items.clear(); }
    void addBox(const QRectF& twips, const QColor& fill, const QColor& border = {});
    // A line of the given width in twips (15 twips are one pixel on a usual screen).
    void addLine(const QLineF& twips, const QColor& colour, double widthTwips = 15);
    // A text in its box; a box of no width grows with the text.
    void addText(const QRectF& twips, const QString& text, const TextStyle& style = {});

    // Paints with `scale` device units per twip, from the painter's origin: everything, or only
    // what can show inside `shown` (twips), so that long and wide drawings repaint quickly.
    void paint(QPainter& painter, double scale, const QRectF& shown = {}) const;
    // The texts in the order they were added, for whoever reads the drawing back.
    QStringList texts() const;
    std::size_t size() const { return m_items.size(); }

private:
    struct Item {
        enum class Kind { Box, Line, Text } kind;
        QRectF rect;
        QLineF line;
        QColor fill;
        QColor pen;
        double width = 0;
        QString text;
        TextStyle style;
    };
    static bool canShow(const Item& item, const QRectF& shown, const QPainter& painter,
                        double scale);

    std::vector<Item> m_items;
};

// A scrolling view of a drawing whose content is a given size in twips. Narrower content is
// centred in a wider window unless told to keep to the left; each scroll bar moves by steps of a
// given number of twips, up to the step that shows the end of the content.
class TwipCanvas : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TwipCanvas(QWidget* parent = nullptr);

    TwipDrawing& drawing() { return m_drawing; }
    const TwipDrawing& drawing() const { return m_drawing; }
    // Call after changing the drawing.
    void redraw();

    void setContentSize(int widthTwips, int heightTwips);
    int contentHeight() const { return m_height; }
    void setBackground(const QColor& colour);
    // Twips per step of the vertical bar, and the bar's small and large steps.
    void setScrollSteps(int twipsPerStep, int singleStep, int pageStep);
    // The same for the horizontal bar, which scrolls content wider than the window.
    void setHorizontalScrollSteps(int twipsPerStep, int singleStep, int pageStep);
    // Narrower content stands at the left of the window instead of in its middle.
    void setCentred(bool centred);

    // Room kept free at the right, so that a canvas without a scroll bar lines up with one that
    // has it.
    void setRightMargin(int pixels) { setViewportMargins(0, 0, pixels, 0); }

    // The top of the content shown, in twips.
    int scrollOffset() const;
    // The height shown, in twips.
    int viewHeightTwips() const;
    // The left of the content shown and the width shown, in twips.
    int horizontalOffset() const;
    int viewWidthTwips() const;

    // Prints the whole content, scaled down to the page width when wider, on pages of the
    // printable height. False when the user cancelled or the printer failed.
    bool print(WindowService& ws, Orientation orientation, const QString& documentName);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void updateScrollBars();
    double pixelsPerTwip() const;

    TwipDrawing m_drawing;
    QColor m_background = Qt::white;
    int m_width = 10000;
    int m_height = 0;
    int m_step = 70;
    int m_hstep = 70;
    bool m_centred = true;
};

// The value that scrolls content ending at `end` into a view `shown` high, in steps of `step`
// twips: 0 when it fits.
int scrollMaximum(int end, int shown, int step);

} // namespace kit::ui
