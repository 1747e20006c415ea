// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/fonts.h"

namespace zuvela {

QString metricCompatibleFamily(const QString &windowsFamily)
{
    if (windowsFamily == pGothic)
        return QStringLiteral("IPAPGothic");
    if (windowsFamily == gothic)
        return QStringLiteral("IPAGothic");
    if (windowsFamily == mincho)
        return QStringLiteral("IPAMincho");
    if (windowsFamily == timesNewRoman)
        return QStringLiteral("Liberation Serif");
    return windowsFamily;
}

QFont layoutFont(const QString &windowsFamily, int pixelHeight, bool bold, bool italic)
{
    QFont font;
    font.setFamilies(QStringList{windowsFamily, metricCompatibleFamily(windowsFamily)});
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

} // namespace zuvela
