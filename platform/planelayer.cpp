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
    m_bounds = m_layer->takeDirtyRect();
    m_drawn.clear();
    m_lastTarget = nullptr;
}

bool PlaneLayer::followList(const GraphList &graphs, int count)
{
    std::size_t kept = 0;
    while (kept < m_drawn.size() && int(kept) < count && m_drawn[kept].entry == graphs.entry(int(kept) + 1))
        ++kept;
    const bool changed = kept != m_drawn.size() || int(kept) != count;
    for (; m_drawn.size() > kept; m_drawn.pop_back())
        m_layer->undo(m_drawn.back().covered);
    for (int k = int(kept) + 1; k <= count; ++k) {
        DrawnGraph drawn{graphs.entry(k), {}, {}};
        m_layer->setState(m_drawn.empty() ? m_gridEndState : m_drawn.back().endState);
        m_layer->setJournal(&drawn.covered);
        drawStoredGraph(*m_layer, graphs, k);
        m_layer->setJournal(nullptr);
        drawn.endState = m_layer->state();
        m_drawn.push_back(std::move(drawn));
    }
    m_bounds |= m_layer->takeDirtyRect();
    return changed;
}

void PlaneLayer::paint(ImageSurface &target, const GraphList &graphs, bool practiceMode)
{
    // The texts' cells take the brush colour, so the grid depends on it.
    if (!m_layer || m_gridBrush != target.state().brushColor)
        startLayer(target);
    const int count = practiceMode ? 0 : std::clamp(graphs.graphCount, 0, graphCapacity);
    const bool changed = followList(graphs, count);
    const SurfaceState &endState = m_drawn.empty() ? m_gridEndState : m_drawn.back().endState;
    if (!changed && &target == m_lastTarget && target.generation() == m_targetGenerationAfterPaint) {
        // Nothing was drawn since the last repaint, which is still on the surface.
        target.setState(endState);
        return;
    }
    target.stamp(m_layer->image(), m_bounds);
    target.setState(endState);
    m_lastTarget = &target;
    m_targetGenerationAfterPaint = target.generation();
}

} // namespace zuvela
