// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The layout names Windows fonts. Each is asked for first, so a machine that
// has it uses it, followed by a free font with the same metrics.

#include <QFont>
#include <QString>
#include <QStringList>

namespace zuvela {

/// The free font standing in for a Windows font name, or the name itself.
QString metricCompatibleFamily(const QString &windowsFamily);

/// A font of the layout: family, character height in pixels, weight, slant.
QFont layoutFont(const QString &windowsFamily, int pixelHeight, bool bold, bool italic = false);

inline const QString pGothic = QStringLiteral("ＭＳ Ｐゴシック");
inline const QString gothic = QStringLiteral("ＭＳ ゴシック");
inline const QString mincho = QStringLiteral("ＭＳ 明朝");
inline const QString timesNewRoman = QStringLiteral("Times New Roman");

} // namespace zuvela
