#pragma once
// The stored graphs y = a x: four parallel arrays indexed 1 to 100 (index 0
// is unused) and the count. Entries above the count keep their values, so a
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
    int graphCount = 0;

    bool isFull() const { return graphCount >= graphCapacity; }
    /// Whether both lists draw the same: the same count and stored entries.
    bool drawsSameAs(const GraphList &other) const;
};

/// Draws every stored graph in list order, each in its colour with a 2-pixel pen.
void byouga(Surface &surface, const GraphList &graphs);

} // namespace zuvela
