// SPDX-License-Identifier: GPL-3.0-or-later
// The course editor's plane: the selected problem's graph as the student's
// plane draws it, pixel for pixel at the screen's resolution, with the points
// that can count marked; and the warnings of a graph that leaves the plane
// inside its interval, or leaves too few points to count in the part seen.

#include "courseeditor/planewarnings.h"
#include "courseeditor/problemplane.h"
#include "editorfixture.h"
#include "plane/geometry.h"
#include "plane/pointcheck.h"
#include "platform/fonts.h"
#include "platform/imagesurface.h"
#include "practice/solvability.h"
#include "practice/visiblepart.h"
#include "testprogram.h"

#include <QSpinBox>
#include <QTest>

#include <algorithm>

namespace tst_editorplane {

using namespace zuvela;
using namespace zuvela::test;

namespace {

// The numbers and their texts are filled in side by side. QString::number keeps six significant
// digits, so a constant of 2.0 / 3 stays exact in `constant` while its text becomes "0.666667".
CourseProblem problemOf(GraphKind kind, ProblemTask task, double a, double xmin, double xmax)
{
    CourseProblem p;
    p.kind = kind;
    p.task = task;
    p.constant = a;
    p.xmin = xmin;
    p.xmax = xmax;
    p.constantText = QString::number(a);
    p.xminText = QString::number(xmin);
    p.xmaxText = QString::number(xmax);
    p.hasInterval = true;
    return p;
}

// The device pixels of the student's window that the plane's part maps to.
QRect deviceArea(qreal scale)
{
    // QRect's corner constructor takes the last pixel inside, so the edge just past the plane is
    // mapped first and 1 is taken off afterwards. Mapping right() or bottom() directly would cut
    // off part of the last client pixel once a client pixel covers more than one device pixel.
    return QRect(QPoint(int(toDevice(planeArea.left(), scale)), int(toDevice(planeArea.top(), scale))),
                 QPoint(int(toDevice(planeArea.right() + 1, scale)) - 1,
                        int(toDevice(planeArea.bottom() + 1, scale)) - 1));
}

// The plane's part of the student's window at `scale`, showing `problem`
// as the course shows a problem to read: its graph drawn from the start.
QImage studentsPlane(const CourseProblem &problem, qreal scale)
{
    // A problem to plot is turned into one to read here, since its own plane would start without
    // the graph. The caller's problem is left unchanged, and only the copy goes into the course.
    FormFixture f;
    f.form->setDeviceScale(scale);
    PracticeCourse course;
    course.title = QStringLiteral("平面");
    course.points = 3;
    CourseProblem shown = problem;
    shown.task = ProblemTask::Read;
    course.problems = {shown};
    f.form->startCourseAt(course, 1);
    // Problems are numbered from 1 here. This helper returns an image, so it cannot use QVERIFY,
    // whose plain return needs a void function; it prints a warning instead and leaves the failing
    // to the caller's comparison.
    if (f.form->shownCourseProblem() != 1 || f.form->deviceScale() != scale)
        qWarning("the student's window shows no problem at the scale asked");
    // RGB32 on this side and in previewOf puts both images in one opaque format, so a comparison
    // sees colours and not a difference of format or alpha.
    return f.form->canvas().copy(deviceArea(scale)).convertToFormat(QImage::Format_RGB32);
}

// The font and the colour are fixed to the ones the editor's plane is expected to use, so an equal
// image also checks those. `marked` is optional and receives how many points were ringed, which
// can be fewer than `marks`.
QImage previewOf(const CourseProblem &problem, int marks, qreal scale, int *marked = nullptr)
{
    const PlanePreview preview =
        problemPlane(problem, marks, scale, layoutFont(pGothic, 19, true), QColor(Qt::black));
    if (marked)
        *marked = preview.marked;
    return preview.image.convertToFormat(QImage::Format_RGB32);
}

// The device pixels a counted click's ring may cover, in the plane's part.
QRegion markedPixels(const CourseProblem &p, int marks, qreal scale)
{
    // The same visiblePart call with the same `marks` gives the points the preview is expected to
    // ring, so the region follows the choice of points. Boxes that overlap merge in the region,
    // and no pixel is held twice.
    QRegion region;
    const int reach = 3; // beyond the mark's box: half the pen and a pixel
    for (const QPoint &q : visiblePart(Graph{p.kind, p.constant}, p.xmin, p.xmax, marks).countable) {
        const MarkBox box = markBox(q.x(), q.y());
        const QRect client(QPoint(int(box.left) - reach, int(box.top) - reach),
                           QPoint(int(box.right) + reach, int(box.bottom) + reach));
        // Mark boxes are in client coordinates of the window, while the preview starts at the
        // plane's own corner. The corner is therefore subtracted before scaling, which gives
        // pixels of the preview image.
        region += QRect(QPoint(int(toDevice(client.left() - planeArea.left(), scale)),
                               int(toDevice(client.top() - planeArea.top(), scale))),
                        QPoint(int(toDevice(client.right() - planeArea.left(), scale)),
                               int(toDevice(client.bottom() - planeArea.top(), scale))));
    }
    return region;
}

// Only pure black counts: the mask drops the alpha byte, and a pixel blended with its background
// at a line's soft edge is left out. Counts are therefore good for comparing planes, not for
// measuring a line's area.
int blackPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) & 0xffffff) == 0;
    return count;
}

} // namespace

