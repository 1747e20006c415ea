// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The stored graphs, y = a x or y = a/x: five parallel arrays indexed 1 to
// 100 (index 0 is unused) and the count. Entries above the count keep their values, so a
// taken-back graph's colour is reused by the next graph stored in its slot.

#include "plane/surface.h"

#include <array>

namespace zuvela {

constexpr int graphCapacity = 100;

struct GraphList
{
    std::array<double, graphCapacity + 1> coef{};
    std::array<double, graphCapacity + 1> xmin{};
    std::array<double, graphCapacity + 1> xmax{};
    std::array<ColorValue, graphCapacity + 1> color{};
    std::array<GraphKind, graphCapacity + 1> kind{}; // all lines y = a x at start
    int graphCount = 0;

    bool isFull() const { return graphCount >= graphCapacity; }

    /// One stored graph, as it is drawn.
    struct Entry
    {
        double coef;
        double xmin;
        double xmax;
        ColorValue color;
        GraphKind kind = GraphKind::Proportion;
        bool operator==(const Entry &) const = default;
    };
    Entry entry(int k) const { return {coef[k], xmin[k], xmax[k], color[k], kind[k]}; }
    Graph graph(int k) const { return {kind[k], coef[k]}; }
};

/// Draws every stored graph in list order, each in its colour with a 2-pixel pen.
void byouga(Surface &surface, const GraphList &graphs);

/// Draws stored graph k as byouga does.
void drawStoredGraph(Surface &surface, const GraphList &graphs, int k);

} // namespace zuvela
