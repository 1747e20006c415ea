// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Values as the editor writes them into a course file.

#include <QString>

namespace zuvela {

/// A TOML basic string: in quotes, with a backslash before '"' and '\', and
/// control characters escaped, so that any text reads back as itself.
QString tomlString(const QString &text);

/// A number as typed into the form, as a course file holds it: a whole
/// number or a decimal in TOML's own form and within the plane ("2", "-1.5",
/// as a teacher writes them by hand) bare; anything else ("2/3", "２", ".5",
/// "1e-1", a word) as a string, which the reader reads as the fields read
/// their text.
QString tomlNumber(const QString &typed);

} // namespace zuvela
