// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing on the window's surface: the line primitive, graph spans, the grid,
// and the cached repaint against the plain one.

#include "plane/geometry.h"
#include "plane/graphlist.h"
#include "plane/grid.h"
#include "platform/fonts.h"
#include "platform/imagesurface.h"
#include "platform/planelayer.h"
#include "testprogram.h"

#include <QTest>

#include <limits>
#include <vector>

namespace tst_surface {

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

// The window's surface at a screen's resolution.
ImageSurface scaledSurface(qreal scale)
{
    return ImageSurface(deviceImage({850, 598}, scale, toQRgb(backgroundColor)),
                        layoutFont(pGothic, 19, true), Qt::black);
}

int dev(int v, qreal scale)
{
    return int(toDevice(v, scale));
}

// The number of pixels of `colour` from (x, y) on in the direction (dx, dy).
int runOf(const ImageSurface &s, int x, int y, int dx, int dy, QRgb colour)
{
    int n = 0;
    while (x >= 0 && y >= 0 && x < s.image().width() && y < s.image().height() && at(s, x, y) == colour) {
        ++n;
        x += dx;
        y += dy;
    }
    return n;
}

// Every constant a of a graph drawn at every scale.
void addScaleAndConstantRows(std::initializer_list<qreal> scales, std::initializer_list<double> constants)
{
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<double>("a");
    for (qreal scale : scales)
        for (double a : constants)
            QTest::addRow("scale %g, a = %g", scale, a) << scale << a;
}

void addScaleRows(std::initializer_list<qreal> scales)
{
    QTest::addColumn<qreal>("scale");
    for (qreal scale : scales)
        QTest::addRow("scale %g", scale) << scale;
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
    void cachedRepaintEqualsPlainRepaint_data() { addScaleRows({1, 1.5, 2}); }
    void cachedRepaintEqualsPlainRepaint();

    // At a screen's resolution.
    void gridAndAxesKeepOneWidth_data() { addScaleRows({1, 1.25, 1.5, 1.75, 2, 3}); }
    void gridAndAxesKeepOneWidth();
    void inverseBranchesAreNeverJoined_data();
    void inverseBranchesAreNeverJoined();
    void inverseSpanSkipsTheColumnOfXZero();
    void graphLineWidthFollowsTheScale_data();
    void graphLineWidthFollowsTheScale();
    void markSitsOnTheMappedPixel_data() { addScaleRows({1, 1.5, 2, 3}); }
    void markSitsOnTheMappedPixel();
    void textsAreDrawnAtTheDeviceSize_data() { addScaleRows({1.5, 2}); }
    void textsAreDrawnAtTheDeviceSize();
    void erasingLeavesNoTrace_data() { addScaleRows({1, 1.25, 1.5, 1.75, 2, 3}); }
    void erasingLeavesNoTrace();
    void axisTextInkFillsItsCell();
    void planeTextsAreSmoothOnlyAboveScaleOne_data();
    void planeTextsAreSmoothOnlyAboveScaleOne();
    void graphLineHasOneWidthOnTheDevice_data();
    void graphLineHasOneWidthOnTheDevice();
    void lineCoversTheMappedPixels_data() { addScaleRows({1.5, 2}); }
    void lineCoversTheMappedPixels();
    void rescaledSurfaceKeepsItsPicture();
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

// The segments of y = a/x follow its row, and none starts or ends in column
// 540, where the curve has no row.
void TestSurface::inverseSpanSkipsTheColumnOfXZero()
{
    for (double a : {0.5, -0.5, 6.0, -12.0}) {
        SegmentRecorder recorder;
        drawGraphSpan(recorder, Graph{GraphKind::Inverse, a}, -13.0, 13.0);
        QVERIFY(recorder.starts.size() > 400);
        for (std::size_t k = 0; k < recorder.starts.size(); ++k) {
            const QPoint start = recorder.starts[k], end = recorder.ends[k];
            QVERIFY(start.x() != 540 && end.x() != 540);
            QCOMPARE(start.y(), int(inverseRowAt(a, start.x())));
            QCOMPARE(end, QPoint(start.x() + 1, int(inverseRowAt(a, start.x() + 1))));
        }
    }
}

void TestSurface::inverseBranchesAreNeverJoined_data()
{
    addScaleAndConstantRows({1.0, 1.5, 2.0}, {0.5, -0.5, 1.0, 6.0});
}

// A stroke joining the branches would cross the x axis beside x = 0; the
// branches themselves stay far from it there. Both branches are drawn.
void TestSurface::inverseBranchesAreNeverJoined()
{
    QFETCH(qreal, scale);
    QFETCH(double, a);
    ImageSurface s = scaledSurface(scale);
    s.setPenColor(0);
    s.setPenWidth(2);
    drawGraphSpan(s, Graph{GraphKind::Inverse, a}, -13, 13);
    for (int x = dev(538, scale); x < dev(543, scale); ++x)
        for (int y = dev(250, scale); y < dev(350, scale); ++y)
            QVERIFY2(at(s, x, y) != 0, qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
    for (int column : {560, 600, 480, 520}) {
        const int row = int(deviceRowAt(Graph{GraphKind::Inverse, a}, dev(column, scale), scale));
        QCOMPARE(at(s, dev(column, scale), row), 0u);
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
    QFETCH(qreal, scale);
    ImageSurface plain = scaledSurface(scale);
    ImageSurface cached = scaledSurface(scale);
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
    both(mark(560, 280));
    repaint("a mark on the bare grid");
    both([](ImageSurface &s) { s.setBrushColor(rgb(255, 255, 0)); });
    repaint("with another brush");
    both([](ImageSurface &s) { s.setBrushColor(backgroundColor); });
    repaint("with the brush back");
    graphs.graphCount = 1;
    graphs.coef[1] = 0.5;
    graphs.xmin[1] = -13;
    graphs.xmax[1] = 13;
    repaint("one graph, nothing drawn over");
    both(mark(580, 290));
    repaint("one graph and a mark");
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
    both(mark(620, 260));
    repaint("a mark after the last graph went");
    graphs.graphCount = 58;
    repaint("the graphs stored again");
    both(mark(640, 250));
    repaint("a mark over them");
    QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join(QStringLiteral(", "))));
}

// Every grid line is round(s) device pixels wide and every axis round(2 s),
// over the whole plane, starting at the mapped pixel of their client position.
void TestSurface::gridAndAxesKeepOneWidth()
{
    QFETCH(qreal, scale);
    ImageSurface s = scaledSurface(scale);
    paintGrid(s);
    const int line = dev(1, scale), axis = dev(2, scale);
    QStringList wrong;
    for (int row = 20; row <= 560; row += 20) {
        if (row == 300)
            continue;
        for (int column : {290, 470, 590, 790}) // inside squares, clear of the texts
            if (runOf(s, dev(column, scale), dev(row, scale), 0, 1, green) != line ||
                at(s, dev(column, scale), dev(row, scale) - 1) == green)
                wrong << QStringLiteral("row %1 at %2").arg(row).arg(column);
    }
    for (int column = 280; column <= 800; column += 20) {
        if (column == 540)
            continue;
        for (int row : {30, 250, 350, 550})
            if (runOf(s, dev(column, scale), dev(row, scale), 1, 0, green) != line ||
                at(s, dev(column, scale) - 1, dev(row, scale)) == green)
                wrong << QStringLiteral("column %1 at %2").arg(column).arg(row);
    }
    // The axes are two client pixels wide, reaching one up and left of their line.
    for (int column : {290, 350, 450, 610, 790})
        if (runOf(s, dev(column, scale), dev(299, scale), 0, 1, blue) != axis)
            wrong << QStringLiteral("x axis at %1").arg(column);
    for (int row : {30, 150, 250, 350, 450, 550})
        if (runOf(s, dev(539, scale), dev(row, scale), 1, 0, blue) != axis)
            wrong << QStringLiteral("y axis at %1").arg(row);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(", "))));
}