// Qt Test runs the private slots in the order declared and pairs each test with the slot of the
// same name ending in _data. Renaming one of a pair without the other leaves QFETCH with no
// columns to read.
class TestEditorPlane : public QObject
{
    Q_OBJECT

private slots:
    void hiddenPartWarned_data();
    void hiddenPartWarned();
    void previewIsTheStudentsPlane_data();
    void previewIsTheStudentsPlane();
    void markedPointsCount_data();
    void markedPointsCount();
    void editorShowsTheSelectedProblem();
    void editorWarnsOfTheHiddenPart();
    void editorWarnsOfFewPointsInThePartSeen();
};

// The expected limits follow from a plane seen from y = -13 up to y = 14. A line leaves at x =
// 14/a or -13/a: for a = 3 these are 4.67 and -4.33. A curve is seen again from x = a/14 or a/-13:
// for a = 6 these are 0.43 and -0.46. Texts are rounded to two decimals without trailing zeros.
void TestEditorPlane::hiddenPartWarned_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("xmin");
    QTest::addColumn<double>("xmax");
    QTest::addColumn<bool>("inverse");
    QTest::addColumn<QStringList>("words");
    const QStringList none;
    QTest::newRow("y = 3x on 0..6: leaves the top at 14/3")
        << 3.0 << 0.0 << 6.0 << false << QStringList{u"x が 4.67 より大きいところは見えません"_qs};
    QTest::newRow("y = -3x on -6..0: leaves the top on the left")
        << -3.0 << -6.0 << 0.0 << false << QStringList{u"x が -4.67 より小さいところは見えません"_qs};
    QTest::newRow("y = 3x on -6..0: leaves the bottom at -13/3")
        << 3.0 << -6.0 << 0.0 << false << QStringList{u"x が -4.33 より小さいところは見えません"_qs};
    // The order of the list matters, because the lists are compared item by item: the part hidden
    // on the left is told before the one on the right.
    QTest::newRow("y = 3x over the whole plane: both ends")
        << 3.0 << -13.0 << 13.0 << false
        << QStringList{u"x が -4.33 より小さいところは見えません"_qs, u"x が 4.67 より大きいところは見えません"_qs};
    QTest::newRow("y = 13x on 1..13: seen a little") << 13.0 << 1.0 << 13.0 << false
                                                     << QStringList{u"x が 1.08 より大きいところは見えません"_qs};
    // At x = 2 the line is already at y = 26, above the top at 14, and it only climbs from there.
    // One message for the whole interval replaces the one naming a limit.
    QTest::newRow("y = 13x on 2..13: nowhere")
        << 13.0 << 2.0 << 13.0 << false << QStringList{u"この変域では、グラフがどこも座標平面に見えません"_qs};
    QTest::newRow("y = 4x on 0..7: a round end") << 4.0 << 0.0 << 7.0 << false
                                                 << QStringList{u"x が 3.5 より大きいところは見えません"_qs};
    // 2 × 7 = 14 touches the top exactly at the interval's end. A limit that is only reached hides
    // nothing, so no warning is expected.
    QTest::newRow("y = 2x on 0..7: reaches the top at its end") << 2.0 << 0.0 << 7.0 << false << none;
    QTest::newRow("y = x over the whole plane") << 1.0 << -13.0 << 13.0 << false << none;
    QTest::newRow("y = -x over the whole plane: the corner (13, -13)") << -1.0 << -13.0 << 13.0 << false << none;
    QTest::newRow("y = 2/3 x over the whole plane") << 2.0 / 3 << -13.0 << 13.0 << false << none;
    QTest::newRow("y = 6/x on 0..6: leaves the top beside x = 0")
        << 6.0 << 0.0 << 6.0 << true << QStringList{u"x が 0.43 より小さいところは見えません"_qs};
    // The hidden stretches on both sides of x = 0 meet there, so they are told as one range, from
    // -6/13 = -0.46 to 6/14 = 0.43, and not as two warnings.
    QTest::newRow("y = 6/x on -6..6: both branches beside x = 0")
        << 6.0 << -6.0 << 6.0 << true << QStringList{u"x が -0.46 より大きく 0.43 より小さいところは見えません"_qs};
    QTest::newRow("y = -6/x on -6..0: leaves the top on the left")
        << -6.0 << -6.0 << 0.0 << true << QStringList{u"x が -0.43 より大きいところは見えません"_qs};
    QTest::newRow("y = -6/x on 0..6: leaves the bottom")
        << -6.0 << 0.0 << 6.0 << true << QStringList{u"x が 0.46 より小さいところは見えません"_qs};
    QTest::newRow("y = 7/x on 0..3: an end trimmed to 0.5")
        << 7.0 << 0.0 << 3.0 << true << QStringList{u"x が 0.5 より小さいところは見えません"_qs};
    // The lower limit is -13/13, written as -1 without decimals, and the upper one is 13/14 =
    // 0.93.
    QTest::newRow("y = 13/x over the whole plane")
        << 13.0 << -13.0 << 13.0 << true << QStringList{u"x が -1 より大きく 0.93 より小さいところは見えません"_qs};
    QTest::newRow("y = 6/x on 1..6: all seen") << 6.0 << 1.0 << 6.0 << true << none;
    QTest::newRow("y = -6/x on -6..-1: all seen") << -6.0 << -6.0 << -1.0 << true << none;
}

