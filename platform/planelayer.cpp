#include "platform/planelayer.h"

#include "plane/grid.h"

#include <algorithm>

namespace zuvela {

void PlaneLayer::startLayer(const ImageSurface &target)
{
    QImage image(target.image().size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    m_layer.emplace(std::move(image), target.font(), target.fontColor());
    m_layer->setState(target.state());
    paintGrid(*m_layer);
    m_gridEndState = m_layer->state();
    m_gridBrush = target.state().brushColor;
    m_bounds = m_layer->takeChangedRect();
    m_drawn.clear();
    m_lastTarget = nullptr; // a new layer goes onto the surface whole
}

void PlaneLayer::followList(const GraphList &graphs, int count)
{
    std::size_t kept = 0;
    while (kept < m_drawn.size() && int(kept) < count && m_drawn[kept].entry == graphs.entry(int(kept) + 1))
        ++kept;
    for (; m_drawn.size() > kept; m_drawn.pop_back())
        m_layer->undo(m_drawn.back().covered, m_drawn.back().area);
    for (int k = int(kept) + 1; k <= count; ++k) {
        DrawnGraph drawn{graphs.entry(k), {}, {}, {}};
        m_layer->setState(m_drawn.empty() ? m_gridEndState : m_drawn.back().endState);
        m_layer->takeDirtyRect(); // from here on, the area of this graph alone
        m_layer->setJournal(&drawn.covered);
        drawStoredGraph(*m_layer, graphs, k);
        m_layer->setJournal(nullptr);
        drawn.area = m_layer->takeDirtyRect();
        drawn.endState = m_layer->state();
        m_bounds |= drawn.area;
        m_drawn.push_back(std::move(drawn));
    }
}

void PlaneLayer::paint(ImageSurface &target, const GraphList &graphs, bool practiceMode)
{
    // The texts' cells take the brush colour, so the grid depends on it.
    if (!m_layer || m_gridBrush != target.state().brushColor)
        startLayer(target);
    followList(graphs, practiceMode ? 0 : std::clamp(graphs.graphCount, 0, graphCapacity));

    // Elsewhere the surface still shows the layer as it was last put there.
    const QRect layerChanged = m_layer->takeChangedRect();
    const QRect surfaceChanged = target.takeChangedRect();
    const QRect area = &target == m_lastTarget ? (layerChanged | surfaceChanged) & m_bounds : m_bounds;
    if (!area.isEmpty()) {
        target.stamp(m_layer->image(), area);
        target.takeChangedRect();
    }
    target.setState(m_drawn.empty() ? m_gridEndState : m_drawn.back().endState);
    m_lastTarget = &target;
}

} // namespace zuvela
