// SPDX-License-Identifier: GPL-3.0-or-later
#include "plane/colornames.h"

#include <QCoreApplication>

#include <limits>

namespace zuvela {

namespace {

struct NamedColor
{
    int r, g, b;
    const char *name; // translated at use
};

// The sixteen colours of the classic palette, and orange and pink, which
// students name as readily.
constexpr NamedColor namedColors[] = {
    {0, 0, 0, QT_TRANSLATE_NOOP("zuvela::ColorNames", "黒")},
    {255, 255, 255, QT_TRANSLATE_NOOP("zuvela::ColorNames", "白")},
    {255, 0, 0, QT_TRANSLATE_NOOP("zuvela::ColorNames", "赤")},
    {0, 128, 0, QT_TRANSLATE_NOOP("zuvela::ColorNames", "緑")},
    {0, 255, 0, QT_TRANSLATE_NOOP("zuvela::ColorNames", "黄緑")},
    {0, 0, 255, QT_TRANSLATE_NOOP("zuvela::ColorNames", "青")},
    {255, 255, 0, QT_TRANSLATE_NOOP("zuvela::ColorNames", "黄色")},
    {0, 255, 255, QT_TRANSLATE_NOOP("zuvela::ColorNames", "水色")},
    {255, 0, 255, QT_TRANSLATE_NOOP("zuvela::ColorNames", "赤紫")},
    {128, 128, 128, QT_TRANSLATE_NOOP("zuvela::ColorNames", "灰色")},
    {192, 192, 192, QT_TRANSLATE_NOOP("zuvela::ColorNames", "銀色")},
    {128, 0, 0, QT_TRANSLATE_NOOP("zuvela::ColorNames", "えんじ色")},
    {0, 0, 128, QT_TRANSLATE_NOOP("zuvela::ColorNames", "紺色")},
    {128, 128, 0, QT_TRANSLATE_NOOP("zuvela::ColorNames", "オリーブ色")},
    {0, 128, 128, QT_TRANSLATE_NOOP("zuvela::ColorNames", "青緑")},
    {128, 0, 128, QT_TRANSLATE_NOOP("zuvela::ColorNames", "紫")},
    {255, 165, 0, QT_TRANSLATE_NOOP("zuvela::ColorNames", "オレンジ色")},
    {255, 192, 203, QT_TRANSLATE_NOOP("zuvela::ColorNames", "ピンク")},
};

} // namespace

QString colorName(ColorValue color)
{
    const int r = int(color & 0xff), g = int(color >> 8 & 0xff), b = int(color >> 16 & 0xff);
    const NamedColor *nearest = nullptr;
    int nearestDistance = std::numeric_limits<int>::max();
    for (const NamedColor &named : namedColors) {
        const int distance =
            (r - named.r) * (r - named.r) + (g - named.g) * (g - named.g) + (b - named.b) * (b - named.b);
        if (distance < nearestDistance) {
            nearest = &named;
            nearestDistance = distance;
        }
    }
    const QString name = QCoreApplication::translate("zuvela::ColorNames", nearest->name);
    if (nearestDistance == 0)
        return name;
    // Only the hexadecimal digits are upper case: a translated name keeps its letters.
    const QString hex = QStringLiteral("%1%2%3")
                            .arg(r, 2, 16, QLatin1Char('0'))
                            .arg(g, 2, 16, QLatin1Char('0'))
                            .arg(b, 2, 16, QLatin1Char('0'))
                            .toUpper();
    return QCoreApplication::translate("zuvela::ColorNames", "%1に近い色 (#%2)").arg(name, hex);
}

} // namespace zuvela