void TestSurface::graphLineWidthFollowsTheScale_data()
{
    addScaleAndConstantRows({1.0, 1.5, 2.0, 3.0}, {0.0, 0.25, -0.67, 1.0, 2.0, -3.0});
}

// A flat line is round(2 s) device pixels thick all along. Across a sloped
// one (vertically where it is flat, horizontally where it is steep) the square
// pen's dots overlap by the slope, and the client rows' steps add one client
// pixel at most.
void TestSurface::graphLineWidthFollowsTheScale()
{
    QFETCH(qreal, scale);
    QFETCH(double, a);
    ImageSurface s = scaledSurface(scale);
    s.setPenColor(0);
    s.setPenWidth(2);
    drawGraphSpan(s, a, -13, 13);
    const int pen = dev(2, scale);
    const bool steep = std::abs(a) > 1;
    const double slope = steep ? 1 / std::abs(a) : std::abs(a);
    const int widest = pen + int(std::ceil(slope * pen)) + dev(1, scale);
    for (int k = 0; k < 40; ++k) {
        int width = 0;
        if (steep) {
            const int y = dev(300, scale) + (k - 20) * dev(7, scale);
            int x = 0;
            while (x < s.image().width() && at(s, x, y) != 0)
                ++x;
            width = runOf(s, x, y, 1, 0, 0);
        } else {
            const int x = dev(545, scale) + (k - 20) * dev(11, scale);
            int y = 0;
            while (y < s.image().height() && at(s, x, y) != 0)
                ++y;
            width = runOf(s, x, y, 0, 1, 0);
        }
        const QByteArray where = QStringLiteral("%1 at step %2").arg(width).arg(k).toUtf8();
        if (a == 0)
            QVERIFY2(width == pen, where);
        else
            QVERIFY2(width >= pen && width <= widest, where);
    }
}

