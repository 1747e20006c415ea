// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether a student can read a graph's equation off the plane exactly: the
// graph must pass through a lattice point, a point of whole x (not 0) and
// whole y, that the plane shows and the interval holds. From one such point
// the constant is y / x for a line and x y for a curve, exactly.

#include "numbers/exactnumber.h"
#include "plane/graph.h"

#include <QPoint>

#include <optional>

namespace zuvela {

/// The lattice point of y = a x (or y = a/x) nearest x = 0 on the right, else
/// on the left, with -13 <= x <= 13, x != 0, -13 <= y <= 14 and
/// xmin <= x <= xmax, in plane units; nothing when the graph passes none.
std::optional<QPoint> latticePointOf(GraphKind kind, const ExactNumber &a, double xmin, double xmax);

} // namespace zuvela