void TestEditorPlane::hiddenPartWarned()
{
    QFETCH(double, a);
    QFETCH(double, xmin);
    QFETCH(double, xmax);
    QFETCH(bool, inverse);
    QFETCH(QStringList, words);
    const CourseProblem p =
        problemOf(inverse ? GraphKind::Inverse : GraphKind::Proportion, ProblemTask::Plot, a, xmin, xmax);
    QCOMPARE(hiddenPartWarnings(p), words);
    // A problem to read is warned alike: its graph is seen as little.
    CourseProblem read = p;
    read.task = ProblemTask::Read;
    QCOMPARE(hiddenPartWarnings(read), words);
}

void TestEditorPlane::previewIsTheStudentsPlane_data()
{
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<bool>("inverse");
    QTest::addColumn<bool>("toRead");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("xmin");
    QTest::addColumn<double>("xmax");
    // The scale of 1.5 is the one where client pixels do not fall on whole device pixels, so it
    // also tests the rounding of edges. The scale is added to each row's name to keep the names
    // distinct and to show in a failure which resolution broke.
    for (const qreal scale : {1.0, 2.0, 1.5}) {
        const QByteArray at = " at " + QByteArray::number(scale);
        QTest::newRow("y = 3x on 0..6, to plot" + at) << scale << false << false << 3.0 << 0.0 << 6.0;
        QTest::newRow("y = 2/3 x over the whole plane, to plot" + at)
            << scale << false << false << 2.0 / 3 << -13.0 << 13.0;
        QTest::newRow("y = -1/2 x on -6..4, to read" + at) << scale << false << true << -0.5 << -6.0 << 4.0;
        QTest::newRow("y = 13x on 0..13, to plot" + at) << scale << false << false << 13.0 << 0.0 << 13.0;
        QTest::newRow("y = 6/x on -6..6, to plot" + at) << scale << true << false << 6.0 << -6.0 << 6.0;
        QTest::newRow("y = -2/3 /x over the whole plane, to read" + at)
            << scale << true << true << -2.0 / 3 << -13.0 << 13.0;
    }
}

