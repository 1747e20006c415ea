// SPDX-License-Identifier: GPL-3.0-or-later
// The program's equation pictures against the fifteen shipped ones, pixel for
// pixel at 1, 2 and 3 times their size, loaded courses' pictures against those
// of the Linux program, and the same picture drawn twice in one process, with
// other text in the pictures' font drawn in between.

#include "platform/outlinefont.h"
#include "platform/problempicture.h"
#include "practice/coursefile.h"
#include "practice/coursenumber.h"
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
    void coursePicturesOnEverySystem_data();
    void coursePicturesOnEverySystem();
    void sameAfterOtherText_data();
    void sameAfterOtherText();
    void courseSameAfterOtherText_data();
    void courseSameAfterOtherText();
    void outlinesSameAfterOtherText_data();
    void outlinesSameAfterOtherText();
    void courseFormsDrawn_data();
    void courseFormsDrawn();
    void intervalFractionStacked_data();
    void intervalFractionStacked();
    void longestNumbersReadable_data();
    void longestNumbersReadable();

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

namespace {

CourseProblem courseProblem(const QByteArray &body)
{
    const QByteArray text = "[[problem]]\n" + body + "\n";
    try {
        return parseCourse(std::string_view(text.constData(), std::size_t(text.size()))).problems.at(0);
    } catch (const CourseError &error) {
        qWarning("refused: %s", qPrintable(error.text()));
        throw;
    }
}

// Client pixels above the interval's line: a line of type, or a stacked fraction.
int equationHeight(const CourseProblem &p)
{
    return p.constantText.contains(u'/') ? 57 : 44;
}

bool isInk(const QImage &image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 128;
}

// Pixels of ink in the rows from `top` to before `bottom`.
int inkBetween(const QImage &image, int top, int bottom)
{
    int ink = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += isInk(image, x, y);
    return ink;
}

} // namespace

void TestEquationPicture::courseFormsDrawn_data()
{
    QTest::addColumn<QByteArray>("problem");
    QTest::addColumn<qreal>("scale");
    for (qreal scale : {1.0, 2.0}) {
        const std::pair<const char *, QByteArray> forms[] = {
            {"plus sign", "a = \"+2\"\nxmin = \"+1\""},
            {"point first", "a = \".5\"\nxmin = \"-.5\""},
            {"point without decimals", "a = \"2.\"\nxmax = \"12.\""},
            {"exponent", "a = \"1e-1\"\nxmin = \"-1E1\""},
            {"small float", "a = 0.00001"},
            {"float with exponent", "a = 2.5e-1\nxmax = 1.2e1"},
            {"denominator one", "a = \"13/1\"\nxmax = \"12/1\""},
            {"minus below the bar", "a = \"2/-3\"\nxmin = \"-1/+2\"\nxmax = \"9/2\""},
            {"full-width forms", "a = \"－．５\"\nxmin = \"ー１／３\""},
            {"longest decimals", "a = -0.123456\nxmin = \"-12.34567\"\nxmax = \"-0.123456\""},
        };
        for (const auto &[name, problem] : forms)
            QTest::addRow("%s at %gx", name, scale) << problem << scale;
    }
}

// Every form the reader accepts is drawn: ink in the equation and, where the
// problem has one, in the interval's line under it.
void TestEquationPicture::courseFormsDrawn()
{
    QFETCH(QByteArray, problem);
    QFETCH(qreal, scale);
    const CourseProblem p = courseProblem(problem);
    const QImage image = coursePicture(p, TForm1::coursePicturePlace.size(), scale).toImage();
    const int equationBottom = int(std::lround(equationHeight(p) * scale));
    QVERIFY(inkBetween(image, 0, equationBottom) > 50 * scale * scale);
    QCOMPARE(inkBetween(image, equationBottom, image.height()) > 20 * scale * scale, p.hasInterval);
}

void TestEquationPicture::intervalFractionStacked_data()
{
    QTest::addColumn<QByteArray>("problem");
    QTest::addColumn<qreal>("scale");
    for (qreal scale : {1.0, 2.0, 3.0}) {
        QTest::addRow("positive end at %gx", scale) << QByteArray("a = 1\nxmin = 0\nxmax = \"9/2\"") << scale;
        QTest::addRow("negative end at %gx", scale)
            << QByteArray("a = \"-2/3\"\nxmin = -12\nxmax = \"-1/3\"") << scale;
        QTest::addRow("two long fractions at %gx", scale)
            << QByteArray("a = 2\nxmin = \"-12345678/1000000\"\nxmax = \"99999999/10000000\"") << scale;
    }
}

