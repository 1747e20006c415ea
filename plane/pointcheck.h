// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether a clicked pixel lies on a graph over [xmin, xmax], and whether an
// accepted click counts as a new point.

#include "plane/graph.h"

#include <QPoint>

#include <cstdint>
#include <vector>

namespace zuvela {

/// A click is on the graph when its column lies within the unrounded interval
/// (ends included) and its row differs from the line's 64-bit row at that
/// column by at most 3 pixels. Throws the invalid-operation error when that row
/// is beyond the 64-bit range.
bool isOnGraph(int x, int y, double a, double xmin, double xmax);

/// Whether a click lies on the line y = a x as near as isOnGraph asks, but
/// with its column beyond the ends of the interval: a miss to be told apart
/// from one off the line. A line too steep for a 64-bit row at the column
/// passes no pixel there; it never throws.
bool isOnLineOutsideInterval(int x, int y, double a, double xmin, double xmax);

/// The same two tests for either kind of graph, with its row; the curve's
/// column 540 (x = 0) has no row, so no click there lies on it.
bool isOnGraph(int x, int y, const Graph &graph, double xmin, double xmax);
bool isOnGraphOutsideInterval(int x, int y, const Graph &graph, double xmin, double xmax);

/// What a click on the plane comes to, as the student is told it.
enum class PointVerdict {
    Counted,         // on the graph and apart from the points counted: a new point
    TooNear,         // on the graph, but too near a point already counted
    OffTheGraph,     // off the graph
    OutsideInterval, // on the graph's way, beyond the ends of the interval
    AtAsymptote,     // in the column of x = 0, where y = a/x has no point
};

/// Whether the verdict marks the click red (the ones on the graph).
constexpr bool isAccepted(PointVerdict verdict)
{
    return verdict == PointVerdict::Counted || verdict == PointVerdict::TooNear;
}

/// The point check in one: the click against the graph over [xmin, xmax],
/// then against the last accepted click `last` and the points `counted`.
/// Throws the invalid-operation error as isOnGraph does.
PointVerdict checkPoint(QPoint click, const Graph &graph, double xmin, double xmax, QPoint last,
                        const std::vector<QPoint> &counted);

/// An accepted click counts when it lies outside the 17 x 17 pixel square
/// centred on the last accepted click.
bool isNewPoint(int x, int y, int lastX, int lastY);

/// A click that is new to the last accepted click counts only when it is new
/// to every point already counted as well: two points clicked in turn count
/// once each, not again and again.
bool isNewPoint(int x, int y, const std::vector<QPoint> &counted);

/// The box of the red mark around an accepted click, 3 pixels each way,
/// right column and bottom row excluded; 64-bit, so no pixel overflows it.
struct MarkBox
{
    std::int64_t left, top, right, bottom;

    /// Whether a mark drawn with a pen `penWidth` wide could touch a pixel of
    /// a width x height area at the origin.
    bool reaches(int width, int height, int penWidth) const;
};
MarkBox markBox(int x, int y);

} // namespace zuvela
