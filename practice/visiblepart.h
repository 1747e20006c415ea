// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What of a problem's graph the student sees. The plane shows x from -13 to
// 13 and y from -13 to 14 (the plot area); a graph that leaves it inside its
// interval, a steep line at the top or the bottom, a curve near x = 0, is
// seen only in part, and only the points of that part can count.

#include "plane/graph.h"

#include <QPoint>

#include <vector>

namespace zuvela {

/// The plot area in plane units.
constexpr double plotXMin = -13;
constexpr double plotXMax = 13;
constexpr double plotYMin = -13;
constexpr double plotYMax = 14;

/// A part of the interval where the graph is not seen, in plane units: x
/// from `from` to `to`, the ends themselves seen unless they are the
/// interval's own.
struct HiddenPiece
{
    double from;
    double to;
    bool fromIntervalStart; // from is xmin: all of the interval below `to`
    bool toIntervalEnd;     // to is xmax: all of the interval above `from`

    bool operator==(const HiddenPiece &) const = default;
};

/// The parts of [xmin, xmax] where the graph lies outside the plot area,
/// left to right: computed from the plot area's edges in plane units, so a
/// line y = 3x on 0 <= x <= 6 is hidden from x = 14/3 on. The column of
/// x = 0, where y = a/x has no point, is no part of its own: the curve's
/// hidden piece round it is one piece. Pieces narrower than rounding's
/// noise are left out; nothing for an empty interval.
std::vector<HiddenPiece> hiddenPieces(const Graph &graph, double xmin, double xmax);

/// The graph as the student's plane gives it for a problem to plot: the
/// points that can count, all of them in the visible part (the point check
/// accepts no click outside the plot area), as countablePointsOf finds them.
struct VisiblePart
{
    std::vector<HiddenPiece> hidden;
    /// Up to `wanted` of them, spread over the part that counts, left to
    /// right; client pixels of the student's window.
    std::vector<QPoint> countable;
};
VisiblePart visiblePart(const Graph &graph, double xmin, double xmax, int wanted);

} // namespace zuvela