// The whole part of the plane, grid, texts and graph, is the student's own;
// only the rings round the points that can count are the preview's.
void TestEditorPlane::previewIsTheStudentsPlane()
{
    QFETCH(qreal, scale);
    QFETCH(bool, inverse);
    QFETCH(bool, toRead);
    QFETCH(double, a);
    QFETCH(double, xmin);
    QFETCH(double, xmax);
    const CourseProblem p = problemOf(inverse ? GraphKind::Inverse : GraphKind::Proportion,
                                      toRead ? ProblemTask::Read : ProblemTask::Plot, a, xmin, xmax);
    // The rows to plot need room for at least this many countable points, since the marked count
    // must equal it below. A new row with a very short visible part would fail there even if its
    // plane were drawn correctly.
    const int marks = 6;
    int marked = 0;
    const QImage preview = previewOf(p, marks, scale, &marked);
    const QImage student = studentsPlane(p, scale);
    // Sizes are settled before the pixel loops, which use the preview's width and height to read
    // the student's image as well.
    QCOMPARE(preview.size(), deviceArea(scale).size());
    QCOMPARE(preview.size(), student.size());
    // Two blank images would also agree, so the student's side must first hold more than 200 pure
    // black pixels.
    QVERIFY2(blackPixels(student) > 200, "the student's plane shows the graph");

    // A problem to read gets an empty region, so no pixel of it is excused and a stray ring would
    // already fail the comparison below.
    const QRegion rings = toRead ? QRegion() : markedPixels(p, marks, scale);
    QCOMPARE(marked, toRead ? 0 : marks);
    int differing = 0;
    QPoint first;
    // The order of the conditions matters: `differing` is raised only for a pixel that differs
    // outside the rings, and the post-increment lets `first` be set just once, to the topmost such
    // pixel and the leftmost in its row.
    for (int y = 0; y < preview.height(); ++y)
        for (int x = 0; x < preview.width(); ++x)
            if (preview.pixel(x, y) != student.pixel(x, y) && !rings.contains(QPoint(x, y)) && differing++ == 0)
                first = QPoint(x, y);
    QVERIFY2(differing == 0, qPrintable(QStringLiteral("%1 device pixels differ, the first at (%2, %3)")
                                            .arg(differing)
                                            .arg(first.x())
                                            .arg(first.y())));
    // The rings are there, in the counted click's red.
    int red = 0;
    // The region's rectangles do not overlap, so a red pixel is counted once even where rings are
    // close. A ring near the plane's edge can reach outside the image, hence the contains() test
    // before pixel() is called.
    for (const QRect &r : rings)
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                red += preview.rect().contains(x, y) && (preview.pixel(x, y) & 0xffffff) == 0xff0000;
    // Six rings need at least 48 pure red pixels together. The total is checked, not each ring by
    // itself.
    QVERIFY(toRead ? red == 0 : red >= marks * 8);
}

void TestEditorPlane::markedPointsCount_data()
{
    QTest::addColumn<bool>("inverse");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("xmin");
    QTest::addColumn<double>("xmax");
    // `wanted` is how many points are asked for, not how many are expected: y = 13x on 1..13 asks
    // for 10 and has two. The test compares with countablePoints given the same number.
    QTest::addColumn<int>("wanted");
    QTest::newRow("y = x over the whole plane") << false << 1.0 << -13.0 << 13.0 << 20;
    QTest::newRow("y = 13x on 1..13: two in the part seen") << false << 13.0 << 1.0 << 13.0 << 10;
    QTest::newRow("y = 0.5x on 0..0.9") << false << 0.5 << 0.0 << 0.9 << 5;
    QTest::newRow("y = x on 12..13: the right edge") << false << 1.0 << 12.0 << 13.0 << 10;
    QTest::newRow("y = 3x on 0..6") << false << 3.0 << 0.0 << 6.0 << 40;
    QTest::newRow("y = 6/x on -6..6") << true << 6.0 << -6.0 << 6.0 << 30;
    QTest::newRow("y = 1/x on -1..1, beside x = 0") << true << 1.0 << -1.0 << 1.0 << 30;
    QTest::newRow("y = 13x on 2..13: none") << false << 13.0 << 2.0 << 13.0 << 5;
}

