// SPDX-License-Identifier: GPL-3.0-or-later
// The program's equation pictures against the fifteen shipped ones, pixel for
// pixel at 1, 2 and 3 times their size.

#include "practice/equationpicture.h"
#include "practice/problems.h"
#include "referencepictures.h"
#include "testprogram.h"

#include <QGuiApplication>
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
};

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
    int differing = 0;
    for (int y = 0; y < shipped.height(); ++y)
        for (int x = 0; x < shipped.width(); ++x)
            differing += shipped.pixelColor(x, y) != drawn.pixelColor(x, y);
    QCOMPARE(differing, 0);
}

} // namespace tst_equationpicture

ZUVELA_QTEST_MAIN(tst_equationpicture, TestEquationPicture)
#include "tst_equationpicture.moc"
