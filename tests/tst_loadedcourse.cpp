// SPDX-License-Identifier: GPL-3.0-or-later
// A course from a file, played through the window: opened, dropped onto the
// window, refused when bad, its intervals and its own number of points.

#include "formfixture.h"

#include "plane/geometry.h"
#include "platform/problempicture.h"

#include <QAccessible>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

namespace tst_loadedcourse {

using namespace zuvela;
using namespace zuvela::test;

namespace {

// Three problems with intervals, two points each.
const QByteArray threeProblems = R"(# 三問、変域つき
title = "三問"
points = 2

[[problem]]
a = -2
xmin = -6
xmax = 6

[[problem]]
a = "1/2"
xmin = 0
xmax = 12

[[problem]]
a = "２／３"
xmin = -9
xmax = 9
)";

struct LoadedCourse : FormFixture
{
    TForm1 &w = *form;
    QTemporaryDir dir;

    QString write(const QString &name, const QByteArray &text)
    {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(file.fileName()));
        file.write(text);
        return file.fileName();
    }
    /// What a screen reader reads for the plane.
    QString planeDescription() const
    {
        QWidget *plane = form->findChild<QWidget *>(QStringLiteral("plane"));
        QAccessibleInterface *iface = plane ? QAccessible::queryAccessibleInterface(plane) : nullptr;
        return iface ? iface->text(QAccessible::Description) : QString();
    }
    void clickOn(double a, int column)
    {
        const QPoint p = onLine(a, column);
        clickAt(p.x(), p.y());
    }
    /// Drags `paths` over the window and drops them; whether the window took them.
    bool drop(const QStringList &paths)
    {
        QMimeData mime;
        QList<QUrl> urls;
        for (const QString &path : paths)
            urls << QUrl::fromLocalFile(path);
        mime.setUrls(urls);
        QDragEnterEvent enter(QPoint(300, 100), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        enter.ignore();
        QApplication::sendEvent(form.get(), &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent dropped(QPointF(300, 100), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &dropped);
        return true;
    }
};

} // namespace

class TestLoadedCourse : public QObject
{
    Q_OBJECT

private slots:
    void playedToTheEnd();
    void droppedFileOpens();
    void badFileKeepsTheCourse_data();
    void badFileKeepsTheCourse();
    void pictureFits_data();
    void pictureFits();
    void courseInProgressAsksFirst_data();
    void courseInProgressAsksFirst();
    void pictureFollowsAChangeOfScale();
};

// On a screen of another resolution the problem on show is drawn again at it,
// as sharp as a picture drawn there from the start.
void TestLoadedCourse::pictureFollowsAChangeOfScale()
{
    LoadedCourse t;
    t.w.openCourseFile(t.write(QStringLiteral("three.zuvela"), threeProblems));
    t.press(t.w.Button4);
    t.clickOn(-2, 560);
    t.clickOn(-2, 600);
    t.press(t.w.Button7); // problem 2, y = 1/2 x, drawn at the first scale
    const qreal first = t.w.deviceScale();
    const qreal second = first == 1 ? 2 : 1;
    const CourseProblem &shown = t.w.loadedCourse()->problems[1];
    t.w.setDeviceScale(second);
    const QImage redrawn = t.w.CoursePicture->pixmap().toImage();
    const QImage expected = coursePicture(shown, TForm1::coursePicturePlace.size(), second).toImage();
    QCOMPARE(t.w.CoursePicture->pixmap().devicePixelRatio(), second);
    QCOMPARE(redrawn.size(), expected.size());
    QVERIFY(redrawn == expected);
    QVERIFY(redrawn != coursePicture(shown, TForm1::coursePicturePlace.size(), first).toImage());
}

void TestLoadedCourse::courseInProgressAsksFirst_data()
{
    QTest::addColumn<int>("points");  // clicked on the first problem's line
    QTest::addColumn<bool>("asked");  // whether leaving it is asked
    QTest::addColumn<bool>("agreed"); // the student's answer
    QTest::newRow("no point yet: opened at once") << 0 << false << true;
    QTest::newRow("a point: asked, agreed") << 1 << true << true;
    QTest::newRow("a point: asked, declined") << 1 << true << false;
    QTest::newRow("solved: asked, declined") << 2 << true << false;
}

// A course opened (dropped, double-clicked, named on the command line) while
// one with progress runs leaves it only when the student agrees.
void TestLoadedCourse::courseInProgressAsksFirst()
{
    QFETCH(int, points);
    QFETCH(bool, asked);
    QFETCH(bool, agreed);
    LoadedCourse t;
    t.w.openCourseFile(t.write(QStringLiteral("three.zuvela"), threeProblems));
    t.press(t.w.Button4);
    for (int column : {560, 600}) {
        if (column == 600 && points < 2)
            break;
        if (points > 0)
            t.clickOn(-2, column);
    }
    const QString score = t.w.Label10->text();
    const QString count = t.w.Label7->text();
    t.answers.push_back(agreed);
    t.w.openCourseFile(t.write(QStringLiteral("other.zuvela"), "title = \"別の\"\n[[problem]]\na = 3\n"));
    QCOMPARE(t.questions.size(), asked ? 1 : 0);
    if (asked)
        QVERIFY2(t.questions.front().contains(QStringLiteral("別の")), qPrintable(t.questions.front()));
    QCOMPARE(t.w.loadedCourse()->title, agreed ? QStringLiteral("別の") : QStringLiteral("三問"));
    QCOMPARE(t.w.exercise().practiceMode, agreed ? 0 : 1);
    if (!agreed) {
        QCOMPARE(t.w.Label10->text(), score);
        QCOMPARE(t.w.Label7->text(), count);
        QCOMPARE(t.w.shownCourseProblem(), 1);
    }
    QVERIFY(t.errors.isEmpty());
}

void TestLoadedCourse::playedToTheEnd()
{
    LoadedCourse t;
    const QString programTitle = t.w.windowTitle();
    t.w.openCourseFile(t.write(QStringLiteral("three.zuvela"), threeProblems));
    QVERIFY2(t.errors.isEmpty(), qPrintable(t.errors.join(u'\n')));
    QCOMPARE(t.w.windowTitle(), programTitle + QStringLiteral(" — 三問"));

    t.press(t.w.Button4);
    QVERIFY(t.w.CoursePicture->isVisible());
    QVERIFY(t.w.Image[1]->isHidden());
    QCOMPARE(t.w.CoursePicture->accessibleName(), QStringLiteral("y = -2 x, -6 ≦ x ≦ 6"));
    QCOMPARE(t.w.graphList().coef[1], -2.0);
    QCOMPARE(t.w.graphList().xmin[1], -6.0);
    QCOMPARE(t.w.graphList().xmax[1], 6.0);

    // Problem 1, y = -2x on -6..6: two points solve it.
    t.clickOn(-2, 520);
    QCOMPARE(t.w.exercise().hitCount, 1);
    QVERIFY(t.w.Label11->isHidden());
    t.clickOn(-2, 560);
    QCOMPARE(t.w.exercise().score, 1);
    QCOMPARE(t.w.Label11->text(), QStringLiteral("正解！"));
    QVERIFY(t.w.Button7->isVisible());
    t.press(t.w.Button7);

    // Problem 2, y = 1/2 x on 0..12: a point of the line left of 0 beeps.
    QCOMPARE(t.w.graphList().coef[1], 0.5);
    QCOMPARE(t.w.graphList().xmin[1], 0.0);
    QCOMPARE(t.w.CoursePicture->accessibleName(), QStringLiteral("y = 1/2 x, 0 ≦ x ≦ 12"));
    QVERIFY2(t.planeDescription().contains(
                 QStringLiteral("練習問題 2: y = 1/2 x, 0 ≦ x ≦ 12、あと 2 点。得点 1。")),
             qPrintable(t.planeDescription()));
    const int beeps = t.beeps;
    t.clickOn(0.5, 500);
    QCOMPARE(t.beeps, beeps + 1);
    QCOMPARE(t.w.exercise().hitCount, 0);
    t.clickOn(0.5, 580);
    t.clickOn(0.5, 640);
    QCOMPARE(t.w.exercise().score, 2);
    // Its line is drawn only between the ends of its interval.
    QCOMPARE(t.pixel(730, 205), black);
    QCOMPARE(t.pixel(450, 345), windowColor);
    t.press(t.w.Button7);

    // Problem 3, written in full-width forms: 2/3.
    QCOMPARE(t.w.graphList().coef[1], 2.0 / 3);
    t.clickOn(2.0 / 3, 480);
    t.clickOn(2.0 / 3, 600);
    QCOMPARE(t.w.exercise().score, 3);
    QCOMPARE(t.w.Label10->text(), QStringLiteral("3"));
    QCOMPARE(t.w.Label11->text(), QStringLiteral("おしまい"));
    QVERIFY(t.w.Button7->isHidden());

    t.press(t.w.Button6);
    QVERIFY(t.w.CoursePicture->isHidden());
    QCOMPARE(t.w.exercise().practiceMode, 0);
}

void TestLoadedCourse::droppedFileOpens()
{
    LoadedCourse t;
    const QString path = t.write(QStringLiteral("three.zuvela"), threeProblems);
    QVERIFY(!t.drop({path, path}));
    QVERIFY(!t.w.loadedCourse());
    QVERIFY(t.drop({path}));
    QVERIFY(t.w.loadedCourse());
    QCOMPARE(int(t.w.loadedCourse()->problems.size()), 3);
    QCOMPARE(t.w.coursePoints(), 2);
    QVERIFY(t.errors.isEmpty());
}

// A bad file is told once, naming itself, and the course stays the one loaded
// before, even in the middle of a problem.
void TestLoadedCourse::badFileKeepsTheCourse_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");

