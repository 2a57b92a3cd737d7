/*
 * Tests for TwipCanvas and TwipDrawing, which place boxes, lines and text by twips, 1440 to the
 * inch, scroll in fixed twip steps and print over pages. Pixel checks grab the viewport and turn
 * twips into pixels with the logical DPI divided by 1440. A recording paint device catches the
 * texts and line counts that one repaint produces, so tests can compare them with the items whose
 * positions fall in view. Printing goes through the scripted window service, and its PDF is read
 * back as words per page.
 */
#include "support/pdftext.h"
#include "support/scriptedwindowservice.h"
#include "ui/twipcanvas.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

using namespace kit::ui;

// A paint device that keeps the texts and counts the lines painted on it.
class RecordingEngine : public QPaintEngine {
public:
    // Claiming every feature keeps QPainter from emulating any of them, so drawing calls reach
    // these overrides directly.
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    void drawRects(const QRect*, int) override {}
    void drawRects(const QRectF*, int) override {}
    // Adds the whole batch, so each tick drawn as one line adds exactly one.
    void drawLines(const QLine*, int count) override { lines += count; }
    void drawLines(const QLineF*, int count) override { lines += count; }
    // Only the text is kept, not where it was drawn; callers compare sets of names.
    void drawTextItem(const QPointF&, const QTextItem& item) override { texts << item.text(); }
    Type type() const override { return QPaintEngine::User; }

    QStringList texts;
    int lines = 0;
};

class RecordingDevice : public QPaintDevice {
public:
    explicit RecordingDevice(QSize size) : m_size(size) {}
    // The engine is mutable because paintEngine() is const but the painter must write into it.
    QPaintEngine* paintEngine() const override { return &engine; }
    mutable RecordingEngine engine;

protected:
    // Reports the recorded viewport size and a fixed 96 DPI at ratio 1; anything else falls back
    // to the base class.
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // For the scaled ratio, Qt expects the ratio multiplied by its fixed scale factor;
            // with ratio 1 that is the factor itself.
            return int(devicePixelRatioFScale());
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        default:
            return QPaintDevice::metric(metric);
        }
    }

private:
    QSize m_size;
};

struct Painted {
    QStringList texts;
    int lines = 0;
};

// What a canvas paints of its drawing as it stands.
Painted painted(TwipCanvas& canvas) {
    // Sizing the device like the viewport gives render() the same area the canvas would paint on
    // screen.
    RecordingDevice device(canvas.viewport()->size());
    // render() runs the viewport's own paint code, so whatever the canvas chooses to draw lands in
    // the recording engine.
    canvas.viewport()->render(&device);
    return {device.engine.texts, device.engine.lines};
}

// Arguments are content, view and step in twips; the result is whole steps, truncated. (5450 -
// 4095) / 70 = 19.36 gives 19, content no taller than the view gives 0, and (15965 - 5485) / 40 =
// 262.
TEST(TwipCanvas, ScrollMaximumInSteps) {
    EXPECT_EQ(scrollMaximum(5450, 4095, 70), 19); // 19.36
    EXPECT_EQ(scrollMaximum(5450, 5450, 70), 0);
    EXPECT_EQ(scrollMaximum(100, 4095, 70), 0);
    EXPECT_EQ(scrollMaximum(15965, 5485, 40), 262);
}

TEST(TwipCanvas, PaintsAtTwipPositions) {
    TwipDrawing drawing;
    drawing.addBox(QRectF(1440, 720, 1440, 255), Qt::red);
    drawing.addLine(QLineF(0, 2880, 2880, 2880), Qt::blue, 30);
    QImage image(300, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        // At 96/1440 pixels per twip, the box's x from 1440 to 2880 becomes 96 to 192 px and its y
        // from 720 to 975 becomes 48 to 65 px, so x 100 and 190 are red and 95 and 200 white. The
        // line at 2880 twips lands at y 192 px, 30 twips thick, so y 200 stays white.
        drawing.paint(painter, 96 / 1440.0); // one inch is 96 pixels
    }
    EXPECT_EQ(image.pixelColor(100, 55), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(95, 55), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(190, 55), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(200, 55), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(100, 192), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(100, 200), QColor(Qt::white));
}