// A mark's ring is symmetric about the corner of the mapped click pixel, as
// it is about the client pixel's corner at scale 1, and its inside is the brush.
void TestSurface::markSitsOnTheMappedPixel()
{
    QFETCH(qreal, scale);
    ImageSurface s = scaledSurface(scale);
    s.setPenColor(rgb(255, 0, 0));
    s.setPenWidth(3);
    s.setBrushColor(rgb(0, 0, 0));
    const QPoint click(561, 283);
    s.ellipse(click.x() - 3, click.y() - 3, click.x() + 3, click.y() + 3);
    QRect ring;
    for (int y = 0; y < s.image().height(); ++y)
        for (int x = 0; x < s.image().width(); ++x)
            if (at(s, x, y) == 0xff0000u)
                ring |= QRect(x, y, 1, 1);
    const int cx = dev(click.x(), scale), cy = dev(click.y(), scale);
    QCOMPARE(ring.left() + ring.right() + 1, 2 * cx);
    QCOMPARE(ring.top() + ring.bottom() + 1, 2 * cy);
    QVERIFY(ring.width() >= dev(6, scale) + dev(3, scale) - 1);
    QCOMPARE(at(s, cx, cy), 0u);
    QCOMPARE(at(s, cx - 1, cy - 1), 0u);
}

// Against the scale-1 picture enlarged pixel by pixel, the grid lies at the
// same places while the texts are drawn anew, from the font at the device size.
void TestSurface::textsAreDrawnAtTheDeviceSize()
{
    QFETCH(qreal, scale);
    ImageSurface one = windowSurface();
    paintGrid(one);
    ImageSurface sharp = scaledSurface(scale);
    paintGrid(sharp);
    const QImage enlarged =
        one.image().scaled(sharp.image().size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const auto enlargedAt = [&](int x, int y) { return enlarged.pixel(x, y) & 0xffffff; };
    for (int k = 20; k <= 560; k += 20) {
        if (k == 300)
            continue; // the x axis
        QCOMPARE(at(sharp, dev(290, scale), dev(k, scale)), green);
        QCOMPARE(enlargedAt(dev(290, scale), dev(k, scale)), green);
    }
    for (int k = 280; k <= 800; k += 20) {
        if (k == 540)
            continue; // the y axis
        QCOMPARE(at(sharp, dev(k, scale), dev(30, scale)), green);
        QCOMPARE(enlargedAt(dev(k, scale), dev(30, scale)), green);
    }
    // The cell of "-10" at (505, 490), as it is at scale 1 (31 x 19 client
    // pixels in IPAGothic; its width is the font's: the Windows font is
    // narrower or wider), mapped to device pixels.
    const auto touchedBy = [](const ImageSurface &surface) {
        QRect touched;
        for (int y = 0; y < surface.image().height(); ++y)
            for (int x = 0; x < surface.image().width(); ++x)
                if (at(surface, x, y) != (toQRgb(backgroundColor) & 0xffffff))
                    touched |= QRect(x, y, 1, 1);
        return touched;
    };
    const auto textAlone = [](ImageSurface surface) {
        surface.setBrushColor(rgb(1, 2, 3));
        surface.setFontSize(14);
        surface.textOut(505, 490, QStringLiteral("-10"));
        return surface;
    };
    const QRect client = touchedBy(textAlone(windowSurface()));
    QCOMPARE(client.topLeft(), QPoint(505, 490));
    QCOMPARE(client.height(), 19);
    const QRect cell(QPoint(dev(client.left(), scale), dev(client.top(), scale)),
                     QPoint(dev(client.right() + 1, scale) - 1, dev(client.bottom() + 1, scale) - 1));
    int differing = 0, glyphs = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x) {
            differing += at(sharp, x, y) != enlargedAt(x, y);
            glyphs += at(sharp, x, y) == 0;
        }
    QVERIFY2(differing > cell.width() * cell.height() / 20, qPrintable(QString::number(differing)));
    QVERIFY(glyphs > 20);
    // The cell is the mapped box, filled, and nothing outside it changed.
    QCOMPARE(at(sharp, cell.left(), cell.top()), toQRgb(backgroundColor) & 0xffffff);
    QCOMPARE(touchedBy(textAlone(scaledSurface(scale))), cell);
}

