// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The mapping between the plane and the window's pixels, and the rules that
// step a line y = a x and a curve y = a/x across pixel columns.

#include "numbers/extended.h"
#include "plane/graph.h"

#include <cstdint>
#include <optional>

namespace zuvela {

class Surface;

constexpr int originColumn = 540;
constexpr int originRow = 300;
constexpr int pixelsPerUnit = 20;

// The plot area, in pixels; both ends belong to the grid.
constexpr int plotLeft = 280;
constexpr int plotRight = 800;
constexpr int plotTop = 20;
constexpr int plotBottom = 560;

/// Pixel row of y = a x at pixel column i: 300 - round(20a * ((i - 540) / 20)),
/// every step in extended precision, rounded half to even. Throws the
/// invalid-operation error when the rounded product leaves the 64-bit range.
std::int64_t rowAt(double a, std::int32_t i);

/// Pixel row of y = a/x at pixel column i (not 540): with t = 20a and
/// u = (i - 540) / 20, both extended, 300 - round(t / u), the quotient
/// rounded to 64 bits and then to an integer, half to even. Throws the
/// invalid-operation error when the rounded quotient leaves the 64-bit range.
std::int64_t inverseRowAt(double a, std::int32_t i);

/// The row of either kind of graph at column i; nothing for the curve's
/// column 540 (x = 0), where nothing is computed. Throws as the rows do.
std::optional<std::int64_t> rowAt(const Graph &graph, std::int32_t i);

/// The pixel column of plane x: round(20 x) + 540, extended, half to even.
/// Throws the invalid-operation error beyond the 64-bit range.
std::int64_t columnOf(double x);

struct ColumnRange
{
    std::int64_t first;
    std::int64_t last;
};
ColumnRange columnRange(double xmin, double xmax);

/// Whether column x lies within [20 xmin + 540, 20 xmax + 540], compared in
/// extended precision on the unrounded ends.
bool columnInInterval(int x, double xmin, double xmax);

/// Plane coordinates of a pixel, in extended precision.
Extended planeX(int column);
Extended planeY(int row);

/// Device row of y = a x at device column d of a surface with `deviceScale`
/// device pixels to a client pixel: rowAt's rule at the column's plane x,
/// round(s (300 - 20a ((d / s - 540) / 20))), every step in extended
/// precision, rounded half to even. Limited far outside any window instead
/// of failing, as the drawn client rows are.
std::int64_t deviceRowAt(double a, std::int64_t d, double deviceScale);
/// The same for either kind: for y = a/x, round(s (300 - 20a / ((d / s - 540) / 20))).
/// The curve's device column of x = 0 is limited like a row far outside.
std::int64_t deviceRowAt(const Graph &graph, std::int64_t d, double deviceScale);

/// Draws y = a x over [xmin, xmax] with the pen the caller has set: a
/// one-column segment from (i, rowAt(i)) to (i + 1, rowAt(i + 1)) for every
/// column i of the interval whose start lies strictly inside the plot area.
/// Never fails: a row beyond any window counts as outside the plot area where
/// it would start a segment, and is limited far outside the window where it
/// ends one, which leaves the visible pixels as they are.
void drawGraphSpan(Surface &surface, double a, double xmin, double xmax);

/// Draws either kind over [xmin, xmax] by the same rule; the curve's segments
/// that would start or end in column 540 are left out, so the two branches
/// are never joined and nothing is computed at x = 0.
void drawGraphSpan(Surface &surface, const Graph &graph, double xmin, double xmax);

} // namespace zuvela
