// SPDX-License-Identifier: GPL-3.0-or-later
#include "plane/pointcheck.h"

#include "numbers/apperror.h"
#include "plane/geometry.h"

#include <algorithm>
#include <cstdlib>

namespace zuvela {

namespace {

// |y - lineRow| < 4, written so that no subtraction can overflow.
bool nearRow(std::int64_t lineRow, int y)
{
    return lineRow > std::int64_t(y) - 4 && lineRow < std::int64_t(y) + 4;
}

} // namespace

bool isOnGraph(int x, int y, double a, double xmin, double xmax)
{
    return isOnGraph(x, y, Graph{GraphKind::Proportion, a}, xmin, xmax);
}

bool isOnLineOutsideInterval(int x, int y, double a, double xmin, double xmax)
{
    return isOnGraphOutsideInterval(x, y, Graph{GraphKind::Proportion, a}, xmin, xmax);
}

bool isOnGraph(int x, int y, const Graph &graph, double xmin, double xmax)
{
    if (!columnInInterval(x, xmin, xmax))
        return false;
    const std::optional<std::int64_t> row = rowAt(graph, x);
    return row && nearRow(*row, y);
}

bool isOnGraphOutsideInterval(int x, int y, const Graph &graph, double xmin, double xmax)
{
    if (columnInInterval(x, xmin, xmax))
        return false;
    try {
        const std::optional<std::int64_t> row = rowAt(graph, x);
        return row && nearRow(*row, y);
    } catch (const AppError &) {
        return false;
    }
}

PointVerdict checkPoint(QPoint click, const Graph &graph, double xmin, double xmax, QPoint last,
                        const std::vector<QPoint> &counted)
{
    const int x = click.x(), y = click.y();
    if (graph.kind == GraphKind::Inverse && x == originColumn)
        return PointVerdict::AtAsymptote;
    if (!isOnGraph(x, y, graph, xmin, xmax))
        return isOnGraphOutsideInterval(x, y, graph, xmin, xmax) ? PointVerdict::OutsideInterval
                                                                 : PointVerdict::OffTheGraph;
    return isNewPoint(x, y, last.x(), last.y()) && isNewPoint(x, y, counted) ? PointVerdict::Counted
                                                                             : PointVerdict::TooNear;
}

bool isNewPoint(int x, int y, int lastX, int lastY)
{
    return std::llabs(std::int64_t(x) - lastX) > 8 || std::llabs(std::int64_t(y) - lastY) > 8;
}

bool isNewPoint(int x, int y, const std::vector<QPoint> &counted)
{
    return std::all_of(counted.begin(), counted.end(),
                       [&](QPoint p) { return isNewPoint(x, y, p.x(), p.y()); });
}

MarkBox markBox(int x, int y)
{
    constexpr int halfSize = 3;
    return {std::int64_t(x) - halfSize, std::int64_t(y) - halfSize, std::int64_t(x) + halfSize,
            std::int64_t(y) + halfSize};
}

bool MarkBox::reaches(int width, int height, int penWidth) const
{
    return right + penWidth >= 0 && left - penWidth < width && bottom + penWidth >= 0 &&
           top - penWidth < height;
}

} // namespace zuvela
