// SPDX-License-Identifier: GPL-3.0-or-later
// Times what accessibility adds to every event: after each handler, pointer
// movements included, the window looks whether the plane's description
// changed, to announce it. Prints the median time of building one
// description next to that of one whole pointer movement over the window
// (which builds none, as a movement changes nothing it tells). Run by hand:
//   QT_QPA_PLATFORM=offscreen build/bench_description

#include "plane/planedescription.h"
#include "platform/application.h"
#include "zuvela1.h"

#include "mediantime.h"

#include <QLineEdit>
#include <QMouseEvent>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

using namespace zuvela;
using zuvela::bench::medianMicroseconds;

namespace {

// n graphs with constants and ends that need all fifteen digits.
GraphList graphs(int n)
{
    GraphList list;
    for (int k = 1; k <= n; ++k) {
        list.coef[k] = 1.0 / (k + 2) - 0.5;
        list.xmin[k] = -13 + k / 7.0;
        list.xmax[k] = 13 - k / 9.0;
        list.color[k] = rgb(k * 37, k * 11, k * 5);
    }
    list.graphCount = n;
    return list;
}

} // namespace

int main(int argc, char **argv)
{
    Application app(argc, argv);
    std::printf("description of the plane, median of 2000 (microseconds):\n");
    for (int n : {0, 1, 10, 100}) {
        const GraphList list = graphs(n);
        volatile qsizetype sink = 0;
        const double us = medianMicroseconds(2000, [&] { sink = describePlane(list, {}, '.').size(); });
        std::printf("  %3d graphs: %8.1f\n", n, us);
    }

    TForm1 form;
    form.Edit1->setText(QStringLiteral("0.3"));
    for (int k = 0; k < 100; ++k)
        form.Button1Click();
    form.show();
    int x = 300;
    const double move = medianMicroseconds(500, [&] {
        x = x == 700 ? 300 : x + 1;
        QMouseEvent event(QEvent::MouseMove, QPointF(x, 200), form.mapToGlobal(QPointF(x, 200)), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&form, &event);
    });
    std::printf("one pointer movement with 100 graphs stored, median of 500: %8.1f\n", move);
    return 0;
}
