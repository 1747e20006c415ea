#include "plane/graphlist.h"

#include "plane/geometry.h"

#include <algorithm>

namespace zuvela {

bool GraphList::drawsSameAs(const GraphList &other) const
{
    if (graphCount != other.graphCount)
        return false;
    const int n = std::clamp(graphCount, 0, graphCapacity) + 1;
    return std::equal(coef.begin() + 1, coef.begin() + n, other.coef.begin() + 1)
           && std::equal(xmin.begin() + 1, xmin.begin() + n, other.xmin.begin() + 1)
           && std::equal(xmax.begin() + 1, xmax.begin() + n, other.xmax.begin() + 1)
           && std::equal(color.begin() + 1, color.begin() + n, other.color.begin() + 1);
}

void byouga(Surface &surface, const GraphList &graphs)
{
    for (int k = 1; k <= std::min(graphs.graphCount, graphCapacity); ++k) {
        surface.setPenColor(graphs.color[k]);
        surface.setPenWidth(2);
        drawGraphSpan(surface, graphs.coef[k], graphs.xmin[k], graphs.xmax[k]);
    }
}

} // namespace zuvela
