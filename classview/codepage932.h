// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text in Windows' Shift_JIS (code page 932), as Excel on a Japanese Windows
// machine saves a "CSV": decoded by what the system has for it, ICU through
// Qt on Linux (codepage932_unix.cpp), the system's own code page on Windows
// (codepage932_win.cpp), so that the same bytes give the same text on both.

#include <QByteArray>
#include <QString>

#include <optional>

namespace zuvela {

/// `bytes` decoded from code page 932; nothing when they are not such text
/// (a byte that names no character) or no decoder is at hand.
std::optional<QString> fromCodePage932(const QByteArray &bytes);

} // namespace zuvela
