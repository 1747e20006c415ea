// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/visiblepart.h"

#include "plane/geometry.h"
#include "practice/solvability.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <limits>

namespace zuvela {

namespace {

struct Range
{
    double from;
    double to;
};

constexpr double infinity = std::numeric_limits<double>::infinity();

// Where the graph lies within the plot area's rows, by the edges y = 14 and
// y = -13 solved for x; unbounded where the graph never leaves them.
std::vector<Range> withinRows(const Graph &graph)
{
    const double a = graph.a;
    if (a == 0 || !std::isfinite(a))
        return {{-infinity, infinity}};
    if (graph.kind == GraphKind::Proportion)
        return a > 0 ? std::vector<Range>{{plotYMin / a, plotYMax / a}}
                     : std::vector<Range>{{plotYMax / a, plotYMin / a}};
    // y = a/x: each branch leaves the plot beside x = 0, the one of positive
    // y at y = 14, the other at y = -13.
    return a > 0 ? std::vector<Range>{{-infinity, a / plotYMin}, {a / plotYMax, infinity}}
                 : std::vector<Range>{{-infinity, a / plotYMax}, {a / plotYMin, infinity}};
}

// Floating noise: a piece this much narrower than its place is no piece.
bool negligible(double from, double to)
{
    const double size = std::max({1.0, std::abs(from), std::abs(to)});
    return !(to - from > 1e-9 * size);
}

} // namespace

std::vector<HiddenPiece> hiddenPieces(const Graph &graph, double xmin, double xmax)
{
    std::vector<HiddenPiece> pieces;
    if (!(xmin <= xmax))
        return pieces;
    double at = xmin; // the interval is looked at from here on
    const auto hide = [&](double to) {
        if (!negligible(at, to))
            pieces.push_back({at, to, at == xmin, to == xmax});
    };
    for (const Range &rows : withinRows(graph)) {
        const double from = std::max({rows.from, plotXMin, xmin});
        const double to = std::min({rows.to, plotXMax, xmax});
        if (from > to)
            continue;
        hide(std::min(from, xmax));
        at = std::max(at, to);
    }
    hide(xmax);
    return pieces;
}

// Taken evenly from the longest set there is, so that they show the whole
// part that counts, not its first points; a part of a set that counts counts.
VisiblePart visiblePart(const Graph &graph, double xmin, double xmax, int wanted)
{
    // No column holds two points of one set: its accepted rows are 7.
    const std::vector<QPoint> all = countablePointsOf(graph, xmin, xmax, plotRight - plotLeft + 1);
    VisiblePart part{hiddenPieces(graph, xmin, xmax), {}};
    const int n = int(all.size());
    const int taken = std::clamp(wanted, 0, n);
    for (int k = 0; k < taken; ++k)
        part.countable.push_back(all[std::size_t(taken == 1 ? 0 : std::int64_t(k) * (n - 1) / (taken - 1))]);
    return part;
}

} // namespace zuvela