// Drawing a graph and marks and taking them off again with the routines of the
// program (the graph redrawn in the window colour, the plot area filled) gives
// back the plain plane, pixel for pixel.
// Finer than the client pixels, each device column of a line with slope up
// to 1 holds exactly the pen's device width of dark pixels, centred on the
// exact line's device row; a steeper line holds it along each device row.
void TestSurface::graphLineHasOneWidthOnTheDevice_data()
{
    addScaleAndConstantRows({1.25, 1.5, 1.75, 2.0, 3.0}, {-0.5, 0.67, 1.0, -3.0});
}

void TestSurface::graphLineHasOneWidthOnTheDevice()
{
    QFETCH(qreal, scale);
    QFETCH(double, a);
    ImageSurface s = scaledSurface(scale);
    s.setPenColor(0);
    s.setPenWidth(2);
    drawGraphSpan(s, a, -13, 13);
    const int pen = dev(2, scale);
    const bool steep = std::abs(a) > 1;
    int measured = 0;
    if (!steep) {
        for (int x = dev(282, scale); x < dev(799, scale); ++x) {
            const int row = int(deviceRowAt(a, x, scale));
            const int top = row - pen / 2;
            if (top <= dev(21, scale) || top + pen >= dev(559, scale))
                continue;
            QVERIFY2(runOf(s, x, top, 0, 1, 0) == pen && at(s, x, top - 1) != 0,
                     qPrintable(QStringLiteral("column %1").arg(x)));
            ++measured;
        }
    } else {
        for (int y = dev(30, scale); y < dev(550, scale); ++y) {
            int x = dev(280, scale);
            while (x < dev(800, scale) && at(s, x, y) != 0)
                ++x;
            if (x == dev(800, scale))
                continue;
            QVERIFY2(runOf(s, x, y, 1, 0, 0) == pen, qPrintable(QStringLiteral("row %1").arg(y)));
            ++measured;
        }
    }
    QVERIFY(measured > 300);
}

void TestSurface::planeTextsAreSmoothOnlyAboveScaleOne_data()
{
    addScaleRows({1, 1.25, 1.5, 1.75, 2, 3});
}

// At scale 1 a text's cell holds only the window colour and the font's black;
// on a finer screen the glyphs' edges take shades between them. Either way a
// second repaint gives the same pixels.
void TestSurface::planeTextsAreSmoothOnlyAboveScaleOne()
{
    QFETCH(qreal, scale);
    ImageSurface s = scaledSurface(scale);
    paintGrid(s);
    const QImage once = s.image().copy();
    paintGrid(s);
    QCOMPARE(s.image(), once);
    // The cell of "-10" at (505, 490).
    const QRect cell(QPoint(dev(505, scale), dev(490, scale)),
                     QPoint(dev(536, scale) - 1, dev(509, scale) - 1));
    int shades = 0, black = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x) {
            const QRgb pixel = at(s, x, y);
            black += pixel == 0;
            shades += pixel != 0 && pixel != (toQRgb(backgroundColor) & 0xffffff) && pixel != green &&
                      pixel != blue;
        }
    QVERIFY(black > 0);
    if (scale == 1)
        QCOMPARE(shades, 0);
    else
        QVERIFY2(shades > black / 4,
                 qPrintable(QStringLiteral("%1 shades, %2 black").arg(shades).arg(black)));
}

