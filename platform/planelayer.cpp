// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/planelayer.h"

#include "plane/grid.h"

#include <algorithm>

namespace zuvela {

void PlaneLayer::startLayer(const ImageSurface &target)
{
    QImage image(target.image().size(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(target.scale()); // drawn at the target's resolution
    image.fill(Qt::transparent);
    m_layer.emplace(std::move(image), target.font(), target.fontColor());
    m_layer->setState(target.state());
    paintGrid(*m_layer);
    m_gridEndState = m_layer->state();
    m_gridBrush = target.state().brushColor;
    m_bounds = m_layer->takeChangedRect();
    m_drawnCount = 0;
    m_lastTarget = nullptr; // a new layer goes onto the surface whole
}

void PlaneLayer::followList(const GraphList &graphs, int count)
{
    int kept = 0;
    while (kept < m_drawnCount && kept < count && m_drawn[std::size_t(kept)].entry == graphs.entry(kept + 1))
        ++kept;
    for (; m_drawnCount > kept; --m_drawnCount) {
        const DrawnGraph &last = m_drawn[std::size_t(m_drawnCount - 1)];
        m_layer->undo(last.covered, last.area);
    }
    // Slots keep their memory for the next graph drawn in them.
    if (m_drawn.size() < std::size_t(count))
        m_drawn.resize(std::size_t(count));
    for (; m_drawnCount < count; ++m_drawnCount) {
        DrawnGraph &drawn = m_drawn[std::size_t(m_drawnCount)];
        drawn.entry = graphs.entry(m_drawnCount + 1);
        drawn.covered.clear();
        m_layer->setState(endState());
        m_layer->takeDirtyRect(); // from here on, the area of this graph alone
        m_layer->setJournal(&drawn.covered);
        drawStoredGraph(*m_layer, graphs, m_drawnCount + 1);
        m_layer->setJournal(nullptr);
        drawn.area = m_layer->takeDirtyRect();
        drawn.endState = m_layer->state();
        m_bounds |= drawn.area;
    }
}

const SurfaceState &PlaneLayer::endState() const
{
    return m_drawnCount == 0 ? m_gridEndState : m_drawn[std::size_t(m_drawnCount - 1)].endState;
}

bool PlaneLayer::paintStraight(ImageSurface &target, const GraphList &graphs, bool practiceMode, int count)
{
    std::vector<GraphList::Entry> entries;
    entries.reserve(std::size_t(count));
    for (int k = 1; k <= count; ++k)
        entries.push_back(graphs.entry(k));
    // Changes since the plane was drawn, which now call for putting pixels back.
    const bool drawnOver = !target.takeChangedRect().isEmpty();
    // The texts' cells take the brush colour, so the grid depends on it.
    const bool shown = &target == m_straight.target && target.scale() == m_straight.scale &&
                       target.image().size() == m_straight.size &&
                       target.state().brushColor == m_straight.brush;
    if (shown && !drawnOver && entries == m_straight.graphs) {
        target.setState(m_straight.endState);
        return true;
    }
    // The grid alone is soon drawn again; graphs call for the layer.
    if (shown && count > 0)
        return false;
    paintPlane(target, graphs, practiceMode);
    target.takeChangedRect();
    m_straight = {
        &target,       target.scale(), target.image().size(), target.state().brushColor, std::move(entries),
        target.state()};
    return true;
}

void PlaneLayer::paint(ImageSurface &target, const GraphList &graphs, bool practiceMode)
{
    const int count = practiceMode ? 0 : std::clamp(graphs.graphCount, 0, graphCapacity);
    if (count == 0 && m_layer) { // no graph left to lift off: the layer goes
        m_layer.reset();
        m_drawn = {};
        m_drawnCount = 0;
    }
    if (!m_layer && paintStraight(target, graphs, practiceMode, count))
        return;
    m_straight = {};
    // The texts' cells take the brush colour, so the grid depends on it; and
    // a surface made again at another scale needs a layer at that scale.
    if (!m_layer || m_gridBrush != target.state().brushColor || m_layer->scale() != target.scale() ||
        m_layer->image().size() != target.image().size())
        startLayer(target);
    followList(graphs, count);

    // Elsewhere the surface still shows the layer as it was last put there.
    const QRect layerChanged = m_layer->takeChangedRect();
    const QRect surfaceChanged = target.takeChangedRect();
    const QRect area = &target == m_lastTarget ? (layerChanged | surfaceChanged) & m_bounds : m_bounds;
    if (!area.isEmpty()) {
        target.stamp(m_layer->image(), area);
        target.takeChangedRect();
    }
    target.setState(endState());
    m_lastTarget = &target;
}

} // namespace zuvela