// The marked points are as many as the solvability check counts, each
// accepted by the point check and new to every other.
void TestEditorPlane::markedPointsCount()
{
    QFETCH(bool, inverse);
    QFETCH(double, a);
    QFETCH(double, xmin);
    QFETCH(double, xmax);
    QFETCH(int, wanted);
    const Graph graph{inverse ? GraphKind::Inverse : GraphKind::Proportion, a};
    const std::vector<QPoint> points = visiblePart(graph, xmin, xmax, wanted).countable;
    QCOMPARE(int(points.size()), countablePoints(graph, xmin, xmax, wanted));
    for (std::size_t i = 0; i < points.size(); ++i) {
        const QPoint p = points[i];
        QVERIFY(isOnGraph(p.x(), p.y(), graph, xmin, xmax));
        // The bounds are half open: a point on plotLeft or plotTop belongs to the plot, one on
        // plotRight or plotBottom does not.
        QVERIFY(p.x() >= plotLeft && p.x() < plotRight && p.y() >= plotTop && p.y() < plotBottom);
        // Each pair is checked once, the later point against those before it, so 20 points take
        // 190 checks. An empty list, as for y = 13x on 2..13, passes once the counts agree.
        for (std::size_t j = 0; j < i; ++j)
            QVERIFY2(isNewPoint(p.x(), p.y(), points[j].x(), points[j].y()),
                     qPrintable(QStringLiteral("(%1, %2) is near (%3, %4)")
                                    .arg(p.x())
                                    .arg(p.y())
                                    .arg(points[j].x())
                                    .arg(points[j].y())));
    }
}

// The selected problem's plane follows the selection, at the editor's own
// resolution, and is shown pixel for pixel where the window has the room.
void TestEditorPlane::editorShowsTheSelectedProblem()
{
    Editor t;
    QVERIFY(t.editor->openFile(t.write(QStringLiteral("plane.zuvela"), readingCourse)));
    auto *plane = t.editor->findChild<ProblemPlane *>();
    QVERIFY(plane);
    const qreal scale = t.editor->devicePixelRatio();
    // The editor's resolution must come from QT_SCALE_FACTOR alone, taken as 1 when unset. A
    // screen that adds a ratio of its own fails here, before any image is compared.
    QCOMPARE(qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble(), scale);
    // The preview is fetched anew at each call, so one lambda serves every selection below.
    const auto shown = [&] { return plane->preview().image.convertToFormat(QImage::Format_RGB32); };

    t.editor->selectRow(1); // y = -2x on -6..6, to plot with 2 points
    QCOMPARE(plane->preview().image.devicePixelRatio(), scale);
    // The course asks for 2 points and 4 are expected to be ringed. The count has to be passed to
    // previewOf, because the rings are part of the image compared.
    QCOMPARE(shown(), previewOf(problemOf(GraphKind::Proportion, ProblemTask::Plot, -2, -6, 6), 4, scale));
    QCOMPARE(plane->preview().marked, 4);
    QCOMPARE(t.editor->findChild<QLabel *>(QStringLiteral("planeNote"))->text(),
             u"赤い丸は、数えられる点の一例です（4 個）"_qs);

    t.editor->selectRow(0); // y = 2/3 x on 0..12, to read
    QCOMPARE(shown(), previewOf(problemOf(GraphKind::Proportion, ProblemTask::Read, 2.0 / 3, 0, 12), 4, scale));
    QCOMPARE(plane->preview().marked, 0);

    t.editor->selectRow(-1); // the bare plane
    const QImage bare = shown();
    QCOMPARE(bare, problemPlane(std::nullopt, 4, scale, layoutFont(pGothic, 19, true), QColor(Qt::black))
                       .image.convertToFormat(QImage::Format_RGB32));
    // The graph is what adds black to a plane, so the bare one must have less than the same plane
    // with y = 2/3 x on it.
    QVERIFY(blackPixels(bare) < blackPixels(previewOf(problemOf(GraphKind::Proportion, ProblemTask::Read, 2.0 / 3, 0, 12), 4, scale)));

    t.editor->resize(1500, 760);
    // The new size reaches the plane through the layout, possibly some events later, so the test
    // waits. While the plane is reduced, what is on screen is scaled and could not match the
    // preview pixel for pixel.
    QTRY_VERIFY(!plane->isReduced());
    t.editor->selectRow(1);
    // The rectangle is in the widget's own units, and grab() returns device pixels, so the result
    // has the preview's size at any scale factor.
    const QImage onScreen = plane->grab(QRect(QPoint(0, 0), planeArea.size())).toImage().convertToFormat(
        QImage::Format_RGB32);
    QCOMPARE(onScreen.size(), shown().size());
    QVERIFY(onScreen == shown());
}

