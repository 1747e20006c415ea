// SPDX-License-Identifier: GPL-3.0-or-later
// The program's equation pictures against the fifteen shipped ones, pixel for
// pixel at 1, 2 and 3 times their size, and the same picture drawn twice in
// one process, with other text in the pictures' font drawn in between.

#include "platform/outlinefont.h"
#include "platform/problempicture.h"
#include "practice/coursefile.h"
#include "practice/equationpicture.h"
#include "practice/problems.h"
#include "referencepictures.h"
#include "testprogram.h"
#include "zuvela1.h"

#include <QGuiApplication>
#include <QPainter>
#include <QTest>

namespace tst_equationpicture {

using namespace zuvela;

class TestEquationPicture : public QObject
{
    Q_OBJECT

private slots:
    void drawnForm_data();
    void drawnForm();
    void shippedPictures_data();
    void shippedPictures();
    void sameAfterOtherText_data();
    void sameAfterOtherText();
    void courseSameAfterOtherText_data();
    void courseSameAfterOtherText();
    void outlinesSameAfterOtherText_data();
    void outlinesSameAfterOtherText();

private:
    void drawOtherText(qreal offset);
    // Every call draws in a size not drawn before: a glyph drawn once comes
    // from the glyph cache after and leaves nothing behind in the font.
    qreal m_otherTextSize = 9;
};

/// Text in the pictures' bold serif, upright and italic, one glyph at a time
/// `offset` past a whole pixel, as the interval line of a course picture or a
/// label draws it.
void TestEquationPicture::drawOtherText(qreal offset)
{
    QImage image(200, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font(equationFamily());
    font.setBold(true);
    font.setPointSizeF(m_otherTextSize += 0.125);
    for (bool italic : {false, true}) {
        font.setItalic(italic);
        painter.setFont(font);
        int left = 2;
        for (const QChar c : QStringLiteral("y=x-0123456789./")) {
            painter.drawText(QPointF(left + offset, 40), QString(c));
            left += 12;
        }
    }
}

// Pixel for pixel; the count of differing pixels says how far apart they are.
int differingPixels(const QImage &a, const QImage &b)
{
    const QImage one = a.convertToFormat(QImage::Format_Grayscale8);
    const QImage other = b.convertToFormat(QImage::Format_Grayscale8);
    int differing = 0;
    for (int y = 0; y < one.height(); ++y)
        for (int x = 0; x < one.width(); ++x)
            differing += one.pixelColor(x, y) != other.pixelColor(x, y);
    return differing;
}

void TestEquationPicture::drawnForm_data()
{
    QTest::addColumn<QString>("readAloud");
    QTest::addColumn<QString>("drawn");
    QTest::newRow("x") << "y = x"
                       << "y = x";
    QTest::newRow("-x") << "y = -x"
                        << "y = -x";
    QTest::newRow("whole") << "y = 2 x"
                           << "y = 2x";
    QTest::newRow("decimal") << "y = -0.3 x"
                             << "y = -0.3x";
    QTest::newRow("fraction") << "y = -13/12 x"
                              << "y = -(13/12)x";
}

void TestEquationPicture::drawnForm()
{
    QFETCH(QString, readAloud);
    QTEST(drawnEquation(readAloud), "drawn");
}

void TestEquationPicture::shippedPictures_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("scale");
    for (int scale : {1, 2, 3})
        for (int number = 1; number <= problemCount; ++number)
            QTest::addRow("problem %d at %dx", number, scale) << number << scale;
}

void TestEquationPicture::shippedPictures()
{
    QFETCH(int, number);
    QFETCH(int, scale);
    const Problem &p = problem(number);
    const QImage shipped =
        QImage(test::referencePicture(number, scale)).convertToFormat(QImage::Format_Grayscale8);
    QVERIFY(!shipped.isNull());
    const QImage drawn = renderEquation(drawnEquation(p.equation), p.imageSize, p.picture.size(), scale);
    QCOMPARE(drawn.size(), shipped.size());
    QCOMPARE(differingPixels(shipped, drawn), 0);
}

void TestEquationPicture::sameAfterOtherText_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("scale");
    QTest::addColumn<qreal>("offset");
    for (int scale : {1, 2, 3})
        for (int number = 1; number <= problemCount; ++number)
            QTest::addRow("problem %d at %dx", number, scale) << number << scale << 0.25 * (1 + number % 3);
}

