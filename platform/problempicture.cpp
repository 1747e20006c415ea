// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/problempicture.h"

#include "platform/fonts.h"
#include "platform/imagesurface.h"
#include "practice/coursefile.h"
#include "practice/equationpicture.h"
#include "practice/problems.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace zuvela {

namespace {

int densityFor(qreal scale)
{
    return std::clamp(int(std::ceil(scale - 0.01)), 1, 3);
}

// Height of a loaded problem's equation, as the built-in pictures have it: a
// line of type, or a little more for a stacked fraction.
constexpr int equationHeight = 44;
constexpr int fractionHeight = 57;
// The interval's line, taller where an end is a stacked fraction; with a
// fraction in the equation too the two fill the panel's 86 pixels.
constexpr int intervalHeight = 26;
constexpr int fractionIntervalHeight = 29;
// The interval's type, at most: a little smaller than the equation's.
constexpr int largestIntervalType = 17;

bool isFraction(const QString &number)
{
    return number.contains(QLatin1Char('/'));
}

/// Where a loaded problem's picture puts its parts, in client pixels.
struct CourseLayout
{
    QSize size;
    QSize equation;
    QRect interval; // empty without an interval
};

CourseLayout courseLayout(const CourseProblem &problem, QSize place)
{
    const int interval = !problem.hasInterval ? 0
                         : isFraction(problem.xminText) || isFraction(problem.xmaxText)
                             ? fractionIntervalHeight
                             : intervalHeight;
    const int height = isFraction(problem.constantText) ? fractionHeight : equationHeight;
    const QSize size(place.width(), std::min(place.height(), height + interval));
    const QSize equation(size.width(), size.height() - interval);
    const QRect line = interval ? QRect(3, equation.height(), size.width() - 6, interval - 3) : QRect();
    return {size, equation, line};
}

/// A line of type laid out on its baseline, y = 0, from x = 0 (device pixels).
struct TypeLine
{
    struct Run
    {
        QFont font;
        QString text;
        QPointF at;
    };
    std::vector<Run> runs;
    std::vector<QRectF> bars;
    qreal width = 0;
    qreal top = 0;    // above the baseline: negative
    qreal bottom = 0; // below it

