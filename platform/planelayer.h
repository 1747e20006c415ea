// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fast repaint of the plane. Every pointer movement repaints the grid and
// all stored graphs, and every one of those drawing operations writes opaque
// pixels that do not depend on what was below. So the whole repaint equals
// copying one fixed layer of pixels onto the surface. The layer is drawn
// through the very same routines into a transparent image and follows the
// graph list: a graph stored is drawn on top, a graph taken back is lifted off
// by putting back the pixels it covered. And only where the surface or the
// layer changed since the last repaint do pixels need copying again.

#include "plane/graphlist.h"
#include "platform/imagesurface.h"

#include <optional>
#include <vector>

namespace zuvela {

class PlaneLayer
{
public:
    /// Gives `target` exactly the pixels and state that
    /// paintPlane(target, graphs, practiceMode) gives.
    void paint(ImageSurface &target, const GraphList &graphs, bool practiceMode);

private:
    struct DrawnGraph
    {
        GraphList::Entry entry{};
        std::vector<ImageSurface::PixelUndo> covered; // what its lines overwrote
        QRect area;                                   // where they lie
        SurfaceState endState;                        // the layer's state after it
    };
    void startLayer(const ImageSurface &target);
    /// Makes the layer hold the first `count` graphs of `graphs`.
    void followList(const GraphList &graphs, int count);
    /// The state the plain repaint leaves: after the last graph, or the grid.
    const SurfaceState &endState() const;

    std::optional<ImageSurface> m_layer; // premultiplied ARGB; alpha 0 where the repaint draws nothing
    SurfaceState m_gridEndState;
    ColorValue m_gridBrush = 0;      // the brush the texts were drawn with
    QRect m_bounds;                  // everything the layer ever drew
    std::vector<DrawnGraph> m_drawn; // the first m_drawnCount are on the layer
    int m_drawnCount = 0;
    const ImageSurface *m_lastTarget = nullptr;
};

} // namespace zuvela
