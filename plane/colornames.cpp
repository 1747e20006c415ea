// SPDX-License-Identifier: GPL-3.0-or-later
#include "plane/colornames.h"

#include <QCoreApplication>

#include <limits>

namespace zuvela {

namespace {

// Turns a packed colour value into a Japanese name by searching one fixed palette for the entry
// with the smallest squared distance in red, green and blue. The written and the spoken name both
// start from that search and branch on its distance: zero gives the bare name, anything else wraps
// the name in a phrase saying the colour is near it. The palette keeps untranslated source texts,
// so every name passes through the translator when it is asked for. Palette order matters twice:
// it settles ties in the search and is the order of the list of named colours.
struct NamedColor
{
    int r, g, b;
    const char *name;   // translated at use
    const char *spoken; // the name in kana, which the Japanese voice reads
};

// The sixteen colours of the classic palette, and orange and pink, which
// students name as readily.
constexpr NamedColor palette[] = {
    {0, 0, 0, QT_TRANSLATE_NOOP("zuvela::ColorNames", "黒"), QT_TRANSLATE_NOOP("zuvela::ColorNames", "くろ")},
    {255, 255, 255, QT_TRANSLATE_NOOP("zuvela::ColorNames", "白"),
     QT_TRANSLATE_NOOP("zuvela::ColorNames", "しろ")},
    {255, 0, 0, QT_TRANSLATE_NOOP("zuvela::ColorNames", "赤"),
     QT_TRANSLATE_NOOP("zuvela::ColorNames", "あか")},
    {0, 128, 0, QT_TRANSLATE_NOOP("zuvela::ColorNames", "緑"),
     QT_TRANSLATE_NOOP("zuvela::ColorNames", "みどり")},
    {0, 255, 0, QT_TRANSLATE_NOOP("zuvela::ColorNames", "黄緑"),
     QT_TRANSLATE_NOOP("zuvela::ColorNames", "きみどり")},
    {0, 0, 255, QT_TRANSLATE_NOOP("zuvela::ColorNames", "青"),
     QT_TRANSLATE_NOOP("zuvela::ColorNames", "あお")},
    {255, 255, 0, QT_TRANSLATE_NOOP("zuvela::ColorNames", "黄色"),
     QT_TRANSLATE_NOOP("zuvela::ColorNames", "きいろ")},
    {0, 255, 255, QT_TRANSLATE_NOOP("zuvela::ColorNames", "水色"),
     QT_TRANSLATE_NOOP("zuvela::ColorNames", "みずいろ")},
    {255, 0, 255, QT_TRANSLATE_NOOP("zuvela::ColorNames", "赤紫"),
     QT_TRANSLATE_NOOP("zuvela::ColorNames", "あかむらさき")},
    {128, 128, 128, QT_TRANSLATE_NOOP("zuvela::ColorNames", "灰色"),
     QT_TRANSLATE_NOOP("zuvela::ColorNames", "はいいろ")},
    {192, 192, 192, QT_TRANSLATE_NOOP("zuvela::ColorNames", "銀色"),
     QT_TRANSLATE_NOOP("zuvela::ColorNames", "ぎんいろ")},
    {128, 0, 0, QT_TRANSLATE_NOOP("zuvela::ColorNames", "えんじ色"),
     QT_TRANSLATE_NOOP("zuvela::ColorNames", "えんじいろ")},
    {0, 0, 128, QT_TRANSLATE_NOOP("zuvela::ColorNames", "紺色"),
     QT_TRANSLATE_NOOP("zuvela::ColorNames", "こんいろ")},
    {128, 128, 0, QT_TRANSLATE_NOOP("zuvela::ColorNames", "オリーブ色"),
     QT_TRANSLATE_NOOP("zuvela::ColorNames", "オリーブいろ")},
    {0, 128, 128, QT_TRANSLATE_NOOP("zuvela::ColorNames", "青緑"),
     QT_TRANSLATE_NOOP("zuvela::ColorNames", "あおみどり")},
    {128, 0, 128, QT_TRANSLATE_NOOP("zuvela::ColorNames", "紫"),
     QT_TRANSLATE_NOOP("zuvela::ColorNames", "むらさき")},
    {255, 165, 0, QT_TRANSLATE_NOOP("zuvela::ColorNames", "オレンジ色"),
     QT_TRANSLATE_NOOP("zuvela::ColorNames", "オレンジいろ")},
    {255, 192, 203, QT_TRANSLATE_NOOP("zuvela::ColorNames", "ピンク"),
     QT_TRANSLATE_NOOP("zuvela::ColorNames", "ピンク")},
};

struct Nearest
{
    const NamedColor *named;
    int distance; // squared, in red, green and blue steps
};

// Compares the colour with every palette entry. The result points into the static palette, so it
// stays valid after the call. For 0x1010F0 (red 240, green 16, blue 16) pure red is nearest, at
// 15² + 16² + 16² = 737.
Nearest nearestNamed(ColorValue color)
{
    // Red sits in the low byte. The shift binds tighter than the mask, so each channel is moved
    // down first and then cut to 0 to 255; the top byte is ignored.
    const int r = int(color & 0xff), g = int(color >> 8 & 0xff), b = int(color >> 16 & 0xff);
    // The largest possible distance is 3 × 255² = 195075, so the first entry always replaces this
    // start value and the pointer is never null on return.
    Nearest nearest{nullptr, std::numeric_limits<int>::max()};
    for (const NamedColor &named : palette) {
        const int distance =
            (r - named.r) * (r - named.r) + (g - named.g) * (g - named.g) + (b - named.b) * (b - named.b);
        // Strictly less, so of two equally near colours the earlier palette entry wins.
        if (distance < nearest.distance)
            nearest = {&named, distance};
    }
    return nearest;
}

} // namespace

QString colorName(ColorValue color)
{
    const Nearest nearest = nearestNamed(color);
    const QString name = QCoreApplication::translate("zuvela::ColorNames", nearest.named->name);
    if (nearest.distance == 0)
        return name;
    const int r = int(color & 0xff), g = int(color >> 8 & 0xff), b = int(color >> 16 & 0xff);
    // Only the hexadecimal digits are upper case: a translated name keeps its letters.
    const QString hex = QStringLiteral("%1%2%3")
                            .arg(r, 2, 16, QLatin1Char('0'))
                            .arg(g, 2, 16, QLatin1Char('0'))
                            .arg(b, 2, 16, QLatin1Char('0'))
                            .toUpper();
    // Both arguments go in at once, so a percent sign in a translated name is not taken for a
    // place marker. A channel of 5 appears as "05", keeping the code at six digits.
    return QCoreApplication::translate("zuvela::ColorNames", "%1に近い色 (#%2)").arg(name, hex);
}

std::vector<ColorValue> namedColors()
{
    std::vector<ColorValue> values;
    for (const NamedColor &named : palette)
        values.push_back(rgb(named.r, named.g, named.b));
    return values;
}

QString spokenColorName(ColorValue color)
{
    const Nearest nearest = nearestNamed(color);
    const QString name = QCoreApplication::translate("zuvela::ColorNames", nearest.named->spoken);
    if (nearest.distance == 0)
        return name;
    return QCoreApplication::translate("zuvela::ColorNames", "%1に ちかい いろ").arg(name);
}

} // namespace zuvela
