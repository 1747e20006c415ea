// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The drawing surface every routine of the plane draws on. Coordinates are
// client pixels of the main window: column x to the right, row y downward.

#include "plane/graph.h"

#include <QString>

#include <cstdint>

namespace zuvela {

/// A colour value laid out as 0x00BBGGRR (red in the low byte), the form the
/// colour dialog returns and the graph list stores.
using ColorValue = std::uint32_t;

constexpr ColorValue rgb(int r, int g, int b)
{
    return ColorValue(r & 0xff) | ColorValue(g & 0xff) << 8 | ColorValue(b & 0xff) << 16;
}

/// The window colour; painting in it erases.
constexpr ColorValue backgroundColor = rgb(210, 240, 255);

class Surface
{
public:
    virtual ~Surface() = default;

    virtual void setPenColor(ColorValue color) = 0;
    virtual void setPenWidth(int width) = 0;
    virtual void setBrushColor(ColorValue color) = 0;
    /// Only the size of the window's font changes; in points at 96 dots per inch.
    virtual void setFontSize(int points) = 0;

    /// Sets the current point.
    virtual void moveTo(int x, int y) = 0;
    /// Draws from the current point to (x, y) with the pen, the end pixel
    /// excluded, and leaves the current point at (x, y).
    virtual void lineTo(int x, int y) = 0;
    /// The ellipse inscribed in the box (right column and bottom row
    /// excluded), outlined with the pen and filled with the brush.
    virtual void ellipse(int left, int top, int right, int bottom) = 0;
    /// Fills the box with the brush, the right column and bottom row excluded.
    virtual void fillRect(int left, int top, int right, int bottom) = 0;
    /// Text with its top-left at (x, y); its cell is filled with the brush.
    virtual void textOut(int x, int y, const QString &text) = 0;

    /// The segment of the graph over client column i, from (i, y1) to
    /// (i + 1, y2), with the pen; leaves the current point at (i + 1, y2). A
    /// surface finer than the client pixels draws it at its own resolution
    /// from the exact graph; on client pixels it is this move and line.
    virtual void graphSegment(const Graph &graph, int i, int y1, int y2)
    {
        static_cast<void>(graph);
        moveTo(i, y1);
        lineTo(i + 1, y2);
    }
};

} // namespace zuvela
