// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A graph of the unit: the line of direct proportion y = a x, or the curve of
// inverse proportion y = a/x, with its constant a.

namespace zuvela {

enum class GraphKind {
    Proportion, // y = a x
    Inverse,    // y = a/x, two branches either side of the column of x = 0
};

struct Graph
{
    GraphKind kind = GraphKind::Proportion;
    double a = 0;

    bool operator==(const Graph &) const = default;
};

} // namespace zuvela
