// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/solvability.h"

#include "numbers/apperror.h"
#include "plane/geometry.h"
#include "plane/pointcheck.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace zuvela {

namespace {

constexpr int tolerance = 3;  // rows either side of the line that the point check accepts
constexpr int separation = 8; // a new point lies more than this from a counted one

// The line's row at a column of the plot area, if the interval holds the
// column and some accepted pixel of it lies in the plot area.
std::optional<int> lineRowIn(int column, double a, double xmin, double xmax)
{
    if (!columnInInterval(column, xmin, xmax))
        return std::nullopt;
    std::int64_t row = 0;
    try {
        row = rowAt(a, column);
    } catch (const AppError &) {
        return std::nullopt; // beyond any window
    }
    if (row + tolerance < plotTop || row - tolerance >= plotBottom)
        return std::nullopt;
    return int(row);
}

} // namespace

// The accepted pixels lie in a band of 7 rows round a line whose row never
// rises and falls again. So in a set taken column by column, a point that is
// new to the one taken before it is new to all of them: two that are close
// in columns must be apart in rows, always the same way. The most points
// that can count are then found column by column: best[p] is the longest
// such chain ending in pixel p, built on the best chain that ended at least
// 9 columns earlier or on a pixel of the 8 columns before that is 9 rows off.
int countablePoints(double a, double xmin, double xmax, int wanted)
{
    constexpr int columns = plotRight - plotLeft;
    constexpr int band = 2 * tolerance + 1;
    std::vector<std::optional<int>> rows(columns);
    // chain[c][k]: the longest chain ending at row rows[c] - 3 + k of column c (0: no pixel)
    std::vector<std::array<int, band>> chain(columns);
    std::vector<int> bestUpTo(columns, 0); // longest chain ending at or before a column
    int best = 0;
    for (int c = 0; c < columns; ++c) {
        rows[c] = lineRowIn(plotLeft + c, a, xmin, xmax);
        chain[c].fill(0);
        if (rows[c]) {
            for (int k = 0; k < band; ++k) {
                const int y = *rows[c] - tolerance + k;
                if (y < plotTop || y >= plotBottom)
                    continue;
                int before = c > separation ? bestUpTo[c - separation - 1] : 0;
                for (int d = std::max(0, c - separation); d < c; ++d) {
                    if (!rows[d])
                        continue;
                    for (int j = 0; j < band; ++j)
                        if (chain[d][j] > 0 &&
                            isNewPoint(plotLeft + c, y, plotLeft + d, *rows[d] - tolerance + j))
                            before = std::max(before, chain[d][j]);
                }
                chain[c][k] = before + 1;
                best = std::max(best, chain[c][k]);
                if (best >= wanted)
                    return wanted;
            }
        }
        bestUpTo[c] = best;
    }
    return best;
}

} // namespace zuvela
