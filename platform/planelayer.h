#pragma once
// The fast repaint of the plane. Every pointer movement repaints the grid and
// all stored graphs, and every one of those drawing operations writes opaque
// pixels that do not depend on what was below. So the whole repaint equals
// copying one fixed layer of pixels onto the surface: the layer is drawn once
// through the very same routines (into a transparent image) and rebuilt only
// when the graph list or the mode changes.

#include "plane/graphlist.h"
#include "platform/imagesurface.h"

#include <optional>

namespace zuvela {

class PlaneLayer
{
public:
    /// Gives `target` exactly the pixels and state that
    /// paintPlane(target, graphs, practiceMode) gives.
    void paint(ImageSurface &target, const GraphList &graphs, bool practiceMode);

private:
    struct Layer
    {
        QImage image; // premultiplied ARGB; alpha 0 where the repaint draws nothing
        SurfaceState endState;
        QRect bounds;
        ColorValue brushColor = 0; // the brush the texts were drawn with
    };
    Layer drawLayer(const ImageSurface &target, const Layer *below, const GraphList *graphs) const;

    std::optional<Layer> m_grid;
    std::optional<Layer> m_plane;
    GraphList m_drawnGraphs;
    bool m_drawnPractice = false;
    const ImageSurface *m_lastTarget = nullptr;
    quint64 m_targetGenerationAfterPaint = 0;
};

} // namespace zuvela
