// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/solvability.h"

#include "numbers/apperror.h"
#include "plane/geometry.h"
#include "plane/pointcheck.h"

#include <QPoint>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace zuvela {

namespace {

constexpr int tolerance = 3;  // rows either side of the graph that the point check accepts
constexpr int separation = 8; // a new point lies more than this from a counted one
constexpr int band = 2 * tolerance + 1;
constexpr int columns = plotRight - plotLeft;

// The graph's row at a column of the plot area, if the interval holds the
// column and some accepted pixel of it lies in the plot area.
std::optional<int> graphRowIn(int column, const Graph &graph, double xmin, double xmax)
{
    if (!columnInInterval(column, xmin, xmax))
        return std::nullopt;
    std::optional<std::int64_t> row;
    try {
        row = rowAt(graph, column);
    } catch (const AppError &) {
        return std::nullopt; // beyond any window
    }
    if (!row || *row + tolerance < plotTop || *row - tolerance >= plotBottom)
        return std::nullopt;
    return int(*row);
}

// A chain of points, each new to the ones before it: its length and, where
// the chains are checked point by point, its points of the last 9 columns.
struct Chain
{
    int length = 0; // 0: no pixel here
    std::vector<QPoint> recent;
    QPoint point;                    // its last point
    const Chain *previous = nullptr; // the chain it was built on, for its points
};

bool newToRecent(QPoint p, const Chain &chain)
{
    return std::all_of(chain.recent.begin(), chain.recent.end(), [&](QPoint q) {
        return q.x() < p.x() - separation || isNewPoint(p.x(), p.y(), q.x(), q.y());
    });
}

} // namespace

int countablePoints(double a, double xmin, double xmax, int wanted)
{
    return countablePoints(Graph{GraphKind::Proportion, a}, xmin, xmax, wanted);
}

int countablePoints(const Graph &graph, double xmin, double xmax, int wanted)
{
    return int(countablePointsOf(graph, xmin, xmax, wanted).size());
}

// The accepted pixels of a line lie in a band of 7 rows round a row that
// never rises and falls again. So in a set taken column by column, a point
// that is new to the one taken before it is new to all of them: two that are
// close in columns must be apart in rows, always the same way. The most
// points that can count are then found column by column: best[p] is the
// longest such chain ending in pixel p, built on the best chain that ended at
// least 9 columns earlier or on a pixel of the 8 columns before that is 9
// rows off. Each branch of y = a/x keeps to one way as well, but beside x = 0
// the row jumps from one edge of the plot to the other, so there a chain's
// new point is checked against each of its points of the 8 columns before.
std::vector<QPoint> countablePointsOf(const Graph &graph, double xmin, double xmax, int wanted)
{
    if (wanted <= 0)
        return {};
    const bool checkEachPoint = graph.kind == GraphKind::Inverse;
    std::vector<std::optional<int>> rows(columns);
    std::vector<std::array<Chain, band>> chain(columns); // chain[c][k] ends at row rows[c] - 3 + k of column c
    std::vector<int> bestUpTo(columns, 0);               // longest chain ending at or before a column
    std::vector<const Chain *> bestChainUpTo(columns, nullptr);
    int best = 0;
    const Chain *bestChain = nullptr;
    // The points of a chain, from its first.
    const auto pointsOf = [](const Chain *chain) {
        std::vector<QPoint> points;
        for (; chain; chain = chain->previous)
            points.push_back(chain->point);
        std::reverse(points.begin(), points.end());
        return points;
    };
    for (int c = 0; c < columns; ++c) {
        rows[c] = graphRowIn(plotLeft + c, graph, xmin, xmax);
        if (!rows[c]) {
            bestUpTo[c] = best;
            bestChainUpTo[c] = bestChain;
            continue;
        }
        for (int k = 0; k < band; ++k) {
            const int y = *rows[c] - tolerance + k;
            if (y < plotTop || y >= plotBottom)
                continue;
            const QPoint p(plotLeft + c, y);
            int before = c > separation ? bestUpTo[c - separation - 1] : 0;
            const Chain *base = c > separation ? bestChainUpTo[c - separation - 1] : nullptr;
            const Chain *built = nullptr; // the chain of the last 8 columns it extends, if any
            for (int d = std::max(0, c - separation); d < c; ++d) {
                if (!rows[d])
                    continue;
                for (int j = 0; j < band; ++j) {
                    const Chain &candidate = chain[d][j];
                    if (candidate.length > before &&
                        isNewPoint(p.x(), p.y(), plotLeft + d, *rows[d] - tolerance + j) &&
                        (!checkEachPoint || newToRecent(p, candidate))) {
                        before = candidate.length;
                        built = &candidate;
                    }
                }
            }
            Chain &here = chain[c][k];
            here.length = before + 1;
            here.point = p;
            here.previous = built ? built : base;
            if (checkEachPoint) {
                if (built)
                    std::copy_if(built->recent.begin(), built->recent.end(), std::back_inserter(here.recent),
                                 [&](QPoint q) { return q.x() >= p.x() - separation; });
                here.recent.push_back(p);
            }
            if (here.length > best) {
                best = here.length;
                bestChain = &here;
            }
            if (best >= wanted)
                return pointsOf(bestChain);
        }
        bestUpTo[c] = best;
        bestChainUpTo[c] = bestChain;
    }
    return pointsOf(bestChain);
}

} // namespace zuvela