TEST(TwipCanvas, ScrollsByStepsToTheEndOfTheContent) {
    TwipCanvas canvas;
    // Sets the vertical step to 70 twips per scroll bar unit.
    canvas.setScrollSteps(70, 10, 100);
    canvas.resize(400, 200);
    canvas.show();
    // Read after show() so the viewport has its final height.
    const int shown = canvas.viewHeightTwips();
    // 700 twips beyond the view at 70 per step gives a maximum of 10.
    canvas.setContentSize(10000, shown + 700);
    EXPECT_EQ(canvas.verticalScrollBar()->maximum(), 10);
    canvas.verticalScrollBar()->setValue(4);
    // Value 4 times 70 twips gives an offset of 280.
    EXPECT_EQ(canvas.scrollOffset(), 280);
    // Content shorter than the view leaves nothing to scroll.
    canvas.setContentSize(10000, shown - 10);
    EXPECT_EQ(canvas.verticalScrollBar()->maximum(), 0);
}

TEST(TwipCanvas, ShowsTheContentAtTheScrolledOffset) {
    TwipCanvas canvas;
    canvas.resize(400, 200);
    canvas.show();
    canvas.drawing().addBox(QRectF(0, 3000, 10000, 300), Qt::red);
    canvas.drawing().addBox(QRectF(0, 9000, 10000, 300), Qt::blue); // out of view
    canvas.setContentSize(10000, 12000);
    // With the default step each unit is 70 twips, so 20 units move 1400 twips.
    canvas.verticalScrollBar()->setValue(20); // 1400 twips down
    const double px = canvas.logicalDpiY() / 1440.0;
    const QImage shot = canvas.viewport()->grab().toImage();
    // The red box spans 3000 to 3300 twips, which is 1600 to 1900 after the 1400 offset; 1750 lies
    // inside it, 1400 lies above and 2100 below.
    EXPECT_EQ(shot.pixelColor(200, int((3000 - 1400 + 150) * px)), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(200, int((3000 - 1400 - 200) * px)), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(200, int((3000 - 1400 + 500) * px)), QColor(Qt::white));
}

TEST(TwipCanvas, ScrollsWideContentSidewaysAndKeepsNarrowContentLeftWhenAsked) {
    TwipCanvas canvas;
    canvas.setHorizontalScrollSteps(70, 10, 200);
    canvas.resize(400, 200);
    canvas.show();
    const double px = canvas.logicalDpiX() / 1440.0;
    const int shown = canvas.viewWidthTwips();
    canvas.drawing().addBox(QRectF(shown + 1400, 0, 700, 300), Qt::red); // beyond the window
    canvas.setContentSize(shown + 7000, 1000);
    // 7000 extra twips at 70 per step gives 100 steps.
    EXPECT_EQ(canvas.horizontalScrollBar()->maximum(), 100);
    canvas.horizontalScrollBar()->setValue(40); // 2800 twips to the right
    EXPECT_EQ(canvas.horizontalOffset(), 2800);
    QImage shot = canvas.viewport()->grab().toImage();
    // The box's middle sits at shown + 1750 twips, which is shown - 1050 after the 2800 offset, so
    // it is inside the view.
    EXPECT_EQ(shot.pixelColor(int((shown + 1400 - 2800 + 350) * px), int(150 * px)),
              QColor(Qt::red));

    // Content narrower than the window stands in the middle, or at the left.
    canvas.drawing().clear();
    canvas.drawing().addBox(QRectF(0, 0, 300, 300), Qt::blue);
    // Content 600 twips wide is narrower than the view, so it is centred by default and the box no
    // longer covers 100 twips from the left edge.
    canvas.setContentSize(600, 1000);
    EXPECT_EQ(canvas.horizontalScrollBar()->maximum(), 0);
    shot = canvas.viewport()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(int(100 * px), int(150 * px)), QColor(Qt::white));
    // Left alignment puts content x 0 at the viewport edge, so the box's 0 to 300 twips now cover
    // x 100.
    canvas.setCentred(false);
    shot = canvas.viewport()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(int(100 * px), int(150 * px)), QColor(Qt::blue));
}

