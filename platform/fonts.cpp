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

QStringList layoutFamilies(const QString &windowsFamily, bool machineHasIt)
{
    const QString standIn = metricCompatibleFamily(windowsFamily);
    if (standIn == windowsFamily)
        return {windowsFamily};
    if (machineHasIt)
        return {windowsFamily, standIn};
    return {standIn};
}

QFont layoutFont(const QString &windowsFamily, int pixelHeight, bool bold, bool italic)
{
    QFont font;
    font.setFamilies(layoutFamilies(windowsFamily, machineHasFamily(windowsFamily)));
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

} // namespace zuvela
