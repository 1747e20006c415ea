// SPDX-License-Identifier: GPL-3.0-or-later
// The geometry and the point check, for the line y = a x and the curve
// y = a/x. Rows and columns keep the graphs' symmetries; the curve has no row
// at x = 0 and raises nothing there; a drawing has exactly the segments the
// pure row and column rules give, never one joining the curve's branches,
// and writes only inside the image, within the plot's columns; an accepted
// click lies within three rows of the drawn graph; the one point check's
// verdict is the one the separate tests give; nothing overflows.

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

// The row of y = a/x at 300 + 2^63, the one end of the 64-bit range whose
// mirror image lies beyond it.
constexpr std::int64_t edgeRow = INT64_MIN + originRow;

/// The curve's row at column x, asked both ways, which agree: the column of
/// x = 0 has none and raises nothing; any other has a row or fails with the
/// invalid-operation error, the one way a row can fail.
std::optional<std::int64_t> tryCurveRow(double a, int x)
{
    const QString invalid = AppError::invalidOperation().text();
    std::optional<std::int64_t> viaGraph;
    QString graphError;
    try {
        viaGraph = rowAt(Graph{GraphKind::Inverse, a}, x);
    } catch (const AppError &error) {
        graphError = error.text();
        require(!graphError.isEmpty(), "a failure has a text");
    }
    if (x == originColumn) {
        require(!viaGraph && graphError.isEmpty(), "the curve has no row at x = 0 and raises nothing there",
                graphError);
        return std::nullopt;
    }
    require(viaGraph || graphError == invalid, "rowAt(Graph) fails only as invalid", graphError);
    std::optional<std::int64_t> direct;
    QString directError;
    try {
        direct = inverseRowAt(a, x);
    } catch (const AppError &error) {
        directError = error.text();
    }
    require(direct || directError == invalid, "inverseRowAt fails only as invalid", directError);
    require(direct == viaGraph, "rowAt(Graph) is inverseRowAt off x = 0", QString::number(x));
    return direct;
}

/// y = a/x at x: 400 a / (i - 540) in doubles, to compare with a row.
double curveYInDoubles(double a, int x)
{
    return 400.0 * a / double(std::int64_t(x) - originColumn);
}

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

/// Whether two rows mirror each other in the x axis (600 - row), where an
/// edge row's mirror lies beyond 64 bits.
bool mirrored(const std::optional<std::int64_t> &row, const std::optional<std::int64_t> &other)
{
    if (row.has_value() != other.has_value())
        return (row && *row == edgeRow) || (other && *other == edgeRow);
    return !row || std::llabs(*row) >= farRow || std::llabs(*other) >= farRow || *other == 600 - *row;
}

void checkCurveRows(double a, int x)
{
    const auto row = tryCurveRow(a, x);
    require(mirrored(row, tryCurveRow(-a, x)), "y = -a/x is y = a/x mirrored in the x axis");
    if (std::int64_t(x) > INT_MIN + 1080 && x < INT_MAX)
        require(mirrored(row, tryCurveRow(a, 1080 - x)), "the curve is symmetric through the origin");
    if (!row)
        return;
    // Each branch keeps to its quadrants: above the x axis where a and x
    // have one sign.
    const std::int64_t side = x > originColumn ? 1 : -1;
    if (std::llabs(*row) < farRow)
        require(a == 0 || (a > 0) == (side > 0) ? *row <= originRow : *row >= originRow,
                "a branch keeps to its quadrants", QString::number(x));
    // The row is y = 400 a / (i - 540) rounded: checked in doubles where they
    // hold the value well within half a row.
    const double y = curveYInDoubles(a, x);
    if (std::abs(y) < 1e6)
        require(std::abs(double(originRow - *row) - y) <= 0.5 + 1e-6, "the curve's row is its y rounded",
                QString::number(x));
    // Further from x = 0 on the same branch the curve is nearer the x axis.
    const int farther = int(x + side);
    if (farther != INT_MIN && (side < 0 ? x > INT_MIN : x < INT_MAX)) {
        const auto next = tryCurveRow(a, farther);
        require(next.has_value(), "a row stays within 64 bits farther from x = 0", QString::number(x));
        if (std::llabs(*row) < farRow)
            require(std::llabs(*next - originRow) <= std::llabs(*row - originRow),
                    "the curve nears the x axis farther from x = 0", QString::number(x));
    }
}