    void add(const QFont &font, const QString &text)
    {
        runs.push_back({font, text, QPointF(width, 0)});
        width += QFontMetricsF(font).horizontalAdvance(text);
    }
};

QString withMinusSign(QString number)
{
    return number.replace(QLatin1Char('-'), QChar(0x2212));
}

/// One end of the interval at `pixelSize`: a number, or a fraction stacked
/// on the math axis as the equation's are, its sign before the bar.
void addIntervalEnd(TypeLine &line, const QString &end, const QFont &upright, int pixelSize)
{
    const qsizetype slash = end.indexOf(QLatin1Char('/'));
    if (slash < 0) {
        line.add(upright, withMinusSign(end));
        return;
    }
    QString numerator = end.left(slash);
    if (numerator.startsWith(QLatin1Char('-'))) {
        numerator.remove(0, 1);
        line.add(upright, QString(QChar(0x2212)));
        line.width += pixelSize * 0.1; // a minus against the bar would read as one line
    }
    const QString denominator = end.mid(slash + 1);
    QFont small = upright;
    small.setPixelSize(std::max(1, int(std::lround(pixelSize * 0.86))));
    const QFontMetricsF u(upright), f(small);
    const QRectF equals = u.tightBoundingRect(QStringLiteral("="));
    const qreal thickness = std::max(1.0, std::round(equals.height() * 0.3));
    const qreal barTop = std::round(equals.center().y() - thickness / 2);
    const qreal gap = pixelSize * 0.12;
    const qreal overhang = pixelSize * 0.08;
    const QRectF top = f.tightBoundingRect(numerator);
    const QRectF bottom = f.tightBoundingRect(denominator);
    const qreal barWidth =
        std::ceil(std::max(f.horizontalAdvance(numerator), f.horizontalAdvance(denominator)) + 2 * overhang);
    const qreal left = std::round(line.width + pixelSize * 0.04);
    const qreal topBaseline = barTop - gap - top.bottom();
    const qreal bottomBaseline = barTop + thickness + gap - bottom.top();
    line.bars.push_back(QRectF(left, barTop, barWidth, thickness));
    line.runs.push_back(
        {small, numerator, QPointF(left + (barWidth - f.horizontalAdvance(numerator)) / 2, topBaseline)});
    line.runs.push_back({small, denominator,
                         QPointF(left + (barWidth - f.horizontalAdvance(denominator)) / 2, bottomBaseline)});
    line.top = std::min(line.top, topBaseline + top.top());
    line.bottom = std::max(line.bottom, bottomBaseline + bottom.bottom());
    line.width = left + barWidth + pixelSize * 0.04;
}

/// The interval "-6 ≦ x ≦ 6" in the pictures' bold serif, x italic.
TypeLine intervalLine(const CourseProblem &problem, int pixelSize)
{
    // Unhinted, as the equation is, and "≦" (which the serif lacks) from the
    // Mincho stand-in: the same widths and glyphs whatever a system would
    // hint or fall back to (Windows hints to whole pixels and took a gothic).
    QFont upright;
    upright.setFamilies({equationFamily(), metricCompatibleFamily(mincho)});
    upright.setHintingPreference(QFont::PreferNoHinting);
    upright.setPixelSize(pixelSize);
    upright.setBold(true);
    QFont italic = upright;
    italic.setItalic(true);
    const QFontMetricsF u(upright);
    TypeLine line;
    line.top = -u.ascent();
    line.bottom = u.descent();
    addIntervalEnd(line, problem.xminText, upright, pixelSize);
    line.add(upright, QStringLiteral(" ≦ "));
    line.add(italic, QStringLiteral("x"));
    line.add(upright, QStringLiteral(" ≦ "));
    addIntervalEnd(line, problem.xmaxText, upright, pixelSize);
    return line;
}

/// The largest type up to `largest` in which the interval fits `area`
/// (device pixels); 4 pixels where none does.
int intervalTypeSize(const CourseProblem &problem, QSize area, int largest)
{
    int pixelSize = largest;
    for (; pixelSize > 4; --pixelSize) {
        const TypeLine line = intervalLine(problem, pixelSize);
        if (line.width <= area.width() && line.bottom - line.top <= area.height())
            break;
    }
    return pixelSize;
}

/// The interval centred in `area` (device pixels) in the largest type that fits.
void drawInterval(QPainter &painter, const CourseProblem &problem, QRect area, int largest)
{
    const TypeLine line = intervalLine(problem, intervalTypeSize(problem, area.size(), largest));
    // Whole pixels, so that the fraction bars stay crisp.
    const QPointF origin(std::round(area.left() + (area.width() - line.width) / 2),
                         std::round(area.top() + (area.height() - (line.bottom - line.top)) / 2 - line.top));
    for (const TypeLine::Run &run : line.runs) {
        painter.setFont(run.font);
        painter.drawText(origin + run.at, run.text);
    }
    for (const QRectF &bar : line.bars)
        painter.fillRect(bar.translated(origin), Qt::black);
}

QPixmap forScreen(QImage image, QSize clientSize, qreal scale)
{
    const QSize deviceSize(int(toDevice(clientSize.width(), scale)),
                           int(toDevice(clientSize.height(), scale)));
    if (image.size() != deviceSize)
        image = image.scaled(deviceSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPixmap picture = QPixmap::fromImage(std::move(image));
    picture.setDevicePixelRatio(scale);
    return picture;
}

} // namespace

QPixmap coursePicture(const CourseProblem &problem, QSize place, qreal scale)
{
    const int density = densityFor(scale);
    const CourseLayout layout = courseLayout(problem, place);
    const QImage equation =
        renderEquation(drawnEquation(courseQuestionText(problem)), layout.equation, layout.equation, density);
    QImage image(layout.size * density, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawImage(0, 0, equation);
    if (!layout.interval.isEmpty()) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::black);
        const QRect area(layout.interval.topLeft() * density, layout.interval.size() * density);
        drawInterval(painter, problem, area, largestIntervalType * density);
    }
    painter.end();
    return forScreen(std::move(image), layout.size, scale);
}

CoursePictureType coursePictureType(const CourseProblem &problem, QSize place, int density)
{
    const CourseLayout layout = courseLayout(problem, place);
    CoursePictureType type;
    type.equation = equationTypeSize(drawnEquation(courseQuestionText(problem)), layout.equation,
                                     layout.equation, density);
    if (!layout.interval.isEmpty())
        type.interval =
            intervalTypeSize(problem, layout.interval.size() * density, largestIntervalType * density);
    return type;
}

QPixmap problemPicture(const Problem &problem, qreal scale)
{
    const int density = densityFor(scale);
    QImage image =
        renderEquation(drawnEquation(problem.equation), problem.imageSize, problem.picture.size(), density);
    return forScreen(std::move(image), problem.imageSize, scale);
}

namespace {

bool endsPhrase(QChar c)
{
    return c.isSpace() || c == u'、' || c == u'。' || c == u'，' || c == u'．' || c == u'！' || c == u'？' ||
           c == QChar(0x200B);
}

// Where a line may break between any two characters: the ideographs, the
// kana and the full-width forms.
bool breaksAnywhere(QChar c)
{
    return c.unicode() >= 0x2E80 || c.isSurrogate();
}

} // namespace

QString pictureNote(const QString &note)
{
    constexpr QChar wordJoiner(0x2060);
    QString kept;
    kept.reserve(note.size() * 2);
    for (qsizetype i = 0; i < note.size(); ++i) {
        kept += note[i];
        if (i + 1 == note.size())
            break;
        const QChar c = note[i];
        const QChar next = note[i + 1];
        if (c.isHighSurrogate() || endsPhrase(c) || next.isSpace())
            continue;
        if (breaksAnywhere(c) || breaksAnywhere(next))
            kept += wordJoiner;
    }
    return kept;
}

} // namespace zuvela
