#include "plane/colornames.h"

#include <limits>

namespace zuvela {

namespace {

struct NamedColor
{
    int r, g, b;
    const char16_t *name;
};

// The sixteen colours of the classic palette, and orange and pink, which
// students name as readily.
constexpr NamedColor namedColors[] = {
    {0, 0, 0, u"黒"},         {255, 255, 255, u"白"},       {255, 0, 0, u"赤"},
    {0, 128, 0, u"緑"},       {0, 255, 0, u"黄緑"},         {0, 0, 255, u"青"},
    {255, 255, 0, u"黄色"},   {0, 255, 255, u"水色"},       {255, 0, 255, u"赤紫"},
    {128, 128, 128, u"灰色"}, {192, 192, 192, u"銀色"},     {128, 0, 0, u"えんじ色"},
    {0, 0, 128, u"紺色"},     {128, 128, 0, u"オリーブ色"}, {0, 128, 128, u"青緑"},
    {128, 0, 128, u"紫"},     {255, 165, 0, u"オレンジ色"}, {255, 192, 203, u"ピンク"},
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
    const QString name = QString::fromUtf16(nearest->name);
    if (nearestDistance == 0)
        return name;
    return QStringLiteral("%1に近い色 (#%2%3%4)")
        .arg(name)
        .arg(r, 2, 16, QLatin1Char('0'))
        .arg(g, 2, 16, QLatin1Char('0'))
        .arg(b, 2, 16, QLatin1Char('0'))
        .toUpper();
}

} // namespace zuvela
