// SPDX-License-Identifier: GPL-3.0-or-later
#include "plane/geometry.h"

#include "plane/surface.h"

#include <algorithm>
#include <cmath>

namespace zuvela {

namespace {

constexpr Extended scale = pixelsPerUnit;

// Rows farther than this from the origin are far beyond any window, so
// limiting a row to it changes no visible pixel.
constexpr Extended drawLimit = 1.0e7L;

Extended unitsOfColumn(std::int64_t i)
{
    return Extended(i - originColumn) / scale;
}

// The rounded row product for drawing, limited to +-drawLimit.
int drawnRow(Extended t, int i)
{
    Extended p = t * unitsOfColumn(i);
    if (std::isnan(p))
        p = drawLimit;
    p = std::clamp(p, -drawLimit, drawLimit);
    return originRow - int(llrintl(p));
}

std::int64_t limitedColumn(double x)
{
    const Extended c = std::clamp(scale * Extended(x), -drawLimit, drawLimit);
    return llrintl(c) + originColumn;
}

} // namespace

std::int64_t rowAt(double a, std::int32_t i)
{
    const Extended t = scale * Extended(a);
    const Extended p = t * unitsOfColumn(i);
    // Wraps like the 64-bit subtraction it stands for, instead of overflowing.
    return std::int64_t(std::uint64_t(originRow) - std::uint64_t(roundToInt64(p)));
}

std::int64_t columnOf(double x)
{
    return roundToInt64(scale * Extended(x)) + originColumn;
}

ColumnRange columnRange(double xmin, double xmax)
{
    return {columnOf(xmin), columnOf(xmax)};
}

bool columnInInterval(int x, double xmin, double xmax)
{
    const Extended column = x;
    return !(column < scale * Extended(xmin) + originColumn) &&
           !(column > scale * Extended(xmax) + originColumn);
}

// The differences are taken in extended precision, exact for every int pixel.
Extended planeX(int column)
{
    return (Extended(column) - originColumn) / scale;
}
Extended planeY(int row)
{
    return (originRow - Extended(row)) / scale;
}

std::int64_t deviceRowAt(double a, std::int64_t d, double deviceScale)
{
    const Extended s = deviceScale;
    const Extended u = (Extended(d) / s - originColumn) / scale;
    Extended row = s * (originRow - (scale * Extended(a)) * u);
    if (std::isnan(row))
        row = drawLimit;
    return llrintl(std::clamp(row, -drawLimit * s, drawLimit * s));
}

void drawGraphSpan(Surface &surface, double a, double xmin, double xmax)
{
    // Only columns 281 to 799 can start a segment, so the loop visits no other.
    const std::int64_t first = std::max<std::int64_t>(limitedColumn(xmin), plotLeft + 1);
    const std::int64_t last = std::min<std::int64_t>(limitedColumn(xmax), plotRight - 1);
    if (last < first)
        return;
    const Extended t = scale * Extended(a);
    int y2 = drawnRow(t, int(first));
    for (int i = int(first); i <= int(last); ++i) {
        const int y1 = y2;
        y2 = drawnRow(t, i + 1);
        if (y1 > plotTop && y1 < plotBottom)
            surface.graphSegment(a, i, y1, y2);
    }
}

} // namespace zuvela
