// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/fonts.h"

#include <QSet>

#include <fontconfig/fontconfig.h>

namespace zuvela {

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

} // namespace zuvela
