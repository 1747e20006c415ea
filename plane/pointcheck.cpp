#include "plane/pointcheck.h"

#include "plane/geometry.h"

#include <cstdlib>

namespace zuvela {

bool isOnGraph(int x, int y, double a, double xmin, double xmax)
{
    if (!columnInInterval(x, xmin, xmax))
        return false;
    const std::int64_t lineRow = rowAt(a, x);
    // |y - lineRow| < 4, written so that no subtraction can overflow.
    return lineRow > std::int64_t(y) - 4 && lineRow < std::int64_t(y) + 4;
}

bool isNewPoint(int x, int y, int lastX, int lastY)
{
    return std::llabs(std::int64_t(x) - lastX) > 8 || std::llabs(std::int64_t(y) - lastY) > 8;
}

} // namespace zuvela