// A graph that leaves the plane is a warning: the course is still saved.
void TestEditorPlane::editorWarnsOfTheHiddenPart()
{
    Editor t;
    const QString path = t.write(QStringLiteral("steep.zuvela"), "points = 3\n[[problem]]\na = 3\nxmin = 0\nxmax = 6\n");
    QVERIFY(t.editor->openFile(path));
    t.editor->selectRow(0);
    const auto texts = [&] {
        QStringList details;
        for (const Verdict &v : t.editor->verdicts().problems.at(0).verdicts)
            details << v.detail;
        return details;
    };
    QVERIFY2(texts().contains(u"x が 4.67 より大きいところは見えません"_qs), qPrintable(texts().join(u'\n')));
    QVERIFY(!t.editor->verdicts().hasErrors());
    QVERIFY(t.editor->verdicts().course);
    QVERIFY(t.editor->findChild<QLabel *>(QStringLiteral("problemVerdicts"))->text().contains(u"4.67"_qs));

    // At x = 4 the line stands at y = 12, below the top at 14, so the whole interval is seen and
    // the warning has to go.
    t.type(0, ProblemTableModel::Xmax, QStringLiteral("4"));
    // The line edit exists under the table's viewport only while a cell is being edited. Return
    // closes it, so the course is saved with no edit open.
    QTest::keyClick(t.table().viewport()->findChild<QLineEdit *>(), Qt::Key_Return);
    QVERIFY2(!texts().join(u'\n').contains(u"見えません"_qs), qPrintable(texts().join(u'\n')));
    QVERIFY(t.editor->save());
    QVERIFY(t.told.isEmpty());
}

// Only the part seen holds points to count: y = 13x on 1..13 is seen up to
// x = 1.08, two columns, two points.
void TestEditorPlane::editorWarnsOfFewPointsInThePartSeen()
{
    Editor t;
    QVERIFY(t.editor->openFile(
        t.write(QStringLiteral("few.zuvela"), "points = 5\n[[problem]]\na = 13\nxmin = 1\nxmax = 13\n")));
    t.editor->selectRow(0);
    const auto verdicts = [&] { return t.editor->verdicts().problems.at(0).verdicts; };
    const auto has = [&](Severity severity, const QString &part) {
        // The verdicts come back by value, so they are kept in one vector: begin() and end() taken
        // from two calls would belong to different copies.
        const std::vector<Verdict> all = verdicts();
        return std::any_of(all.begin(), all.end(),
                           [&](const Verdict &v) { return v.severity == severity && v.detail.contains(part); });
    };
    // Fewer than the points asked: refused, and told why.
    QVERIFY(has(Severity::Error, u"2 個"_qs));
    QVERIFY(has(Severity::Warning, u"x が 1.08 より大きいところは見えません"_qs));
    QVERIFY(t.editor->verdicts().hasErrors());
    auto *plane = t.editor->findChild<ProblemPlane *>();
    QCOMPARE(plane->preview().marked, 2);

    // As many as asked, but hardly more: a warning, and the course is saved.
    t.editor->findChild<QSpinBox *>(QStringLiteral("points"))->setValue(2);
    QVERIFY(!t.editor->verdicts().hasErrors());
    QVERIFY(has(Severity::Warning, u"2 個"_qs));
    // The hidden part depends on the graph and its interval, not on the number of points, so this
    // warning stays as it was.
    QVERIFY(has(Severity::Warning, u"x が 1.08 より大きいところは見えません"_qs));
    QCOMPARE(plane->preview().marked, 2);
    QCOMPARE(t.editor->findChild<QLabel *>(QStringLiteral("planeNote"))->text(),
             u"赤い丸は、数えられる点の一例です（2 個）"_qs);
}

} // namespace tst_editorplane

// The class with Q_OBJECT is declared in a source file, so the code moc makes for it is included
// after the class. Without that include the program would not link.
ZUVELA_TEST_MAIN(tst_editorplane, TestEditorPlane)
#include "tst_editorplane.moc"
