// Drawing on the window's surface: the line primitive, graph spans, the grid,
// and the cached repaint against the plain one.

#include "plane/geometry.h"
#include "plane/graphlist.h"
#include "plane/grid.h"
#include "platform/fonts.h"
#include "platform/imagesurface.h"
#include "platform/planelayer.h"

#include <QTest>

#include <limits>
#include <vector>

using namespace zuvela;

namespace {

constexpr QRgb white = 0xffffff;
constexpr QRgb green = 0x008000;
constexpr QRgb blue = 0x0000ff;

ImageSurface blankSurface(QRgb fill = 0xffffffff)
{
    QImage image(850, 598, QImage::Format_RGB32);
    image.fill(fill);
    return ImageSurface(image, layoutFont(pGothic, 19, true), Qt::black);
}

ImageSurface windowSurface()
{
    return blankSurface(toQRgb(backgroundColor));
}

QRgb at(const ImageSurface &s, int x, int y)
{
    return s.image().pixel(x, y) & 0xffffff;
}

// Records the segments a routine starts, instead of drawing them.
struct SegmentRecorder final : Surface
{
    std::vector<QPoint> starts;
    std::vector<QPoint> ends;
    QPoint current;
    void setPenColor(ColorValue) override {}
    void setPenWidth(int) override {}
    void setBrushColor(ColorValue) override {}
    void setFontSize(int) override {}
    void moveTo(int x, int y) override { current = {x, y}; }
    void lineTo(int x, int y) override
    {
        starts.push_back(current);
        ends.push_back({x, y});
        current = {x, y};
    }
    void ellipse(int, int, int, int) override {}
    void fillRect(int, int, int, int) override {}
    void textOut(int, int, const QString &) override {}
};

} // namespace

class TestSurface : public QObject
{
    Q_OBJECT

private slots:
    void lineLeavesItsEndPixel();
    void widePenCoversUpAndLeft();
    void lineFarOutsideTheImageDrawsOnlyItsVisiblePart();
    void extremeLinesStayInsideTheImage();
    void spanStartsSegments_data();
    void spanStartsSegments();
    void spanOfHugeConstantNeverFails();
    void spanPixelsOfTheWholeRange();
    void gridCoversThePlotAreaOnly_data();
    void gridCoversThePlotAreaOnly();
    void axesAreTwoPixelsWide();
    void gridTextsAreOpaque();
    void textCellsAreAsHighAsTheFont();
    void topGridRowIsWhole();
    void gridTwiceChangesNothing();
    void ellipseRingAroundFilledCentre();
    void cachedRepaintEqualsPlainRepaint();
};

void TestSurface::lineLeavesItsEndPixel()
{
    ImageSurface s = blankSurface();
    s.setPenColor(rgb(255, 0, 0));
    s.setPenWidth(1);
    s.moveTo(10, 10);
    s.lineTo(20, 10);
    QCOMPARE(at(s, 10, 10), 0xff0000u);
    QCOMPARE(at(s, 19, 10), 0xff0000u);
    QCOMPARE(at(s, 20, 10), white);
    s.moveTo(10, 30);
    s.lineTo(13, 33);
    for (int k = 0; k < 3; ++k)
        QCOMPARE(at(s, 10 + k, 30 + k), 0xff0000u);
    QCOMPARE(at(s, 13, 33), white);
    QCOMPARE(s.state().currentX, 13);
    QCOMPARE(s.state().currentY, 33);
}

void TestSurface::widePenCoversUpAndLeft()
{
    ImageSurface s = blankSurface();
    s.setPenColor(rgb(0, 0, 255));
    s.setPenWidth(2);
    s.moveTo(100, 50);
    s.lineTo(101, 50);
    QCOMPARE(at(s, 99, 49), blue);
    QCOMPARE(at(s, 100, 50), blue);
    QCOMPARE(at(s, 101, 50), white);
    QCOMPARE(at(s, 100, 51), white);
}

void TestSurface::lineFarOutsideTheImageDrawsOnlyItsVisiblePart()
{
    ImageSurface s = blankSurface();
    s.setPenColor(0);
    s.setPenWidth(2);
    s.moveTo(400, 100);
    s.lineTo(401, -10000000);
    QCOMPARE(at(s, 400, 0), 0u);
    QCOMPARE(at(s, 400, 100), 0u);
    QCOMPARE(at(s, 401, 0), white); // the step to the next column lies far above
    QCOMPARE(at(s, 400, 101), white);
}

