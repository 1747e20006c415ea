// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The layout names Windows fonts. A machine that has one uses it; any other
// uses a free font with the same metrics. Whether the machine has it is asked
// once: a family the machine lacks, named in every font, costs a failed
// look-up each time a font is matched.

#include <QFont>
#include <QString>
#include <QStringList>

namespace zuvela {

/// The free font standing in for a Windows font name, or the name itself.
QString metricCompatibleFamily(const QString &windowsFamily);

/// The families a font of the layout asks for, in order: the Windows font
/// first where the machine has it, then its stand-in.
QStringList layoutFamilies(const QString &windowsFamily, bool machineHasIt);

/// Whether this machine has the font family itself, under any of its names
/// (a Japanese font answers to its Japanese and its English name), as the
/// system compares names; a name the system would only take another font for
/// does not count. Asked of the system once: on Linux fontconfig lists every
/// family at the first question (case and blanks do not count, as
/// fontconfig ignores them); on Windows GDI is asked once for each family
/// (case does not count).
bool machineHasFamily(const QString &family);

/// A font of the layout: family, character height in pixels, weight, slant.
QFont layoutFont(const QString &windowsFamily, int pixelHeight, bool bold, bool italic = false);

inline const QString pGothic = QStringLiteral("ＭＳ Ｐゴシック");
inline const QString gothic = QStringLiteral("ＭＳ ゴシック");
inline const QString mincho = QStringLiteral("ＭＳ 明朝");
inline const QString timesNewRoman = QStringLiteral("Times New Roman");

} // namespace zuvela