    QTest::newRow("bad value") << QByteArray("title = \"x\"\n[[problem]]\na = \"two\"\n")
                               << "の 3 行目 5 列: a は数か分数で書いてください.";
    QTest::newRow("not TOML") << QByteArray("[[problem]\na = 1\n") << "の 1 行目";
    QTest::newRow("second problem bad") << QByteArray("[[problem]]\na = 1\n[[problem]]\na = 99\n")
                                        << "の 4 行目 5 列: a は -13 から 13 までの数にしてください.";
    QTest::newRow("too large")
        << QByteArray("[[problem]]\na = 1\n").leftJustified(maxCourseFileBytes + 1, '\n')
        << "は大きすぎます（1 MB までです）.";
}

void TestLoadedCourse::badFileKeepsTheCourse()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    LoadedCourse t;
    t.w.openCourseFile(t.write(QStringLiteral("three.zuvela"), threeProblems));
    const QString title = t.w.windowTitle();
    t.press(t.w.Button4);
    t.clickOn(-2, 520);

    const QString bad = t.write(QStringLiteral("bad.zuvela"), text);
    QVERIFY(t.drop({bad}));
    QCOMPARE(t.errors.size(), 1);
    QVERIFY2(t.errors.front().startsWith(QStringLiteral("コースファイル「%1」").arg(QDir::toNativeSeparators(bad))),
             qPrintable(t.errors.front()));
    QVERIFY2(t.errors.front().contains(message), qPrintable(t.errors.front()));
    QCOMPARE(t.w.windowTitle(), title);
    QCOMPARE(int(t.w.loadedCourse()->problems.size()), 3);
    QCOMPARE(t.w.exercise().practiceMode, 1);
    QCOMPARE(t.w.exercise().hitCount, 1);
    QCOMPARE(t.w.graphList().coef[1], -2.0);
}