/// The row of either graph at column x, as the checks above ask for it.
std::optional<std::int64_t> tryGraphRow(const Graph &graph, int x)
{
    return graph.kind == GraphKind::Inverse ? tryCurveRow(graph.a, x) : tryRow(graph.a, x);
}

/// Whether a click is on the graph, through the line's own overload for a line.
bool onGraph(int x, int y, const Graph &graph, double xmin, double xmax)
{
    return graph.kind == GraphKind::Inverse ? isOnGraph(x, y, graph, xmin, xmax)
                                            : isOnGraph(x, y, graph.a, xmin, xmax);
}

void checkClick(const Graph &graph, double xmin, double xmax, int x, int y,
                const std::optional<ColumnRange> &range)
{
    const auto row = tryGraphRow(graph, x);
    const bool inside = columnInInterval(x, xmin, xmax);
    if (inside && range)
        require(range->first <= x && x <= range->last,
                "a column within the interval lies in its column range");
    const Outcome accepted = outcomeOf([&] { return double(onGraph(x, y, graph, xmin, xmax)); });
    if (!accepted.value) {
        require(inside && !row && accepted.error == AppError::invalidOperation().text(),
                "a click fails only where the graph's row is beyond 64 bits", accepted.error);
        require(graph.kind == GraphKind::Proportion || x != originColumn, "a click at x = 0 never fails");
        return;
    }
    // The curve's column of x = 0 has no row, so no click there is near it.
    const __int128 distance = row ? __int128(y) - *row : 0;
    const bool near = row && distance >= -3 && distance <= 3;
    require((*accepted.value != 0) == (inside && near), "a click is accepted within 3 rows of the graph");
}

/// The point check in one agrees with the separate tests: at x = 0 of the
/// curve it beeps for the asymptote, elsewhere a click is accepted exactly
/// when it is on the graph, counted exactly when it is apart from the last
/// accepted click and every counted point, and a miss is beyond the
/// interval exactly when it is on the graph's way there.
void checkVerdict(const Graph &graph, double xmin, double xmax, QPoint click, QPoint last,
                  const std::vector<QPoint> &counted)
{
    const QString invalid = AppError::invalidOperation().text();
    const int x = click.x(), y = click.y();
    std::optional<PointVerdict> verdict;
    try {
        verdict = checkPoint(click, graph, xmin, xmax, last, counted);
    } catch (const AppError &error) {
        require(error.text() == invalid, "checkPoint fails only as invalid", error.text());
    }
    const Outcome on = outcomeOf([&] { return double(isOnGraph(x, y, graph, xmin, xmax)); });
    require(verdict.has_value() == on.value.has_value(), "checkPoint fails exactly where isOnGraph does");
    if (!verdict)
        return;
    const bool atZero = graph.kind == GraphKind::Inverse && x == originColumn;
    require((*verdict == PointVerdict::AtAsymptote) == atZero,
            "only the curve's column of x = 0 is the asymptote");
    require(isAccepted(*verdict) == (!atZero && *on.value != 0),
            "a click is accepted exactly when on the graph and not at x = 0");
    if (isAccepted(*verdict)) {
        const bool apart = isNewPoint(x, y, last.x(), last.y()) && isNewPoint(x, y, counted);
        require((*verdict == PointVerdict::Counted) == apart, "an accepted click counts exactly when apart");
    } else if (!atZero) {
        require((*verdict == PointVerdict::OutsideInterval) ==
                    isOnGraphOutsideInterval(x, y, graph, xmin, xmax),
                "a miss is beyond the interval exactly when on the graph's way there");
    }
}

void checkSeparation(int x, int y, int lastX, int lastY)
{
    const __int128 dx = __int128(x) - lastX, dy = __int128(y) - lastY;
    const bool apart = dx > 8 || dx < -8 || dy > 8 || dy < -8;
    require(isNewPoint(x, y, lastX, lastY) == apart, "a point counts outside the 17 x 17 square");
    require(isNewPoint(lastX, lastY, x, y) == apart, "separation is symmetric");
}