// Lines across the whole integer range draw what lies in the image.
void TestSurface::extremeLinesStayInsideTheImage()
{
    ImageSurface s = blankSurface();
    s.setPenColor(0);
    s.setPenWidth(2);
    const int big = std::numeric_limits<int>::max(), small = std::numeric_limits<int>::min();
    s.moveTo(small, small);
    s.lineTo(big, big); // the diagonal through the origin
    QCOMPARE(at(s, 10, 10), 0u);
    QCOMPARE(at(s, 12, 10), white);
    s.moveTo(small, 5);
    s.lineTo(big, 5);
    QCOMPARE(at(s, 400, 5), 0u);
    QCOMPARE(at(s, 400, 6), white);
}

void TestSurface::spanStartsSegments_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("xmin");
    QTest::addColumn<double>("xmax");
    QTest::addColumn<int>("firstStart");
    QTest::addColumn<int>("lastStart");
    QTest::addColumn<int>("count");
    QTest::newRow("whole range starts at 281 to 799") << 1.0 << -13.0 << 13.0 << 281 << 799 << 519;
    QTest::newRow("xmin above xmax starts nothing") << 1.0 << 2.0 << 1.0 << 0 << 0 << 0;
    QTest::newRow("beyond the plot stops at 799") << 0.5 << -1.0 << 20.0 << 520 << 799 << 280;
    QTest::newRow("a = 0 runs along the x axis") << 0.0 << -13.0 << 13.0 << 281 << 799 << 519;
    QTest::newRow("from 0.01 starts at the rounded 540") << 1.0 << 0.01 << 1.0 << 540 << 560 << 21;
    QTest::newRow("steep line starts only inside rows 21 to 559")
        << 50.0 << -13.0 << 13.0 << 535 << 545 << 11;
    QTest::newRow("wide interval costs nothing outside") << 0.0 << -1e300 << 1e300 << 281 << 799 << 519;
}

void TestSurface::spanStartsSegments()
{
    QFETCH(double, a);
    QFETCH(double, xmin);
    QFETCH(double, xmax);
    QFETCH(int, firstStart);
    QFETCH(int, lastStart);
    QFETCH(int, count);
    SegmentRecorder recorder;
    drawGraphSpan(recorder, a, xmin, xmax);
    QCOMPARE(int(recorder.starts.size()), count);
    if (count == 0)
        return;
    QCOMPARE(recorder.starts.front().x(), firstStart);
    QCOMPARE(recorder.starts.back().x(), lastStart);
    for (std::size_t k = 0; k < recorder.starts.size(); ++k) {
        const QPoint start = recorder.starts[k], end = recorder.ends[k];
        QCOMPARE(start.y(), int(rowAt(a, start.x())));
        QVERIFY(start.y() > 20 && start.y() < 560);
        QCOMPARE(end, QPoint(start.x() + 1, int(rowAt(a, start.x() + 1))));
    }
}

void TestSurface::spanOfHugeConstantNeverFails()
{
    SegmentRecorder recorder;
    drawGraphSpan(recorder, 1e17, -13.0, 13.0); // rows beyond 64 bits away from the origin column
    QCOMPARE(int(recorder.starts.size()), 1);
    QCOMPARE(recorder.starts.front(), QPoint(540, 300));
    QVERIFY(recorder.ends.front().y() < -1000000);

    ImageSurface s = blankSurface();
    s.setPenColor(0);
    s.setPenWidth(2);
    drawGraphSpan(s, 1e17, -13.0, 13.0);
    QCOMPARE(at(s, 540, 0), 0u);
    QCOMPARE(at(s, 540, 300), 0u);
    QCOMPARE(at(s, 540, 301), white);
}

