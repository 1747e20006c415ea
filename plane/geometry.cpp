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

// The plane's y of a graph at column i before it is rounded to a row, in
// extended precision. The curve's column 540 is never asked for.
Extended unroundedY(GraphKind kind, Extended t, std::int64_t i)
{
    return kind == GraphKind::Inverse ? t / unitsOfColumn(i) : t * unitsOfColumn(i);
}

// The rounded row for drawing, limited to +-drawLimit.
int drawnRow(GraphKind kind, Extended t, int i)
{
    Extended p = unroundedY(kind, t, i);
    if (std::isnan(p))
        p = drawLimit;
    p = std::clamp(p, -drawLimit, drawLimit);
    return originRow - int(llrintl(p));
}

// 300 - p in 64 bits; wraps like the 64-bit subtraction it stands for,
// instead of overflowing.
std::int64_t rowOfRounded(Extended p)
{
    return std::int64_t(std::uint64_t(originRow) - std::uint64_t(roundToInt64(p)));
}

std::int64_t limitedColumn(double x)
{
    const Extended c = std::clamp(scale * Extended(x), -drawLimit, drawLimit);
    return llrintl(c) + originColumn;
}

} // namespace

std::int64_t rowAt(double a, std::int32_t i)
{
    return rowOfRounded(unroundedY(GraphKind::Proportion, scale * Extended(a), i));
}

std::int64_t inverseRowAt(double a, std::int32_t i)
{
    return rowOfRounded(unroundedY(GraphKind::Inverse, scale * Extended(a), i));
}

std::optional<std::int64_t> rowAt(const Graph &graph, std::int32_t i)
{
    if (graph.kind == GraphKind::Proportion)
        return rowAt(graph.a, i);
    if (i == originColumn)
        return std::nullopt;
    return inverseRowAt(graph.a, i);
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
    return deviceRowAt(Graph{GraphKind::Proportion, a}, d, deviceScale);
}

std::int64_t deviceRowAt(const Graph &graph, std::int64_t d, double deviceScale)
{
    const Extended s = deviceScale;
    const Extended u = (Extended(d) / s - originColumn) / scale;
    const Extended t = scale * Extended(graph.a);
    if (graph.kind == GraphKind::Inverse && u == 0)
        return llrintl(drawLimit * s);
    Extended row = s * (originRow - (graph.kind == GraphKind::Inverse ? t / u : t * u));
    if (std::isnan(row))
        row = drawLimit;
    return llrintl(std::clamp(row, -drawLimit * s, drawLimit * s));
}

void drawGraphSpan(Surface &surface, double a, double xmin, double xmax)
{
    drawGraphSpan(surface, Graph{GraphKind::Proportion, a}, xmin, xmax);
}

void drawGraphSpan(Surface &surface, const Graph &graph, double xmin, double xmax)
{
    // Only columns 281 to 799 can start a segment, so the loop visits no other.
    const std::int64_t first = std::max<std::int64_t>(limitedColumn(xmin), plotLeft + 1);
    const std::int64_t last = std::min<std::int64_t>(limitedColumn(xmax), plotRight - 1);
    if (last < first)
        return;
    const bool inverse = graph.kind == GraphKind::Inverse;
    const Extended t = scale * Extended(graph.a);
    const auto rowOf = [&](int i) { return inverse && i == originColumn ? 0 : drawnRow(graph.kind, t, i); };
    int y2 = rowOf(int(first));
    for (int i = int(first); i <= int(last); ++i) {
        const int y1 = y2;
        y2 = rowOf(i + 1);
        if (inverse && (i == originColumn || i + 1 == originColumn))
            continue;
        if (y1 > plotTop && y1 < plotBottom)
            surface.graphSegment(graph, i, y1, y2);
    }
}

} // namespace zuvela
