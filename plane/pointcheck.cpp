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
    if (!columnInInterval(x, xmin, xmax))
        return false;
    return nearRow(rowAt(a, x), y);
}

bool isOnLineOutsideInterval(int x, int y, double a, double xmin, double xmax)
{
    if (columnInInterval(x, xmin, xmax))
        return false;
    try {
        return nearRow(rowAt(a, x), y);
    } catch (const AppError &) {
        return false;
    }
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