// The second drawing follows other text in the same font at a fraction of a
// pixel; the first follows it at whole pixels.
void TestEquationPicture::sameAfterOtherText()
{
    QFETCH(int, number);
    QFETCH(int, scale);
    QFETCH(qreal, offset);
    const Problem &p = problem(number);
    const QString equation = drawnEquation(p.equation);
    drawOtherText(0);
    const QImage first = renderEquation(equation, p.imageSize, p.picture.size(), scale);
    drawOtherText(offset);
    const QImage second = renderEquation(equation, p.imageSize, p.picture.size(), scale);
    QVERIFY(!first.isNull());
    QCOMPARE(second.size(), first.size());
    QCOMPARE(differingPixels(first, second), 0);
}

void TestEquationPicture::courseSameAfterOtherText_data()
{
    QTest::addColumn<QByteArray>("course");
    QTest::addColumn<qreal>("scale");
    const std::pair<const char *, QByteArray> problems[] = {
        {"fraction with interval", "a = \"-2/3\"\nxmin = -6\nxmax = 6"},
        {"two-digit fraction", "a = \"13/12\""},
        {"decimal", "a = -0.3"},
        {"decimal with fractional interval", "a = 0.25\nxmin = -4.5\nxmax = \"9/2\""},
    };
    for (qreal scale : {1.0, 1.5, 2.0})
        for (const auto &[name, course] : problems)
            QTest::addRow("%s at %gx", name, scale) << QByteArray("[[problem]]\n" + course) << scale;
}

// A loaded course's picture, drawn again as when its problem comes on show a
// second time; its own interval line is other text in the same font.
void TestEquationPicture::courseSameAfterOtherText()
{
    QFETCH(QByteArray, course);
    QFETCH(qreal, scale);
    const CourseProblem problem =
        parseCourse(std::string_view(course.constData(), std::size_t(course.size()))).problems.at(0);
    const QSize place = TForm1::coursePicturePlace.size();
    drawOtherText(0);
    const QImage first = coursePicture(problem, place, scale).toImage();
    drawOtherText(0.5);
    const QImage second = coursePicture(problem, place, scale).toImage();
    QVERIFY(!first.isNull());
    QCOMPARE(second.size(), first.size());
    QCOMPARE(differingPixels(first, second), 0);
}

void TestEquationPicture::outlinesSameAfterOtherText_data()
{
    QTest::addColumn<bool>("italic");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pixelSize");
    for (int pixelSize : {20, 57, 130}) {
        QTest::addRow("italic x in %d px", pixelSize) << true << "x" << pixelSize;
        QTest::addRow("italic y in %d px", pixelSize) << true << "y" << pixelSize;
        QTest::addRow("equals in %d px", pixelSize) << false << "=" << pixelSize;
        QTest::addRow("decimal in %d px", pixelSize) << false << "0.25" << pixelSize;
    }
}

// One font read twice in one size, its glyphs' metrics by then in its cache,
// with text in the same family drawn at a fraction of a pixel in between.
void TestEquationPicture::outlinesSameAfterOtherText()
{
    QFETCH(bool, italic);
    QFETCH(QString, text);
    QFETCH(int, pixelSize);
    QFont font(equationFamily());
    font.setBold(true);
    font.setItalic(italic);
    OutlineFont outlines(font);
    drawOtherText(0);
    const QPainterPath first = outlines.text(text, pixelSize);
    drawOtherText(0.5);
    const QPainterPath second = outlines.text(text, pixelSize);
    QVERIFY(!first.isEmpty());
    QCOMPARE(second.elementCount(), first.elementCount());
    int moved = 0;
    for (int i = 0; i < first.elementCount(); ++i)
        moved += QPointF(first.elementAt(i)) != QPointF(second.elementAt(i));
    QCOMPARE(moved, 0);
}

} // namespace tst_equationpicture

ZUVELA_QTEST_MAIN(tst_equationpicture, TestEquationPicture)
#include "tst_equationpicture.moc"