// The interval's last end, the ink right of the last blank column, is a stack:
// three bands of rows, the middle one a bar across the whole stack.
void TestEquationPicture::intervalFractionStacked()
{
    QFETCH(QByteArray, problem);
    QFETCH(qreal, scale);
    const CourseProblem p = courseProblem(problem);
    const QImage image = coursePicture(p, TForm1::coursePicturePlace.size(), scale).toImage();
    const int lineTop = int(std::lround(equationHeight(p) * scale));
    auto columnHasInk = [&](int x) {
        for (int y = lineTop; y < image.height(); ++y)
            if (isInk(image, x, y))
                return true;
        return false;
    };
    int right = image.width() - 1;
    while (right > 0 && !columnHasInk(right))
        --right;
    int left = right;
    while (left > 0 && columnHasInk(left - 1))
        --left;
    QVERIFY(right > left);

    QList<QPair<int, int>> bands; // first and last row of each band of ink
    for (int y = lineTop; y < image.height(); ++y) {
        bool ink = false;
        for (int x = left; x <= right && !ink; ++x)
            ink = isInk(image, x, y);
        if (ink && (bands.isEmpty() || bands.back().second != y - 1))
            bands.append({y, y});
        else if (ink)
            bands.back().second = y;
    }
    QCOMPARE(bands.size(), 3);
    const int bar = bands[1].first;
    for (int x = left; x <= right; ++x)
        QVERIFY2(isInk(image, x, bar), qPrintable(QStringLiteral("no bar at %1,%2").arg(x).arg(bar)));
}

void TestEquationPicture::coursePicturesOnEverySystem_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("problem");
    QTest::addColumn<int>("density");
    const std::pair<const char *, QByteArray> problems[] = {
        {"fraction-interval", "a = \"2/3\"\nxmin = -6\nxmax = \"13/2\""},
        {"decimal-interval", "a = -1.5\nxmin = 0\nxmax = 8"},
        {"longest-fractions",
         "a = \"-12345678/99999999\"\nxmin = \"-99999999/10000000\"\nxmax = \"12345678/99999999\""},
        // y = a/x: the constant over x, the sign before the bar, a fraction's own bar above it.
        {"inverse-interval", "kind = \"inverse\"\na = -6\nxmin = 1\nxmax = 12"},
        {"inverse-fraction", "kind = \"inverse\"\na = \"2/3\""},
        {"inverse-negative-fraction", "kind = \"inverse\"\na = \"-3/4\"\nxmin = -13\nxmax = -1"},
    };
    for (int density : {1, 2, 3})
        for (const auto &[name, problem] : problems)
            QTest::addRow("%s at %dx", name, density) << QString::fromLatin1(name) << problem << density;
}

// The interval line is text drawn as the system draws text, its "≦" from a
// font other than the serif's: the same pixels on every system all the same.
void TestEquationPicture::coursePicturesOnEverySystem()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, problem);
    QFETCH(int, density);
    const QImage reference = QImage(test::referenceCoursePicture(name, density));
    const QImage drawn =
        coursePicture(courseProblem(problem), TForm1::coursePicturePlace.size(), density).toImage();
    // A new picture's reference is made by the Linux program, looked at, and kept.
    if (reference.isNull() && qEnvironmentVariableIsSet("ZUVELA_WRITE_REFERENCES"))
        drawn.save(test::referenceCoursePicture(name, density));
    QVERIFY(!reference.isNull());
    QCOMPARE(drawn.size(), reference.size());
    QCOMPARE(differingPixels(reference, drawn), 0);
}

void TestEquationPicture::longestNumbersReadable_data()
{
    QTest::addColumn<QByteArray>("problem");
    // As wide as coursenumber.h allows: digits are all as wide, "-" wider.
    const auto digits = [](int count) { return QByteArray("1234567890123456789").left(count); };
    const auto quoted = [](const QByteArray &text) { return '"' + text + '"'; };
    const QByteArray decimal = quoted("-0." + digits(longestShownDecimal - 3));
    const QByteArray wholeDigits = quoted("-12." + digits(longestShownDecimal - 4));
    const QByteArray fraction =
        quoted("-" + digits(longestShownTerm) + "/" + QByteArray(longestShownTerm, '9'));
    const QByteArray largeFraction =
        quoted("-" + QByteArray(longestShownTerm, '9') + "/1" + QByteArray(longestShownTerm - 1, '0'));
    QTest::newRow("decimals") << "a = " + decimal + "\nxmin = " + wholeDigits + "\nxmax = " + decimal;
    QTest::newRow("fractions") << "a = " + fraction + "\nxmin = " + largeFraction + "\nxmax = " + fraction;
    QTest::newRow("decimal then fraction")
        << "a = " + decimal + "\nxmin = " + wholeDigits + "\nxmax = " + fraction;
    QTest::newRow("fraction then decimal")
        << "a = " + fraction + "\nxmin = " + largeFraction + "\nxmax = " + decimal;
    QTest::newRow("decimal without an interval") << "a = " + decimal;
    QTest::newRow("fraction without an interval") << "a = " + fraction;
}

// The longest numbers the reader accepts keep the picture's type at 12
// client pixels or more at every resolution: the rule of coursenumber.h.
void TestEquationPicture::longestNumbersReadable()
{
    QFETCH(QByteArray, problem);
    const CourseProblem p = courseProblem(problem);
    for (int density : {1, 2, 3}) {
        const CoursePictureType type = coursePictureType(p, TForm1::coursePicturePlace.size(), density);
        QVERIFY2(type.equation >= 12 * density, qPrintable(QString::number(type.equation)));
        QVERIFY2(!p.hasInterval || type.interval >= 12 * density, qPrintable(QString::number(type.interval)));
    }
}

} // namespace tst_equationpicture

ZUVELA_QTEST_MAIN(tst_equationpicture, TestEquationPicture)
#include "tst_equationpicture.moc"
