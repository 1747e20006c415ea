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
//
// The layer is as large as the window, so it is made for stored graphs only,
// once pixels must be put back, and let go when no graph is left: the grid
// alone (a course, a plane without graphs) is drawn straight onto the surface
// when it must be, which is quick, and a repaint that has nothing to put back
// changes nothing.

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
    /// Without a layer: draws the plane straight onto the surface where it is
    /// not shown as it is, or finds it still shown. False when graphs must be
    /// put back, which the layer does.
    bool paintStraight(ImageSurface &target, const GraphList &graphs, bool practiceMode, int count);

    /// What the plane was last drawn straight onto, while there is no layer.
    struct StraightPaint
    {
        const ImageSurface *target = nullptr;
        qreal scale = 0;
        QSize size;
        ColorValue brush = 0;
        std::vector<GraphList::Entry> graphs; // in the order drawn
        SurfaceState endState;
    };

    std::optional<ImageSurface> m_layer; // premultiplied ARGB; alpha 0 where the repaint draws nothing
    SurfaceState m_gridEndState;
    ColorValue m_gridBrush = 0;      // the brush the texts were drawn with
    QRect m_bounds;                  // everything the layer ever drew
    std::vector<DrawnGraph> m_drawn; // the first m_drawnCount are on the layer
    int m_drawnCount = 0;
    const ImageSurface *m_lastTarget = nullptr;
    StraightPaint m_straight;
};

} // namespace zuvela
