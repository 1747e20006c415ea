#include "platform/planelayer.h"

#include "plane/grid.h"

namespace zuvela {

PlaneLayer::Layer PlaneLayer::drawLayer(const ImageSurface &target, const Layer *below,
                                        const GraphList *graphs) const
{
    QImage image = below ? below->image : QImage(target.image().size(), QImage::Format_ARGB32_Premultiplied);
    if (!below)
        image.fill(Qt::transparent);
    ImageSurface layer(std::move(image), target.font(), target.fontColor());
    layer.setState(below ? below->endState : target.state());
    if (graphs)
        byouga(layer, *graphs);
    else
        paintGrid(layer);
    const QRect drawn = layer.takeDirtyRect();
    return {layer.image(), layer.state(), below ? below->bounds | drawn : drawn,
            below ? below->brushColor : target.state().brushColor};
}

void PlaneLayer::paint(ImageSurface &target, const GraphList &graphs, bool practiceMode)
{
    // The texts' cells take the brush colour, so the grid depends on it.
    if (!m_grid || m_grid->brushColor != target.state().brushColor) {
        m_grid = drawLayer(target, nullptr, nullptr);
        m_plane.reset();
    }
    const bool changed = !m_plane || practiceMode != m_drawnPractice
                         || (!practiceMode && !graphs.drawsSameAs(m_drawnGraphs));
    if (changed) {
        m_plane = practiceMode || graphs.graphCount < 1 ? *m_grid : drawLayer(target, &*m_grid, &graphs);
        m_drawnGraphs = graphs;
        m_drawnPractice = practiceMode;
    } else if (&target == m_lastTarget && target.generation() == m_targetGenerationAfterPaint) {
        // Nothing was drawn since the last repaint, which is still on the surface.
        target.setState(m_plane->endState);
        return;
    }
    target.stamp(m_plane->image, m_plane->bounds);
    target.setState(m_plane->endState);
    m_lastTarget = &target;
    m_targetGenerationAfterPaint = target.generation();
}

} // namespace zuvela
