// SPDX-License-Identifier: GPL-3.0-or-later
// The geometry and the point check. Rows and columns keep the line's
// symmetries; a drawing has exactly the segments the pure row and column
// rules give and writes only inside the image, within the plot's columns; an
// accepted click lies within three rows of the drawn line; nothing overflows.

#include "fuzzcheck.h"
#include "plane/geometry.h"
#include "plane/pointcheck.h"
#include "platform/imagesurface.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QFont>

#include <array>
#include <climits>
#include <cstring>
#include <vector>

using namespace zuvela;
using namespace zuvela::fuzz;

namespace {

/// Keeps what a drawing asks for: each segment as its start and end point.
class RecordingSurface final : public Surface
{
public:
    struct Segment
    {
        int x1, y1, x2, y2;
    };
    std::vector<Segment> segments;

    void setPenColor(ColorValue) override {}
    void setPenWidth(int) override {}
    void setBrushColor(ColorValue) override {}
    void setFontSize(int) override {}
    void moveTo(int x, int y) override { m_x = x, m_y = y; }
    void lineTo(int x, int y) override
    {
        segments.push_back({m_x, m_y, x, y});
        moveTo(x, y);
    }
    void ellipse(int, int, int, int) override { require(false, "a graph is drawn with lines only"); }
    void fillRect(int, int, int, int) override { require(false, "a graph is drawn with lines only"); }
    void textOut(int, int, const QString &) override { require(false, "a graph is drawn with lines only"); }

private:
    int m_x = 0, m_y = 0;
};

double realFrom(FuzzedDataProvider &data)
{
    switch (data.ConsumeIntegralInRange(0, 2)) {
    case 0: { // any finite double, as the fields give them
        const auto bits = data.ConsumeIntegral<std::uint64_t>();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return std::isfinite(d) ? d : 0.0;
    }
    case 1: // steps of a fortieth: the halves between columns
        return data.ConsumeIntegral<std::int16_t>() / 40.0;
    default:
        return std::ldexp(double(data.ConsumeIntegral<std::int32_t>()), data.ConsumeIntegralInRange(-80, 80));
    }
}

int pixelFrom(FuzzedDataProvider &data, int low, int high)
{
    return data.ConsumeBool() ? data.ConsumeIntegral<int>() : data.ConsumeIntegralInRange(low, high);
}

std::optional<std::int64_t> tryRow(double a, int x)
{
    const Outcome o = outcomeOf([&] { return double(rowAt(a, x)); });
    require(o.value || o.error == AppError::invalidOperation().text(), "rowAt fails only as invalid",
            o.error);
    return o.value ? std::optional(rowAt(a, x)) : std::nullopt;
}

std::optional<std::int64_t> tryColumn(double x)
{
    const Outcome o = outcomeOf([&] { return double(columnOf(x)); });
    require(o.value || o.error == AppError::invalidOperation().text(), "columnOf fails only as invalid",
            o.error);
    return o.value ? std::optional(columnOf(x)) : std::nullopt;
}

constexpr std::int64_t farRow = std::int64_t(1) << 62;

void checkRowsAndColumns(double a, double xmin, int x)
{
    const auto row = tryRow(a, x);
    const auto mirrored = tryRow(-a, x);
    require(row.has_value() == mirrored.has_value(), "y = -a x has a row where y = a x has one");
    if (row && std::llabs(*row) < farRow)
        require(*mirrored == 600 - *row, "y = -a x is y = a x mirrored in the x axis");
    if (std::int64_t(x) > INT_MIN + 1080 && x < INT_MAX) {
        const auto opposite = tryRow(a, 1080 - x);
        require(row.has_value() == opposite.has_value(), "the line is symmetric through the origin");
        if (row && std::llabs(*row) < farRow)
            require(*opposite == 600 - *row, "the line is symmetric through the origin");
    }
    require(tryRow(a, originColumn) == std::optional<std::int64_t>(originRow), "the line passes the origin");

    const auto column = tryColumn(xmin);
    const auto negated = tryColumn(-xmin);
    require(column.has_value() == negated.has_value(), "-x has a column where x has one");
    if (column)
        require(*negated == 1080 - *column, "columns are symmetric about the origin column");
}

void checkClick(double a, double xmin, double xmax, int x, int y, const std::optional<ColumnRange> &range)
{
    const auto row = tryRow(a, x);
    const bool inside = columnInInterval(x, xmin, xmax);
    if (inside && range)
        require(range->first <= x && x <= range->last,
                "a column within the interval lies in its column range");
    const Outcome accepted = outcomeOf([&] { return double(isOnGraph(x, y, a, xmin, xmax)); });
    if (!accepted.value) {
        require(inside && !row && accepted.error == AppError::invalidOperation().text(),
                "a click fails only where the line's row is beyond 64 bits", accepted.error);
        return;
    }
    const __int128 distance = row ? __int128(y) - *row : 0;
    const bool near = row && distance >= -3 && distance <= 3;
    require((*accepted.value != 0) == (inside && near), "a click is accepted within 3 rows of the line");
}

void checkSeparation(int x, int y, int lastX, int lastY)
{
    const __int128 dx = __int128(x) - lastX, dy = __int128(y) - lastY;
    const bool apart = dx > 8 || dx < -8 || dy > 8 || dy < -8;
    require(isNewPoint(x, y, lastX, lastY) == apart, "a point counts outside the 17 x 17 square");
    require(isNewPoint(lastX, lastY, x, y) == apart, "separation is symmetric");
}

/// The line's rows at the columns a drawing can reach, found with few failed
/// calls: a row beyond 64 bits stays beyond for every column farther out.
class RowTable
{
public:
    RowTable(double a) : m_a(a)
    {
        for (int side : {-1, 1}) {
            bool beyond = false;
            for (int i = originColumn; i >= plotLeft && i <= plotRight + 1; i += side) {
                if (!beyond)
                    m_rows[i - plotLeft] = tryRow(a, i);
                beyond = !m_rows[i - plotLeft];
            }
            const int farthest = side < 0 ? plotLeft : plotRight + 1;
            require(beyond == !tryRow(a, farthest), "a row beyond 64 bits stays beyond farther out");
        }
    }
    const std::optional<std::int64_t> &operator[](int i) const { return m_rows[i - plotLeft]; }