/// The graph's rows at the columns a drawing can reach, found with few failed
/// calls: a line's row beyond 64 bits stays beyond for every column farther
/// out, the curve's for every column nearer x = 0.
class RowTable
{
public:
    RowTable(const Graph &graph) : m_a(graph.a)
    {
        const bool curve = graph.kind == GraphKind::Inverse;
        for (int side : {-1, 1}) {
            const int nearest = curve ? originColumn + side : originColumn;
            const int farthest = side < 0 ? plotLeft : plotRight + 1;
            const int from = curve ? farthest : nearest, to = curve ? nearest : farthest;
            const int step = curve ? -side : side;
            bool beyond = false;
            for (int i = from; i != to + step; i += step) {
                if (!beyond)
                    m_rows[i - plotLeft] = tryGraphRow(graph, i);
                beyond = !m_rows[i - plotLeft];
            }
            require(beyond == !tryGraphRow(graph, to), "a row beyond 64 bits stays beyond on its way");
        }
    }
    const std::optional<std::int64_t> &operator[](int i) const { return m_rows[i - plotLeft]; }

    /// The row where a segment ends: the graph's row, limited far outside the window.
    std::int64_t limited(int i) const
    {
        constexpr std::int64_t limit = 10'000'000;
        if (const auto &row = (*this)[i]; row && std::llabs(*row - originRow) <= limit)
            return *row;
        // Beyond 64 bits or beyond the limit: the side is the sign of a (i - 540),
        // for the curve as for the line.
        const bool above = (m_a > 0) == (i > originColumn);
        return above ? originRow - limit : originRow + limit;
    }

private:
    double m_a;
    std::array<std::optional<std::int64_t>, plotRight - plotLeft + 2> m_rows{};
};

/// Draws the graph, through the line's own overload for a line; a drawing
/// never fails.
void draw(Surface &surface, const Graph &graph, double xmin, double xmax)
{
    try {
        if (graph.kind == GraphKind::Inverse)
            drawGraphSpan(surface, graph, xmin, xmax);
        else
            drawGraphSpan(surface, graph.a, xmin, xmax);
    } catch (const AppError &error) {
        require(false, "a drawing never fails", error.text());
    }
}

void checkDrawing(const Graph &graph, double xmin, double xmax, int clickX, int clickY)
{
    const bool curve = graph.kind == GraphKind::Inverse;
    RecordingSurface recording;
    draw(recording, graph, xmin, xmax);
    // An end beyond 64 bits reaches past every window on its side.
    const std::int64_t first = tryColumn(xmin).value_or(xmin < 0 ? INT64_MIN : INT64_MAX);
    const std::int64_t last = tryColumn(xmax).value_or(xmax < 0 ? INT64_MIN : INT64_MAX);
    std::array<const RecordingSurface::Segment *, plotRight + 1> atColumn{};
    for (const auto &s : recording.segments) {
        require(s.x1 > plotLeft && s.x1 < plotRight && s.x2 == s.x1 + 1,
                "a segment spans one column of the plot");
        require(!atColumn[s.x1], "one segment a column");
        if (curve && (s.x1 == originColumn || s.x2 == originColumn))
            require(false, "no segment of the curve starts or ends at x = 0", QString::number(s.x1));
        atColumn[s.x1] = &s;
    }
    const RowTable rows(graph);
    const auto joinsBranches = [&](int i) { return curve && (i == originColumn - 1 || i == originColumn); };
    for (int i = plotLeft + 1; i < plotRight; ++i) {
        const auto &row = rows[i];
        const bool expected =
            first <= i && i <= last && !joinsBranches(i) && row && *row > plotTop && *row < plotBottom;
        if (bool(atColumn[i]) != expected)
            require(false, "a segment starts where the graph's row lies inside the plot", QString::number(i));
        if (expected && !(atColumn[i]->y1 == *row && atColumn[i]->y2 == rows.limited(i + 1)))
            require(false, "a segment runs from the graph's row to the next column's", QString::number(i));
    }
    // An accepted click inside the plot lies within 3 rows of a drawn
    // segment's start; the curve's column next to x = 0 starts none, and
    // there the segment from the column before ends.
    const auto accepted = outcomeOf([&] { return double(onGraph(clickX, clickY, graph, xmin, xmax)); });
    if (accepted.value && *accepted.value != 0 && clickX > plotLeft && clickX < plotRight) {
        const auto &row = rows[clickX];
        if (row && *row > plotTop && *row < plotBottom) {
            if (!joinsBranches(clickX))
                require(atColumn[clickX] && std::abs(atColumn[clickX]->y1 - clickY) <= 3,
                        "an accepted click lies on the drawn graph");
            else if (const auto *before = atColumn[clickX - 1])
                require(std::abs(before->y2 - clickY) <= 3,
                        "an accepted click beside x = 0 lies on the drawn graph");
        }
    }
}

