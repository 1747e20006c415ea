// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/fonts.h"

#include <QHash>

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

// Whether fontconfig lists a font of that family: a font answers to each of
// its names (a Japanese font to its Japanese name too), but never to a name
// that fontconfig would only take another font for.
bool listsFamily(const QString &family)
{
    FcPattern *pattern = FcPatternCreate();
    const QByteArray name = family.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(name.constData()));
    FcObjectSet *objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet *fonts = FcFontList(nullptr, pattern, objects);
    const bool listed = fonts && fonts->nfont > 0;
    if (fonts)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return listed;
}

} // namespace

// The installed fonts do not change while the program runs (and a font
// installed meanwhile would not change a layout already made).
bool machineHasFamily(const QString &family)
{
    static QHash<QString, bool> known;
    const auto found = known.constFind(family);
    if (found != known.constEnd())
        return *found;
    const bool has = listsFamily(family);
    known.insert(family, has);
    return has;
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