    /// The row where a segment ends: the line's row, limited far outside the window.
    std::int64_t limited(int i) const
    {
        constexpr std::int64_t limit = 10'000'000;
        if (const auto &row = (*this)[i]; row && std::llabs(*row - originRow) <= limit)
            return *row;
        // Beyond 64 bits or beyond the limit: the side is the sign of a (i - 540).
        const bool above = (m_a > 0) == (i > originColumn);
        return above ? originRow - limit : originRow + limit;
    }

private:
    double m_a;
    std::array<std::optional<std::int64_t>, plotRight - plotLeft + 2> m_rows{};
};

void checkDrawing(double a, double xmin, double xmax, int clickX, int clickY)
{
    RecordingSurface recording;
    drawGraphSpan(recording, a, xmin, xmax);
    // An end beyond 64 bits reaches past every window on its side.
    const std::int64_t first = tryColumn(xmin).value_or(xmin < 0 ? INT64_MIN : INT64_MAX);
    const std::int64_t last = tryColumn(xmax).value_or(xmax < 0 ? INT64_MIN : INT64_MAX);
    std::array<const RecordingSurface::Segment *, plotRight + 1> atColumn{};
    for (const auto &s : recording.segments) {
        require(s.x1 > plotLeft && s.x1 < plotRight && s.x2 == s.x1 + 1,
                "a segment spans one column of the plot");
        require(!atColumn[s.x1], "one segment a column");
        atColumn[s.x1] = &s;
    }
    const RowTable rows(a);
    for (int i = plotLeft + 1; i < plotRight; ++i) {
        const auto &row = rows[i];
        const bool expected = first <= i && i <= last && row && *row > plotTop && *row < plotBottom;
        if (bool(atColumn[i]) != expected)
            require(false, "a segment starts where the line's row lies inside the plot", QString::number(i));
        if (expected && !(atColumn[i]->y1 == *row && atColumn[i]->y2 == rows.limited(i + 1)))
            require(false, "a segment runs from the line's row to the next column's", QString::number(i));
    }
    // An accepted click inside the plot lies within 3 rows of a drawn segment's start.
    const auto accepted = outcomeOf([&] { return double(isOnGraph(clickX, clickY, a, xmin, xmax)); });
    if (accepted.value && *accepted.value != 0 && clickX > plotLeft && clickX < plotRight) {
        const auto &row = rows[clickX];
        if (row && *row > plotTop && *row < plotBottom)
            require(atColumn[clickX] && std::abs(atColumn[clickX]->y1 - clickY) <= 3,
                    "an accepted click lies on the drawn line");
    }
}

/// The same drawing on the window's image, as the graph list draws it: every
/// pixel it writes lies inside the image and within the plot's columns, and
/// every segment's start pixel takes the pen.
void checkImage(double a, double xmin, double xmax)
{
    static ImageSurface surface = [] {
        QImage image(850, 598, QImage::Format_RGB32);
        image.fill(toQRgb(backgroundColor));
        return ImageSurface(image, QFont(), Qt::black);
    }();
    static std::vector<ImageSurface::PixelUndo> journal;
    journal.clear();
    RecordingSurface recording;
    drawGraphSpan(recording, a, xmin, xmax);
    surface.setPenWidth(2);
    surface.setPenColor(rgb(0, 0, 255));
    surface.setJournal(&journal);
    drawGraphSpan(surface, a, xmin, xmax);
    surface.setJournal(nullptr);

    const QImage &image = surface.image();
    const auto stride = quint32(image.bytesPerLine() / 4);
    for (const auto &entry : journal) {
        require(entry.index < stride * quint32(image.height()), "a drawing writes inside the image");
        const quint32 column = entry.index % stride;
        if (column < plotLeft || column > plotRight)
            require(false, "a graph stays within the plot's columns", QString::number(column));
    }
    for (const auto &s : recording.segments)
        require(image.pixel(s.x1, s.y1) == qRgb(0, 0, 255), "a segment's start pixel shows the line");
    surface.undo(journal, image.rect());
    surface.takeDirtyRect();
    surface.takeChangedRect();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    FuzzedDataProvider data(bytes, size);
    const double a = realFrom(data), xmin = realFrom(data), xmax = realFrom(data);
    const int x = pixelFrom(data, plotLeft - 10, plotRight + 10);
    const int y = pixelFrom(data, plotTop - 10, plotBottom + 10);
    const int lastX = pixelFrom(data, plotLeft - 10, plotRight + 10);
    const int lastY = pixelFrom(data, plotTop - 10, plotBottom + 10);

    checkRowsAndColumns(a, xmin, x);
    std::optional<ColumnRange> range;
    if (tryColumn(xmin) && tryColumn(xmax))
        range = columnRange(xmin, xmax);
    if (range && xmin <= xmax)
        require(range->first <= range->last, "a column range is in order");
    checkClick(a, xmin, xmax, x, y, range);
    checkSeparation(x, y, lastX, lastY);
    checkDrawing(a, xmin, xmax, x, y);
    checkImage(a, xmin, xmax);
    return 0;
}
