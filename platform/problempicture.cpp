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
constexpr int intervalHeight = 26;

/// The interval "-6 ≦ x ≦ 6" in the pictures' bold serif, x italic, centred
/// in `area` (device pixels) in the largest type up to `largest` that fits.
void drawInterval(QPainter &painter, const CourseProblem &problem, QRect area, int largest)
{
    const QString left = QString(courseIntervalText(problem))
                             .section(QLatin1Char('x'), 0, 0)
                             .replace(QLatin1Char('-'), QChar(0x2212));
    const QString right = QString(courseIntervalText(problem))
                              .section(QLatin1Char('x'), 1)
                              .replace(QLatin1Char('-'), QChar(0x2212));
    for (int pixelSize = largest; pixelSize >= 4; --pixelSize) {
        QFont upright(equationFamily());
        upright.setPixelSize(pixelSize);
        upright.setBold(true);
        QFont italic = upright;
        italic.setItalic(true);
        const QFontMetricsF u(upright), i(italic);
        const qreal width =
            u.horizontalAdvance(left) + i.horizontalAdvance(QStringLiteral("x")) + u.horizontalAdvance(right);
        if ((width > area.width() || u.height() > area.height()) && pixelSize > 4)
            continue;
        qreal x = area.left() + (area.width() - width) / 2;
        const qreal baseline = area.top() + (area.height() - u.height()) / 2 + u.ascent();
        painter.setFont(upright);
        painter.drawText(QPointF(x, baseline), left);
        x += u.horizontalAdvance(left);
        painter.setFont(italic);
        painter.drawText(QPointF(x, baseline), QStringLiteral("x"));
        x += i.horizontalAdvance(QStringLiteral("x"));
        painter.setFont(upright);
        painter.drawText(QPointF(x, baseline), right);
        return;
    }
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
    const int interval = problem.hasInterval ? intervalHeight : 0;
    const int height = problem.constantText.contains(QLatin1Char('/')) ? fractionHeight : equationHeight;
    const QSize size(place.width(), std::min(place.height(), height + interval));
    const QSize equationSize(size.width(), size.height() - interval);
    const QImage equation =
        renderEquation(drawnEquation(courseEquationText(problem)), equationSize, equationSize, density);
    QImage image(size * density, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawImage(0, 0, equation);
    if (problem.hasInterval) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::black);
        drawInterval(painter, problem,
                     QRect(3 * density, equationSize.height() * density, (size.width() - 6) * density,
                           (interval - 3) * density),
                     17 * density);
    }
    painter.end();
    return forScreen(std::move(image), size, scale);
}

QPixmap problemPicture(const Problem &problem, qreal scale)
{
    const int density = densityFor(scale);
    QImage image = renderEquation(drawnEquation(problem.equation), problem.imageSize, problem.picture.size(), density);
    return forScreen(std::move(image), problem.imageSize, scale);
}

} // namespace zuvela