TEST(TwipCanvas, RepaintsOnlyWhatIsInView) {
    TwipCanvas canvas;
    // Keeps content x equal to the twip offset, so the expected lists below can be computed from
    // positions alone.
    canvas.setCentred(false);
    canvas.setScrollSteps(70, 10, 100);
    canvas.setHorizontalScrollSteps(70, 10, 100);
    canvas.resize(400, 200);
    canvas.show();
    // A strip of names a hundred thousand twips wide, a tick under each.
    TwipDrawing& d = canvas.drawing();
    for (int i = 0; i < 100; ++i) {
        // Each name sits at a zero-size rectangle 400 twips into its thousand, and its tick at
        // 900.
        d.addText(QRectF(i * 1000 + 400, 100, 0, 0), QStringLiteral("N%1").arg(i));
        d.addLine(QLineF(i * 1000 + 900, 0, i * 1000 + 900, 600), Qt::black, 30);
    }
    // Starts left of the view and reaches into it; the boxed one stops short of it.
    d.addText(QRectF(14000, 400, 0, 0), QString(80, u'W'));
    TwipTextStyle right;
    right.align = Qt::AlignRight;
    d.addText(QRectF(15000, 400, 4000, 255), QString(80, u'M'), right);
    canvas.setContentSize(100000, 1000);
    const int shown = canvas.viewWidthTwips();

    // 290 units times 70 twips is 20300.
    canvas.horizontalScrollBar()->setValue(290); // 20300 twips to the right
    const int from = canvas.horizontalOffset();
    ASSERT_EQ(from, 20300);
    QStringList names{QString(80, u'W')};
    int ticks = 0;
    for (int i = 0; i < 100; ++i) {
        // A name is expected when its anchor falls in the half-open span from the offset to the
        // offset plus the view width.
        if (i * 1000 + 400 >= from && i * 1000 + 400 < from + shown)
            names << QStringLiteral("N%1").arg(i);
        if (i * 1000 + 900 >= from && i * 1000 + 900 < from + shown)
            ++ticks;
    }
    // Guards against a test that would pass with almost nothing in view.
    ASSERT_GE(names.size(), 4);
    Painted seen = painted(canvas);
    // Paint order is not under test, so both lists are sorted before comparing.
    names.sort();
    seen.texts.sort();
    EXPECT_EQ(seen.texts.join(u' ').toStdString(), names.join(u' ').toStdString());
    // The test expects the ticks in view to be the only lines the canvas draws.
    EXPECT_EQ(seen.lines, ticks);

    // A long drawing scrolled down paints only the rows in view.
    d.clear();
    for (int i = 0; i < 100; ++i)
        d.addText(QRectF(100, i * 1000 + 500, 0, 0), QStringLiteral("R%1").arg(i));
    canvas.setContentSize(1000, 100000);
    // With the 70 twip vertical step this also scrolls 20300 twips down.
    canvas.verticalScrollBar()->setValue(290);
    const int top = canvas.scrollOffset();
    QStringList rows;
    for (int i = 0; i < 100; ++i)
        if (i * 1000 + 500 >= top && i * 1000 + 500 < top + canvas.viewHeightTwips())
            rows << QStringLiteral("R%1").arg(i);
    ASSERT_GE(rows.size(), 2);
    seen = painted(canvas);
    // Here the lists are left unsorted, so the rows must be painted in top-to-bottom order.
    EXPECT_EQ(seen.texts.join(u' ').toStdString(), rows.join(u' ').toStdString());
}

TEST(TwipCanvas, PrintsTheWholeContentOverPages) {
    kit::test::ScriptedWindowService ws;
    TwipCanvas canvas;
    canvas.drawing().addText(QRectF(200, 100, 0, 0), QStringLiteral("Inizio"));
    canvas.drawing().addText(QRectF(200, 20000, 0, 0), QStringLiteral("Seconda"));
    // 20500 twips of content is more than one portrait page, which puts the second text, at 20000,
    // on page two.
    canvas.setContentSize(10000, 20500);
    ASSERT_TRUE(canvas.print(ws, Orientation::Portrait, QStringLiteral("Grafico")));
    const auto pages = kit::test::readPdfWords(ws.lastPdfPath());
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_NE(pages[0].find("Inizio"), nullptr);
    EXPECT_EQ(pages[0].find("Seconda"), nullptr);
    EXPECT_NE(pages[1].find("Seconda"), nullptr);

    // When the service reports printing as cancelled, print() returns false.
    ws.setPrintingCancelled(true);
    EXPECT_FALSE(canvas.print(ws, Orientation::Portrait, QStringLiteral("Grafico")));
}

} // namespace
