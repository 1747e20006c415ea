// SPDX-License-Identifier: GPL-3.0-or-later
#include "plane/graphlist.h"

#include "plane/geometry.h"

#include <algorithm>

namespace zuvela {

// Paints stored graphs, setting the pen before each span because drawGraphSpan draws with the
// caller's pen.
void drawStoredGraph(Surface &surface, const GraphList &graphs, int k)
{
    surface.setPenColor(graphs.color[k]);
    surface.setPenWidth(2);
    drawGraphSpan(surface, graphs.graph(k), graphs.xmin[k], graphs.xmax[k]);
}

void byouga(Surface &surface, const GraphList &graphs)
{
    // The cap keeps k inside the arrays even if graphCount exceeds 100.
    for (int k = 1; k <= std::min(graphs.graphCount, graphCapacity); ++k)
        drawStoredGraph(surface, graphs, k);
}

} // namespace zuvela
