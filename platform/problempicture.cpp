#include "platform/problempicture.h"

#include "platform/imagesurface.h"
#include "practice/problems.h"

#include <QImage>

#include <algorithm>
#include <cmath>

namespace zuvela {

QString problemPictureResource(const Problem &problem, int density)
{
    if (density == 1)
        return problem.resource;
    QString name = problem.resource;
    return name.replace(QLatin1String(".png"), QStringLiteral("@%1x.png").arg(density));
}

QPixmap problemPicture(const Problem &problem, qreal scale)
{
    const int density = std::clamp(int(std::ceil(scale - 0.01)), 1, 3);
    QImage image(problemPictureResource(problem, density));
    const QSize deviceSize(int(toDevice(problem.imageSize.width(), scale)),
                           int(toDevice(problem.imageSize.height(), scale)));
    if (image.size() != deviceSize)
        image = image.scaled(deviceSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPixmap picture = QPixmap::fromImage(std::move(image));
    picture.setDevicePixelRatio(scale);
    return picture;
}

} // namespace zuvela
