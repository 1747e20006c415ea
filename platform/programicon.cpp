// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/programicon.h"

#include <QImage>
#include <QPixmap>

namespace zuvela {

QIcon programIcon()
{
    QIcon icon;
    for (const IconPixels &pixels : programIconPixels()) {
        // The image only borrows the pixels; the pixmap takes a copy.
        const QImage image(reinterpret_cast<const uchar *>(pixels.argb), pixels.size, pixels.size,
                           QImage::Format_ARGB32_Premultiplied);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace zuvela
