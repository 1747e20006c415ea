// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether a student can solve a problem at all: enough points of its graph
// that a click can reach, inside its interval and the plot area, each far
// enough from the others to count.

#include "plane/graph.h"

#include <QPoint>

#include <vector>

namespace zuvela {

/// How many points the point check could count for y = a x over [xmin, xmax]:
/// the most pixels of the plot area that it accepts (within 3 rows of the
/// line, inside the interval) that are pairwise new points by the separation
/// rule, counted up to `wanted` (more are not looked for).
int countablePoints(double a, double xmin, double xmax, int wanted);

/// The same for either kind of graph. For y = a/x the count is of points
/// that are surely pairwise new; beside x = 0, where the two branches come
/// within a few columns of each other, it may fall short of the most there
/// are, never above it: a problem it accepts can always be solved.
int countablePoints(const Graph &graph, double xmin, double xmax, int wanted);

/// The points that count found for countablePoints, one pixel each, left to
/// right: as many as it counts, each new to all the others.
std::vector<QPoint> countablePointsOf(const Graph &graph, double xmin, double xmax, int wanted);

} // namespace zuvela
