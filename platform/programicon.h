// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's window icon in the sizes window managers show (title bars,
// task switchers). Its pixels are made from the PNGs at build time: decoding
// six PNGs at start cost more than a millisecond of the window's start-up.
// The largest size (256) is not among them; launchers take the installed
// icons, and the window's X property would only carry it.

#include <QIcon>

#include <cstdint>
#include <span>

namespace zuvela {

struct IconPixels
{
    int size;                  // width and height
    const std::uint32_t *argb; // size x size premultiplied ARGB, row by row
};

/// Every size, smallest first (made by the build).
std::span<const IconPixels> programIconPixels();

QIcon programIcon();

} // namespace zuvela
