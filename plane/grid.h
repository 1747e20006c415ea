// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The coordinate plane: grid, axes, axis names and tick numbers, and (outside
// practice) the stored graphs on top.

namespace zuvela {

class Surface;
struct GraphList;

/// The grid of unit squares, the two axes and their texts. Paints over what is
/// there; clears nothing.
void paintGrid(Surface &surface);

/// The whole repaint: the grid, then every stored graph unless a practice
/// course runs (the problem's line appears only when it is solved).
void paintPlane(Surface &surface, const GraphList &graphs, bool practiceMode);

} // namespace zuvela