// At scale 1 the glyphs sit by their ink in the 19-row cell: the figures' tops
// on the cell's top row, the descender of "y" down to its bottom row.
void TestSurface::axisTextInkFillsItsCell()
{
    ImageSurface s = windowSurface();
    paintGrid(s);
    const auto blackIn = [&](int left, int width, int row) {
        int n = 0;
        for (int x = left; x < left + width; ++x)
            n += at(s, x, row) == 0;
        return n;
    };
    QVERIFY(blackIn(515, 20, 90) > 0); // "10" at (515, 90): top row
    QCOMPARE(blackIn(515, 20, 89), 0);
    QCOMPARE(blackIn(515, 20, 105), 0); // below the figures' baseline
    QVERIFY(blackIn(535, 12, 18) > 0);  // "y" at (535, 0): its descender on row 18
    QVERIFY(blackIn(535, 12, 4) > 0);   // its arms from row 4
    QCOMPARE(blackIn(535, 12, 3), 0);
    QCOMPARE(blackIn(535, 12, 19), 0);
}

void TestSurface::erasingLeavesNoTrace()
{
    QFETCH(qreal, scale);
    ImageSurface clean = scaledSurface(scale);
    paintGrid(clean);

    ImageSurface s = scaledSurface(scale);
    paintGrid(s);
    for (double a : {0.67, -2.0, 0.0, 13.0}) {
        s.setPenColor(rgb(200, 0, 100));
        s.setPenWidth(2);
        drawGraphSpan(s, a, -13, 13);
        s.setPenColor(backgroundColor);
        s.setPenWidth(2);
        drawGraphSpan(s, a, -13, 13);
        paintGrid(s);
        QVERIFY2(s.image() == clean.image(), qPrintable(QStringLiteral("graph of %1").arg(a)));
    }
    s.setPenColor(rgb(255, 0, 0));
    s.setPenWidth(3);
    s.ellipse(557, 277, 563, 283);
    s.ellipse(291, 31, 297, 37);
    s.setBrushColor(backgroundColor);
    s.fillRect(280, 20, 800, 560);
    paintGrid(s);
    QVERIFY(s.image() == clean.image());
}

// A line covers the mapped pixels from its start up to the mapped end pixel,
// which it leaves out.
void TestSurface::lineCoversTheMappedPixels()
{
    QFETCH(qreal, scale);
    ImageSurface s = scaledSurface(scale);
    s.setPenColor(0);
    s.setPenWidth(1);
    s.moveTo(11, 10);
    s.lineTo(21, 10);
    const int top = dev(10, scale), bottom = top + dev(1, scale);
    for (int y = top - 1; y <= bottom; ++y)
        for (int x = dev(11, scale) - 1; x <= dev(21, scale); ++x) {
            const bool inside = y >= top && y < bottom && x >= dev(11, scale) && x < dev(21, scale);
            QVERIFY2((at(s, x, y) == 0) == inside, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
    s.setBrushColor(rgb(0, 0, 0));
    s.fillRect(101, 101, 104, 103);
    QRect box;
    for (int y = dev(90, scale); y < dev(120, scale); ++y)
        for (int x = dev(90, scale); x < dev(120, scale); ++x)
            if (at(s, x, y) == 0)
                box |= QRect(x, y, 1, 1);
    QCOMPARE(box, QRect(QPoint(dev(101, scale), dev(101, scale)),
                        QPoint(dev(104, scale) - 1, dev(103, scale) - 1)));
}

// Made again at another scale, the surface shows what it held, enlarged, and
// draws sharp from then on.
void TestSurface::rescaledSurfaceKeepsItsPicture()
{
    ImageSurface s = windowSurface();
    s.setPenColor(rgb(255, 0, 0));
    s.setPenWidth(3);
    s.ellipse(557, 277, 563, 283);
    const ImageSurface big = s.rescaled(2);
    QCOMPARE(big.scale(), 2.0);
    QCOMPARE(big.image().size(), QSize(1700, 1196));
    QCOMPARE(big.state().penWidth, 3);
    for (int y = 270; y < 290; ++y)
        for (int x = 550; x < 570; ++x)
            QCOMPARE(at(big, 2 * x + 1, 2 * y + 1), at(s, x, y));
    QCOMPARE(big.clientRectAround(QRect(3, 3, 2, 2)), QRect(1, 1, 2, 2));
}

} // namespace tst_surface

ZUVELA_QTEST_MAIN(tst_surface, TestSurface)
#include "tst_surface.moc"