void TestSurface::spanPixelsOfTheWholeRange()
{
    ImageSurface s = blankSurface();
    s.setPenColor(rgb(255, 0, 0));
    s.setPenWidth(2);
    drawGraphSpan(s, 0.0, -13.0, 13.0);
    for (int x : {280, 281, 540, 799})
        for (int y : {299, 300})
            QVERIFY2(at(s, x, y) == 0xff0000u, qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
    QCOMPARE(at(s, 279, 300), white);
    QCOMPARE(at(s, 800, 300), white);
    QCOMPARE(at(s, 540, 298), white);
    QCOMPARE(at(s, 540, 301), white);
}

void TestSurface::gridCoversThePlotAreaOnly_data()
{
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<bool>("isGrid");
    QTest::newRow("top-left corner") << QPoint(280, 20) << true;
    QTest::newRow("top edge, right end") << QPoint(799, 20) << true;
    QTest::newRow("right edge") << QPoint(800, 100) << true;
    QTest::newRow("bottom edge") << QPoint(300, 560) << true;
    QTest::newRow("left edge, lowest row") << QPoint(280, 559) << true;
    QTest::newRow("a line's end pixel stays out: bottom-right corner") << QPoint(800, 560) << false;
    QTest::newRow("inside a square") << QPoint(290, 110) << false;
    QTest::newRow("left of the plot") << QPoint(279, 100) << false;
    QTest::newRow("right of the plot") << QPoint(801, 100) << false;
    QTest::newRow("above the plot") << QPoint(300, 19) << false;
    QTest::newRow("below the plot") << QPoint(300, 561) << false;
}

void TestSurface::gridCoversThePlotAreaOnly()
{
    QFETCH(QPoint, pixel);
    QFETCH(bool, isGrid);
    ImageSurface s = windowSurface();
    paintGrid(s);
    QCOMPARE(at(s, pixel.x(), pixel.y()) == green, isGrid);
}

void TestSurface::axesAreTwoPixelsWide()
{
    ImageSurface s = windowSurface();
    paintGrid(s);
    for (int y : {299, 300})
        QCOMPARE(at(s, 600, y), blue);
    QCOMPARE(at(s, 610, 298), toQRgb(backgroundColor) & 0xffffff);
    QCOMPARE(at(s, 610, 301), toQRgb(backgroundColor) & 0xffffff);
    for (int x : {539, 540})
        QCOMPARE(at(s, x, 450), blue);
    QCOMPARE(at(s, 538, 450), toQRgb(backgroundColor) & 0xffffff);
    QCOMPARE(at(s, 541, 450), toQRgb(backgroundColor) & 0xffffff);
}

// Every tick text fills its cell with the brush and writes dark glyphs into it.
void TestSurface::gridTextsAreOpaque()
{
    ImageSurface s = blankSurface(0xff123456);
    paintGrid(s);
    const QRgb background = toQRgb(backgroundColor) & 0xffffff;
    const QList<QPoint> textCorners = {{535, 0},   {802, 288}, {526, 302}, {515, 90},  {515, 190}, {515, 390},
                                       {505, 490}, {730, 302}, {630, 302}, {430, 302}, {325, 302}};
    for (const QPoint &corner : textCorners) {
        int glyphPixels = 0;
        for (int y = corner.y(); y < corner.y() + 19; ++y)
            for (int x = corner.x(); x < corner.x() + 9; ++x)
                glyphPixels += at(s, x, y) == 0;
        QVERIFY2(glyphPixels > 5,
                 qPrintable(QStringLiteral("no glyph at %1,%2").arg(corner.x()).arg(corner.y())));
        QCOMPARE(at(s, corner.x(), corner.y() + 1), background);
    }
}

// A 14-point text fills a cell 19 pixels high, the glyphs inside it.
void TestSurface::textCellsAreAsHighAsTheFont()
{
    for (const QString &text : {QStringLiteral("y"), QStringLiteral("-10"), QStringLiteral("O")}) {
        ImageSurface s = blankSurface(0xff123456);
        s.setBrushColor(backgroundColor);
        s.setFontSize(14);
        s.textOut(100, 200, text);
        QRect touched; // every pixel the text changed
        for (int y = 150; y < 260; ++y)
            for (int x = 50; x < 200; ++x)
                if (at(s, x, y) != 0x123456)
                    touched |= QRect(x, y, 1, 1);
        QCOMPARE(touched.top(), 200);
        QCOMPARE(touched.height(), 19);
        QCOMPARE(touched.left(), 100);
        int glyphPixels = 0;
        for (int y = 200; y < 219; ++y)
            for (int x = 100; x <= touched.right(); ++x)
                glyphPixels += at(s, x, y) == 0;
        QVERIFY2(glyphPixels > 10, qPrintable(text));
    }
}

// The name of the y axis stands above the plot area and leaves its top grid
// row and the axis's top end alone.
void TestSurface::topGridRowIsWhole()
{
    ImageSurface s = windowSurface();
    paintGrid(s);
    for (int x = 280; x <= 800; ++x) {
        const QRgb expected = x == 539 || x == 540 ? blue : green;
        QVERIFY2(at(s, x, 20) == expected, qPrintable(QStringLiteral("column %1").arg(x)));
    }
    QCOMPARE(at(s, 539, 19), blue);
    QCOMPARE(at(s, 540, 19), blue);
}

void TestSurface::gridTwiceChangesNothing()
{
    ImageSurface s = windowSurface();
    paintGrid(s);
    const QImage once = s.image().copy();
    paintGrid(s);
    QCOMPARE(s.image(), once);
}

void TestSurface::ellipseRingAroundFilledCentre()
{
    ImageSurface s = blankSurface(0xff000000);
    s.setPenColor(rgb(255, 0, 0));
    s.setPenWidth(3);
    s.setBrushColor(backgroundColor);
    s.ellipse(97, 97, 103, 103);
    const QRgb background = toQRgb(backgroundColor) & 0xffffff;
    QCOMPARE(at(s, 99, 99), background); // the centre lies between pixels 99 and 100
    QCOMPARE(at(s, 100, 100), background);
    QCOMPARE(at(s, 102, 99), 0xff0000u);
    QCOMPARE(at(s, 96, 100), 0xff0000u);
    QCOMPARE(at(s, 99, 103), 0xff0000u);
    QCOMPARE(at(s, 106, 100), 0u);
    QCOMPARE(at(s, 100, 93), 0u);
}

// The repaint through the cached layer must give exactly the pixels and the
// pen, brush and font state of the plain repaint, whatever happened between.
void TestSurface::cachedRepaintEqualsPlainRepaint()
{
    ImageSurface plain = windowSurface();
    ImageSurface cached = windowSurface();
    PlaneLayer layer;
    GraphList graphs;
    bool practice = false;

    const auto both = [&](const auto &draw) {
        draw(plain);
        draw(cached);
    };
    QStringList mismatches; // the steps after which the two surfaces differ
    const auto repaint = [&](const char *when) {
        paintPlane(plain, graphs, practice);
        layer.paint(cached, graphs, practice);
        const SurfaceState &p = plain.state(), &c = cached.state();
        if (plain.image() != cached.image() || c.penColor != p.penColor || c.penWidth != p.penWidth ||
            c.fontPoints != p.fontPoints || c.currentX != p.currentX || c.currentY != p.currentY)
            mismatches << QLatin1String(when);
    };
    const auto mark = [](int x, int y) {
        return [x, y](ImageSurface &s) {
            s.setPenColor(rgb(255, 0, 0));
            s.setPenWidth(3);
            s.ellipse(x - 3, y - 3, x + 3, y + 3);
        };
    };

    repaint("empty list");
    repaint("nothing changed");
    for (int k = 1; k <= 60; ++k) {
        graphs.graphCount = k;
        graphs.coef[k] = -50.0 + 100.0 * (k - 1) / 59.0;
        graphs.xmin[k] = k % 7 == 0 ? 2.0 : -13.0 + k % 3;
        graphs.xmax[k] = k % 7 == 0 ? 1.0 : 13.0 + k % 9;
        graphs.color[k] = rgb(k * 4, 255 - k * 4, (k * 37) % 256);
    }
    repaint("sixty graphs");
    both(mark(560, 280));
    both(mark(820, 300));
    repaint("after marks");
    repaint("again unchanged");
    both([&](ImageSurface &s) {
        s.setPenColor(backgroundColor);
        s.setPenWidth(2);
        drawGraphSpan(s, graphs.coef[60], graphs.xmin[60], graphs.xmax[60]);
    });
    graphs.graphCount = 59;
    repaint("after taking the last graph back");
    both([](ImageSurface &s) {
        s.setBrushColor(backgroundColor);
        s.fillRect(280, 20, 800, 560);
    });
    repaint("after clearing the plot area");
    graphs.color[3] = rgb(255, 0, 0);
    repaint("after an early graph's colour changed");
    graphs.graphCount = 57;
    repaint("after taking two back");
    graphs.graphCount = 58;
    graphs.coef[58] = 0.25;
    graphs.xmin[58] = -20.0;
    repaint("after storing another in a used slot");
    practice = true;
    repaint("in practice mode");
    both(mark(600, 240));
    repaint("practice after a mark");
    practice = false;
    graphs.graphCount = 0;
    repaint("back to an empty list");
    QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join(QStringLiteral(", "))));
}

QTEST_MAIN(TestSurface)
#include "tst_surface.moc"