// Every constant and interval the file format allows is shown whole within
// the picture's place, above the result label: no ink touches the picture's
// edges, and the interval adds a line under the equation.
void TestLoadedCourse::pictureFits_data()
{
    QTest::addColumn<QByteArray>("problem");
    QTest::addColumn<bool>("interval");

    QTest::newRow("y = 2x") << QByteArray("a = 2") << false;
    QTest::newRow("long decimal") << QByteArray("a = -12.75") << false;
    QTest::newRow("fraction") << QByteArray("a = \"-13/12\"") << false;
    QTest::newRow("long decimal and interval")
        << QByteArray("a = -12.75\nxmin = -12.25\nxmax = 12.75") << true;
    QTest::newRow("fraction and interval")
        << QByteArray("a = \"-13/12\"\nxmin = \"-25/2\"\nxmax = \"-1/3\"") << true;
    QTest::newRow("longest decimal") << QByteArray("a = -0.123456") << false;
    QTest::newRow("widest fraction and interval")
        << QByteArray("a = \"-12345678/99999999\"\n"
                      "xmin = \"-99999999/10000000\"\nxmax = \"99999999/10000000\"")
        << true;
}

void TestLoadedCourse::pictureFits()
{
    QFETCH(QByteArray, problem);
    QFETCH(bool, interval);
    LoadedCourse t;
    const QByteArray text = "[[problem]]\n" + problem + "\n";
    t.w.setCourse(parseCourse(std::string_view(text.constData(), std::size_t(text.size()))));
    t.press(t.w.Button4);
    QLabel *picture = t.w.CoursePicture;
    QVERIFY(picture->isVisible());
    QVERIFY(TForm1::coursePicturePlace.contains(picture->geometry()));
    QVERIFY(picture->geometry().bottom() < t.w.Label11->geometry().top());
    const QImage image = picture->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(QSizeF(image.size()) / image.devicePixelRatio(), QSizeF(picture->size()));
    int ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool white = (image.pixel(x, y) & 0xffffff) == 0xffffff;
            ink += !white;
            const bool edge = x == 0 || y == 0 || x == image.width() - 1 || y == image.height() - 1;
            if (edge && !white)
                QFAIL(qPrintable(QStringLiteral("ink at the edge, at %1,%2").arg(x).arg(y)));
        }
    }
    QVERIFY(ink > 100);
    // An interval adds a line under the equation, and that line has ink.
    QCOMPARE(picture->height() > 57, interval);
    int inkInLastLine = 0;
    for (int y = image.height() - 20 * int(image.devicePixelRatio()); y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            inkInLastLine += (image.pixel(x, y) & 0xffffff) != 0xffffff;
    QVERIFY(!interval || inkInLastLine > 0);
}

} // namespace tst_loadedcourse

ZUVELA_TEST_MAIN(tst_loadedcourse, TestLoadedCourse)
#include "tst_loadedcourse.moc"
