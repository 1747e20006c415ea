// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/imagesurface.h"
#include "platform/problempicture.h"
#include "practice/problems.h"
#include "referencepictures.h"
#include "testprogram.h"

#include <QImage>
#include <QTest>

#include <stdexcept>

namespace tst_problems {

using namespace zuvela;

class TestProblems : public QObject
{
    Q_OBJECT

private slots:
    void table_data();
    void table();
    void picture_data() { table_data(); }
    void picture();
    void sharperPicture_data();
    void sharperPicture();
    void pictureForTheScreen_data();
    void pictureForTheScreen();
    void outOfRange_data();
    void outOfRange();
    void twoThirdsIsTheRoundedDecimal();
};

void TestProblems::table_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QRect>("control");
    QTest::addColumn<QSize>("imageSize");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("equation");

    QTest::newRow("01 y = x") << 1 << QRect(24, 128, 105, 57) << QSize(83, 34) << "1"
                              << "y = x";
    QTest::newRow("02 y = 2x") << 2 << QRect(24, 128, 121, 57) << QSize(97, 37) << "2"
                               << "y = 2 x";
    QTest::newRow("03 y = -x") << 3 << QRect(24, 128, 129, 57) << QSize(108, 36) << "-1"
                               << "y = -x";
    QTest::newRow("04 y = -2x") << 4 << QRect(24, 128, 129, 57) << QSize(124, 44) << "-2"
                                << "y = -2 x";
    QTest::newRow("05 y = (1/2)x") << 5 << QRect(24, 120, 129, 73) << QSize(112, 79) << "0.5"
                                   << "y = 1/2 x";
    QTest::newRow("06 y = (1/4)x") << 6 << QRect(16, 120, 129, 73) << QSize(109, 72) << "0.25"
                                   << "y = 1/4 x";
    QTest::newRow("07 y = (2/3)x") << 7 << QRect(16, 120, 129, 73) << QSize(104, 71) << "0.67"
                                   << "y = 2/3 x";
    QTest::newRow("08 y = (3/2)x") << 8 << QRect(16, 120, 121, 65) << QSize(102, 66) << "1.5"
                                   << "y = 3/2 x";
    QTest::newRow("09 y = -(1/2)x") << 9 << QRect(16, 120, 129, 73) << QSize(127, 72) << "-0.5"
                                    << "y = -1/2 x";
    QTest::newRow("10 y = -(1/4)x") << 10 << QRect(16, 128, 129, 57) << QSize(126, 68) << "-0.25"
                                    << "y = -1/4 x";
    QTest::newRow("11 y = -(2/3)x") << 11 << QRect(16, 128, 129, 65) << QSize(125, 68) << "-0.67"
                                    << "y = -2/3 x";
    QTest::newRow("12 y = -(3/2)x") << 12 << QRect(16, 128, 129, 65) << QSize(124, 68) << "-1.5"
                                    << "y = -3/2 x";
    QTest::newRow("13 y = 0.2x") << 13 << QRect(16, 136, 153, 57) << QSize(137, 46) << "0.2"
                                 << "y = 0.2 x";
    QTest::newRow("14 y = -0.3x") << 14 << QRect(16, 128, 161, 57) << QSize(158, 39) << "-0.3"
                                  << "y = -0.3 x";
    QTest::newRow("15 y = -(3/4)x") << 15 << QRect(16, 128, 129, 57) << QSize(129, 58) << "-0.75"
                                    << "y = -3/4 x";
}

void TestProblems::table()
{
    QFETCH(int, number);
    QFETCH(QRect, control);
    QFETCH(QSize, imageSize);
    QFETCH(QString, decimal);

    const Problem &p = problem(number);
    QCOMPARE(p.picture, control);
    QCOMPARE(p.imageSize, imageSize);
    bool ok = false;
    const double expected = decimal.toDouble(&ok);
    QVERIFY(ok);
    QCOMPARE(p.constant, expected);

    // The equation as read aloud agrees with the constant, to the two decimals
    // the course rounds 2/3 to.
    QFETCH(QString, equation);
    QCOMPARE(p.equation, equation);
    QString coefficient = equation.sliced(4).chopped(1).trimmed(); // between "y = " and "x"
    if (coefficient.isEmpty() || coefficient == "-")
        coefficient += "1";
    const QStringList fraction = coefficient.split('/');
    const double read =
        fraction.size() == 2 ? fraction[0].toDouble() / fraction[1].toDouble() : coefficient.toDouble();
    QVERIFY2(qAbs(read - p.constant) < 0.005, qPrintable(equation));
}

