// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/readability.h"

namespace zuvela {

namespace {

constexpr int leftmostX = -13, rightmostX = 13, lowestY = -13, highestY = 14;

// y of the graph at whole x, when it is whole: a x = p x / q, a / x = p / (q x).
std::optional<long long> wholeY(GraphKind kind, const ExactNumber &a, int x)
{
    const unsigned __int128 ax = unsigned(x < 0 ? -x : x);
    unsigned __int128 top = a.numerator, bottom = a.denominator;
    if (kind == GraphKind::Proportion)
        top *= ax;
    else
        bottom *= ax;
    if (top % bottom != 0)
        return std::nullopt;
    const unsigned __int128 y = top / bottom;
    if (y > static_cast<unsigned __int128>(highestY) + 13)
        return std::nullopt; // far beyond the plane
    const bool negative = a.negative != (x < 0);
    return negative ? -(long long)(y) : (long long)(y);
}

} // namespace

std::optional<QPoint> latticePointOf(GraphKind kind, const ExactNumber &a, double xmin, double xmax)
{
    for (int distance = 1; distance <= rightmostX; ++distance) {
        for (int x : {distance, -distance}) {
            if (x < leftmostX || x > rightmostX || x < xmin || x > xmax)
                continue;
            const std::optional<long long> y = wholeY(kind, a, x);
            if (y && *y >= lowestY && *y <= highestY)
                return QPoint(x, int(*y));
        }
    }
    return std::nullopt;
}

} // namespace zuvela
