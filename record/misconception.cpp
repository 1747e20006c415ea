// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/misconception.h"

#include "numbers/apperror.h"
#include "plane/geometry.h"
#include "plane/pointcheck.h"

#include <QCoreApplication>

#include <cmath>
#include <limits>

namespace zuvela {

namespace {

// Whether pixel (x, y) lies within 3 rows of y = a x at its column, as the
// point check judges it. A row beyond the 64-bit range, or a column beyond
// an int, passes no pixel.
bool nearLine(std::int64_t x, std::int64_t y, double a)
{
    if (x < std::numeric_limits<std::int32_t>::min() || x > std::numeric_limits<std::int32_t>::max())
        return false;
    try {
        const std::int64_t row = rowAt(a, std::int32_t(x));
        return row > y - 4 && row < y + 4;
    } catch (const AppError &) {
        return false;
    }
}

// The same for either kind of graph; the curve passes no pixel of column 540.
bool nearGraph(std::int64_t x, std::int64_t y, const Graph &graph)
{
    if (graph.kind == GraphKind::Proportion)
        return nearLine(x, y, graph.a);
    if (x == originColumn || x < std::numeric_limits<std::int32_t>::min() ||
        x > std::numeric_limits<std::int32_t>::max())
        return false;
    try {
        const std::int64_t row = inverseRowAt(graph.a, std::int32_t(x));
        return row > y - 4 && row < y + 4;
    } catch (const AppError &) {
        return false;
    }
}

std::vector<Misconception> curveMisconceptionsOf(QPoint pixel, double a, double xmin, double xmax)
{
    const std::int64_t x = pixel.x(), y = pixel.y();
    const Graph curve{GraphKind::Inverse, a};
    if (x == originColumn)
        return {};
    if (nearGraph(x, y, curve)) {
        if (isOnGraph(pixel.x(), pixel.y(), curve, xmin, xmax))
            return {};
        return {Misconception::OutsideInterval};
    }
    std::vector<Misconception> kinds;
    if (nearGraph(x, y, Graph{GraphKind::Inverse, -a}))
        kinds.push_back(Misconception::Sign);
    constexpr int unit = pixelsPerUnit;
    if (nearGraph(x - unit, y, curve) || nearGraph(x + unit, y, curve) || nearGraph(x, y - unit, curve) ||
        nearGraph(x, y + unit, curve))
        kinds.push_back(Misconception::OffByOne);
    if (nearLine(x, y, a))
        kinds.push_back(Misconception::ProportionConfused);
    if (kinds.size() > 1)
        return {};
    return kinds;
}

} // namespace

std::vector<Misconception> misconceptionsOf(QPoint pixel, const Graph &graph, double xmin, double xmax)
{
    if (graph.kind == GraphKind::Inverse)
        return std::isfinite(graph.a) && graph.a != 0 ? curveMisconceptionsOf(pixel, graph.a, xmin, xmax)
                                                      : std::vector<Misconception>();
    return misconceptionsOf(pixel, graph.a, xmin, xmax);
}

std::vector<Misconception> misconceptionsOf(QPoint pixel, double a, double xmin, double xmax)
{
    if (!std::isfinite(a) || a == 0)
        return {};
    const std::int64_t x = pixel.x(), y = pixel.y();
    if (nearLine(x, y, a)) {
        if (isOnGraph(pixel.x(), pixel.y(), a, xmin, xmax))
            return {};
        return {Misconception::OutsideInterval};
    }
    std::vector<Misconception> kinds;
    if (nearLine(x, y, -a))
        kinds.push_back(Misconception::Sign);
    // The swapped plane point (Y, X) in pixels: column 540 + 20 Y, row 300 - 20 X.
    const std::int64_t swappedColumn = originColumn + (originRow - y);
    const std::int64_t swappedRow = originRow - (x - originColumn);
    if (nearLine(x, y, 1 / a) || nearLine(swappedColumn, swappedRow, a))
        kinds.push_back(Misconception::Reciprocal);
    constexpr int unit = pixelsPerUnit;
    if (nearLine(x - unit, y, a) || nearLine(x + unit, y, a) || nearLine(x, y - unit, a) ||
        nearLine(x, y + unit, a))
        kinds.push_back(Misconception::OffByOne);
    if (kinds.size() > 1)
        return {};
    return kinds;
}

std::optional<Misconception> misconceptionOfReading(ReadMistake mistake)
{
    switch (mistake) {
    case ReadMistake::Reciprocal:
        return Misconception::Reciprocal;
    case ReadMistake::Sign:
        return Misconception::Sign;
    case ReadMistake::LineForCurve: // the curve read by the rule of y = a x
        return Misconception::ProportionConfused;
    default:
        return std::nullopt;
    }
}

std::optional<Misconception> misconceptionOfReading(const QString &mistakeKey)
{
    for (ReadMistake mistake : {ReadMistake::Reciprocal, ReadMistake::Sign, ReadMistake::LineForCurve})
        if (readMistakeKey(mistake) == mistakeKey)
            return misconceptionOfReading(mistake);
    return std::nullopt;
}

QString misconceptionName(Misconception kind)
{
    switch (kind) {
    case Misconception::Sign:
        return QCoreApplication::translate("zuvela::Misconception", "符号の取り違え");
    case Misconception::Reciprocal:
        return QCoreApplication::translate("zuvela::Misconception", "逆数との取り違え");
    case Misconception::OutsideInterval:
        return QCoreApplication::translate("zuvela::Misconception", "変域の外");
    case Misconception::OffByOne:
        return QCoreApplication::translate("zuvela::Misconception", "1 目もりのずれ");
    case Misconception::ProportionConfused:
        return QCoreApplication::translate("zuvela::Misconception", "比例との取り違え");
    }
    return {};
}

QString misconceptionKey(Misconception kind)
{
    switch (kind) {
    case Misconception::Sign:
        return QStringLiteral("sign");
    case Misconception::Reciprocal:
        return QStringLiteral("reciprocal");
    case Misconception::OutsideInterval:
        return QStringLiteral("outside-interval");
    case Misconception::OffByOne:
        return QStringLiteral("off-by-one");
    case Misconception::ProportionConfused:
        return QStringLiteral("proportion-confused");
    }
    return {};
}

} // namespace zuvela
