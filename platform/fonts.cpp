// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/fonts.h"

#include <QSet>

#include <fontconfig/fontconfig.h>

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

namespace {

// Fontconfig compares family names in a listing without case and blanks.
QString comparableFamily(const QString &family)
{
    QString folded = family.toCaseFolded();
    folded.remove(QLatin1Char(' '));
    return folded;
}

// Every name of every font fontconfig lists (a Japanese font answers to its
// Japanese name too), read once: one listing of all fonts costs what a
// listing of one family does, and the layout asks for four.
QSet<QString> listedFamilies()
{
    QSet<QString> names;
    FcPattern *pattern = FcPatternCreate();
    FcObjectSet *objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    if (FcFontSet *fonts = FcFontList(nullptr, pattern, objects)) {
        for (int i = 0; i < fonts->nfont; ++i) {
            FcChar8 *name = nullptr;
            for (int n = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, n, &name) == FcResultMatch; ++n)
                names.insert(comparableFamily(QString::fromUtf8(reinterpret_cast<const char *>(name))));
        }
        FcFontSetDestroy(fonts);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return names;
}

} // namespace

// The installed fonts do not change while the program runs (and a font
// installed meanwhile would not change a layout already made). A name that
// fontconfig would only take another font for is not listed.
bool machineHasFamily(const QString &family)
{
    static const QSet<QString> listed = listedFamilies();
    return listed.contains(comparableFamily(family));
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