/// The same drawing on the window's image, as the graph list draws it: every
/// pixel it writes lies inside the image and within the plot's columns, and
/// every segment's start pixel takes the pen. With a one-pixel pen the curve
/// writes nothing in the column of x = 0.
void checkImage(const Graph &graph, double xmin, double xmax, int penWidth)
{
    static ImageSurface surface = [] {
        QImage image(850, 598, QImage::Format_RGB32);
        image.fill(toQRgb(backgroundColor));
        return ImageSurface(image, QFont(), Qt::black);
    }();
    static std::vector<ImageSurface::PixelUndo> journal;
    journal.clear();
    RecordingSurface recording;
    draw(recording, graph, xmin, xmax);
    surface.setPenWidth(penWidth);
    surface.setPenColor(rgb(0, 0, 255));
    surface.setJournal(&journal);
    draw(surface, graph, xmin, xmax);
    surface.setJournal(nullptr);

    const QImage &image = surface.image();
    const auto stride = quint32(image.bytesPerLine() / 4);
    const bool keepsOffZero = graph.kind == GraphKind::Inverse && penWidth == 1;
    for (const auto &entry : journal) {
        require(entry.index < stride * quint32(image.height()), "a drawing writes inside the image");
        const quint32 column = entry.index % stride;
        if (column < plotLeft || column > plotRight)
            require(false, "a graph stays within the plot's columns", QString::number(column));
        if (keepsOffZero && column == originColumn)
            require(false, "a one-pixel curve leaves the column of x = 0 blank");
    }
    for (const auto &s : recording.segments)
        require(image.pixel(s.x1, s.y1) == qRgb(0, 0, 255), "a segment's start pixel shows the graph");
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
    // Read after what the line's checks always took, so the seeds keep them.
    std::vector<QPoint> counted(std::size_t(data.ConsumeIntegralInRange(0, 3)));
    const auto near = [&](int v) {
        return pixelFrom(data, int(std::max<std::int64_t>(INT_MIN, std::int64_t(v) - 12)),
                         int(std::min<std::int64_t>(INT_MAX, std::int64_t(v) + 12)));
    };
    for (QPoint &point : counted)
        point = QPoint(near(x), near(y));
    const int curvePen = data.ConsumeIntegralInRange(1, 2);

    checkRowsAndColumns(a, xmin, x);
    checkCurveRows(a, x);
    std::optional<ColumnRange> range;
    if (tryColumn(xmin) && tryColumn(xmax))
        range = columnRange(xmin, xmax);
    if (range && xmin <= xmax)
        require(range->first <= range->last, "a column range is in order");
    checkSeparation(x, y, lastX, lastY);
    for (const Graph graph : {Graph{GraphKind::Proportion, a}, Graph{GraphKind::Inverse, a}}) {
        checkClick(graph, xmin, xmax, x, y, range);
        checkVerdict(graph, xmin, xmax, QPoint(x, y), QPoint(lastX, lastY), counted);
        checkDrawing(graph, xmin, xmax, x, y);
        checkImage(graph, xmin, xmax, graph.kind == GraphKind::Inverse ? curvePen : 2);
    }
    return 0;
}