// The panel draws the picture unscaled at the control's top-left, so all ink must lie in
// the part the control shows, clear of its edges (no cut glyphs), and fill it well.
// `density` is the number of image pixels to a pixel of the panel.
void checkPicture(const Problem &p, int density)
{
    QImage image = problemPicture(p, density).toImage();
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), p.imageSize * density);
    image = image.convertToFormat(QImage::Format_Grayscale8);

    const QRect visible(QPoint(0, 0), p.imageSize.boundedTo(p.picture.size()) * density);
    QRect ink;   // every pixel that is not pure white
    QRect black; // the solid strokes
    int white = 0;
    for (int y = 0; y < image.height(); ++y) {
        const uchar *line = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] == 255)
                ++white;
            else
                ink |= QRect(x, y, 1, 1);
            if (line[x] < 64)
                black |= QRect(x, y, 1, 1);
        }
    }
    QVERIFY2(white > image.width() * image.height() / 2, "background is not white");
    QVERIFY2(!black.isEmpty(), "no black strokes");
    QVERIFY2(visible.adjusted(density, density, -density, -density).contains(ink),
             "ink reaches outside the shown part");
    QVERIFY2(black.width() * 10 >= visible.width() * 7 || black.height() * 10 >= visible.height() * 7,
             "equation is small for its picture");
}

void TestProblems::picture()
{
    QFETCH(int, number);
    checkPicture(problem(number), 1);
}

void TestProblems::sharperPicture_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("density");
    for (int density : {2, 3})
        for (int k = 1; k <= problemCount; ++k)
            QTest::addRow("%02d at %dx", k, density) << k << density;
}

// The same picture drawn with two and three times the pixels, for sharper screens.
void TestProblems::sharperPicture()
{
    QFETCH(int, number);
    QFETCH(int, density);
    checkPicture(problem(number), density);
}

void TestProblems::pictureForTheScreen_data()
{
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<int>("density");
    QTest::newRow("scale 1 takes the 1x picture") << 1.0 << 1;
    QTest::newRow("scale 1.25 reduces the 2x picture") << 1.25 << 2;
    QTest::newRow("scale 2 takes the 2x picture") << 2.0 << 2;
    QTest::newRow("scale 2.5 reduces the 3x picture") << 2.5 << 3;
    QTest::newRow("scale 3 takes the 3x picture") << 3.0 << 3;
    QTest::newRow("scale 4 enlarges the 3x picture") << 4.0 << 3;
}

// Whatever the screen, the picture keeps the table's size in client pixels and
// has the screen's own resolution.
void TestProblems::pictureForTheScreen()
{
    QFETCH(qreal, scale);
    QFETCH(int, density);
    const Problem &p = problem(5);
    const QPixmap picture = problemPicture(p, scale);
    QCOMPARE(picture.devicePixelRatio(), scale);
    QCOMPARE(picture.size(),
             QSize(int(toDevice(p.imageSize.width(), scale)), int(toDevice(p.imageSize.height(), scale))));
    QVERIFY(qAbs(picture.deviceIndependentSize().width() - p.imageSize.width()) < 1);
    QVERIFY(qAbs(picture.deviceIndependentSize().height() - p.imageSize.height()) < 1);
    if (picture.size() == p.imageSize * density) // taken as made
        QCOMPARE(picture.toImage().convertToFormat(QImage::Format_RGB32),
                 QImage(test::referencePicture(5, density)).convertToFormat(QImage::Format_RGB32));
}

void TestProblems::outOfRange_data()
{
    QTest::addColumn<int>("number");
    QTest::newRow("zero") << 0;
    QTest::newRow("negative") << -1;
    QTest::newRow("one past the last") << problemCount + 1;
}

void TestProblems::outOfRange()
{
    QFETCH(int, number);
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, problem(number));
}

void TestProblems::twoThirdsIsTheRoundedDecimal()
{
    QVERIFY(problem(7).constant != 2.0 / 3.0);
    QVERIFY(problem(11).constant != -2.0 / 3.0);
    QCOMPARE(problem(7).constant, -problem(11).constant);
}

} // namespace tst_problems

ZUVELA_QTEST_MAIN(tst_problems, TestProblems)
#include "tst_problems.moc"
