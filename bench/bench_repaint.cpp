// SPDX-License-Identifier: GPL-3.0-or-later
// Times the repaint of the plane, the program's hot path: every pointer
// movement repaints the grid and every stored graph. At each screen resolution
// the floor is copying one canvas of that resolution. Run by hand:
//   QT_QPA_PLATFORM=offscreen build/bench_repaint

#include "plane/geometry.h"
#include "plane/graphlist.h"
#include "plane/grid.h"
#include "platform/fonts.h"
#include "platform/imagesurface.h"
#include "platform/planelayer.h"

#include "mediantime.h"

#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

using namespace zuvela;
using zuvela::bench::medianMicroseconds;

namespace {

// Times repaints of one plane full of graphs in several states and sets each beside a plain memory
// copy of the canvas. Every measurement pairs an untimed step, which brings about the state
// wanted, with a timed one. The cases that go through the PlaneLayer share one surface, one layer
// and one graph list, so each starts from what the case before it left behind, and moving one
// changes what the next measures.
ImageSurface windowSurface(qreal scale)
{
    return ImageSurface(deviceImage({850, 598}, scale, toQRgb(backgroundColor)),
                        layoutFont(pGothic, 19, true), Qt::black);
}

// 100 graphs over -13..13 with slopes from -50 to 50, steep ones included.
GraphList hundredGraphs()
{
    GraphList graphs;
    graphs.graphCount = graphCapacity;
    for (int k = 1; k <= graphCapacity; ++k) {
        // Evenly spaced from k = 1 (-50) to the last graph (+50). With 100 graphs the step is
        // 100/99, and the two middle slopes are about -0.51 and 0.51, so no graph is level.
        graphs.coef[k] = -50.0 + 100.0 * (k - 1) / (graphCapacity - 1);
        graphs.xmin[k] = -13.0;
        graphs.xmax[k] = 13.0;
        graphs.color[k] = rgb(k * 2, 255 - k * 2, k * 37 % 256);
    }
    return graphs;
}

void benchmark(qreal scale)
{
    // Odd, so the median is a true middle value: index 150, with 150 times on either side.
    constexpr int runs = 301;
    GraphList graphs = hundredGraphs();

    QImage canvasSized = deviceImage({850, 598}, scale, qRgb(255, 255, 255));
    // Same size and format as the source, so the source's byte count fits the target too.
    QImage copyTarget(canvasSized.size(), canvasSized.format());
    const double floor = medianMicroseconds(
        runs, [] {},
        [&] {
            std::memcpy(copyTarget.bits(), canvasSized.constBits(), std::size_t(canvasSized.sizeInBytes()));
        });

    ImageSurface plainSurface = windowSurface(scale);
    // Paints without the layer, to show what the layer saves or costs.
    const double plain = medianMicroseconds(
        runs, [] {}, [&] { paintPlane(plainSurface, graphs, false); });

    ImageSurface surface = windowSurface(scale);
    PlaneLayer layer;
    bool taken = false;
    const double afterListChange = medianMicroseconds(
        runs,
        [&] {
            taken = !taken; // alternately take the last graph back and store it again
            graphs.graphCount = taken ? graphCapacity - 1 : graphCapacity;
        },
        [&] { layer.paint(surface, graphs, false); });

    // After 301 flips the last graph is still taken back, so the full count is restored here.
    graphs.graphCount = graphCapacity;
    // Inverting the colour bits makes the colour differ from the one painted the run before.
    const double afterFirstColourChange = medianMicroseconds(
        runs, [&] { graphs.color[1] ^= 0xffffff; }, [&] { layer.paint(surface, graphs, false); });

    layer.paint(surface, graphs, false);
    // The mark moves on 7 pixels each run and returns to 300 after passing 780.
    int markColumn = 300;
    const double afterOtherDrawing = medianMicroseconds(
        runs,
        [&] {
            surface.setPenColor(rgb(255, 0, 0));
            surface.setPenWidth(3);
            surface.ellipse(markColumn - 3, 297, markColumn + 3, 303);
            markColumn = markColumn >= 780 ? 300 : markColumn + 7;
        },
        [&] { layer.paint(surface, graphs, false); });
    const double afterClearing = medianMicroseconds(
        runs,
        [&] {
            surface.setBrushColor(backgroundColor);
            surface.fillRect(plotLeft, plotTop, plotRight, plotBottom);
        },
        [&] { layer.paint(surface, graphs, false); });
    // The untimed paint brings the surface up to date, so the timed one finds nothing to do.
    const double unchanged = medianMicroseconds(
        runs, [&] { layer.paint(surface, graphs, false); }, [&] { layer.paint(surface, graphs, false); });

    std::printf("\nscale %g: canvas %d x %d device pixels; repaint with %d graphs, median of %d runs\n",
                scale, canvasSized.width(), canvasSized.height(), graphCapacity, runs);
    std::printf("%-44s %9.1f us\n", "floor: copy one canvas-sized image", floor);
    const auto row = [floor](const char *what, double us) {
        std::printf("%-44s %9.1f us %8.1f x floor\n", what, us, us / floor);
    };
    row("plain repaint through the surface", plain);
    row("zahyou after the graph list changed", afterListChange);
    row("zahyou after the first graph's colour changed", afterFirstColourChange);
    row("zahyou after a marked point", afterOtherDrawing);
    row("zahyou after the plot area was cleared", afterClearing);
    row("zahyou right after another, nothing changed", unchanged);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    for (qreal scale : {1.0, 1.5, 2.0})
        benchmark(scale);
    return 0;
}
