// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/imagesurface.h"

#include "plane/geometry.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace zuvela {

QRgb toQRgb(ColorValue color)
{
    return qRgb(color & 0xff, (color >> 8) & 0xff, (color >> 16) & 0xff);
}

ColorValue toColorValue(const QColor &color)
{
    return rgb(color.red(), color.green(), color.blue());
}

std::int64_t toDevice(std::int64_t v, qreal scale)
{
    if (scale == 1)
        return v;
    return std::int64_t(std::floor(double(v) * scale + 0.5));
}

QImage deviceImage(QSize clientSize, qreal scale, QRgb fill, QImage::Format format)
{
    QImage image(int(toDevice(clientSize.width(), scale)), int(toDevice(clientSize.height(), scale)), format);
    image.setDevicePixelRatio(scale);
    image.fill(fill);
    return image;
}

ImageSurface::ImageSurface(QImage image, QFont font, QColor fontColor)
    : m_image(std::move(image)), m_scale(m_image.devicePixelRatio()), m_font(std::move(font)),
      m_fontColor(std::move(fontColor))
{
    m_font.setStyleStrategy(QFont::NoAntialias);
}

ImageSurface ImageSurface::rescaled(qreal scale) const
{
    const QSize clientSize = (QSizeF(m_image.size()) / m_scale).toSize();
    QImage image =
        m_image.scaled(int(toDevice(clientSize.width(), scale)), int(toDevice(clientSize.height(), scale)),
                       Qt::IgnoreAspectRatio, Qt::FastTransformation);
    image.setDevicePixelRatio(scale);
    ImageSurface surface(std::move(image), m_font, m_fontColor);
    surface.m_state = m_state;
    return surface;
}

QRect ImageSurface::clientRectAround(const QRect &device) const
{
    if (device.isEmpty() || m_scale == 1)
        return device;
    return QRect(QPoint(int(std::floor(device.left() / m_scale)), int(std::floor(device.top() / m_scale))),
                 QPoint(int(std::ceil((device.right() + 1) / m_scale)) - 1,
                        int(std::ceil((device.bottom() + 1) / m_scale)) - 1));
}

void ImageSurface::touch(const QRect &area)
{
    const QRect clipped = area & m_image.rect();
    if (clipped.isEmpty())
        return;
    m_dirty |= clipped;
    m_changed |= clipped;
}

// A pen w client pixels wide is round(w * scale) device pixels wide, the same
// everywhere, so every line drawn with one pen has one width.
int ImageSurface::devicePenWidth() const
{
    return std::max<int>(1, int(device(std::max(1, m_state.penWidth))));
}

// A pen dot of width w at client point p covers [p - w / 2, p - w / 2 + w)
// (whole pixels), so a line stepping from x0 to x1 covers [x0 - w / 2,
// x1 - 1 - w / 2 + w) along its way. On the device the line steps one device
// pixel at a time; a dot reaches the mapped w / 2 back and the mapped rest
// ahead along the line's way, so a line covers the mapped pixels of its client
// line and leaves its mapped end pixel alone; across the way the dot is the
// pen's device width. At scale 1 this is the square dot of the pen's width.
ImageSurface::PenDot ImageSurface::penDot() const
{
    const int w = std::max(1, m_state.penWidth);
    const auto mapped = [this](int clientPixels) { return int(std::ceil(clientPixels * m_scale - 0.5)); };
    return {devicePenWidth(), mapped(w / 2), mapped(w - 1 - w / 2)};
}

// One pen dot, at a device pixel of a line whose way is along x or along y.
void ImageSurface::plot(QRgb *pixels, std::int64_t x, std::int64_t y, QRgb color, const PenDot &dot,
                        bool alongX)
{
    const std::int64_t wayFrom = -dot.back, wayTo = dot.ahead + 1, acrossFrom = -dot.back,
                       acrossTo = dot.width - dot.back;
    fillDevice(pixels, x + (alongX ? wayFrom : acrossFrom), y + (alongX ? acrossFrom : wayFrom),
               x + (alongX ? wayTo : acrossTo), y + (alongX ? acrossTo : wayTo), color);
}

QRect ImageSurface::fillDevice(QRgb *pixels, std::int64_t x0, std::int64_t y0, std::int64_t x1,
                               std::int64_t y1, QRgb color)
{
    x0 = std::max<std::int64_t>(x0, 0);
    y0 = std::max<std::int64_t>(y0, 0);
    x1 = std::min<std::int64_t>(x1, m_image.width());
    y1 = std::min<std::int64_t>(y1, m_image.height());
    if (x1 <= x0 || y1 <= y0)
        return {};
    const std::int64_t stride = m_image.bytesPerLine() / std::int64_t(sizeof(QRgb));
    for (std::int64_t row = y0; row < y1; ++row) {
        for (std::int64_t column = x0; column < x1; ++column) {
            const auto index = quint32(row * stride + column);
            if (m_journal)
                m_journal->push_back({index, pixels[index]});
            pixels[index] = color;
        }
    }
    return QRect(QPoint(int(x0), int(y0)), QPoint(int(x1 - 1), int(y1 - 1)));
}

// On client pixels the segment is the client line. On a finer screen every
// device column of client column i takes its own row of the exact graph
// (deviceRowAt), and the pen, round(w s) device pixels wide, lies across the
// graph's way: down the device column where it rises by up to 1 a column
// (a line with a slope up to 1; a curve over a client column it crosses at
// most that steeply), along the device rows where it is steeper. So the
// graph has one width along its whole length. The pixels depend on the
// graph, i and the pen only, so the background colour takes them off again.
void ImageSurface::graphSegment(const Graph &graph, int i, int y1, int y2)
{
    if (m_scale == 1) {
        Surface::graphSegment(graph, i, y1, y2);
        return;
    }
    moveTo(i + 1, y2);
    const int width = devicePenWidth();
    const int back = width / 2;
    const QRgb color = toQRgb(m_state.penColor);
    auto *pixels = reinterpret_cast<QRgb *>(m_image.bits());
    const std::int64_t first = device(i);
    const std::int64_t last = device(std::int64_t(i) + 1);
    std::int64_t row = deviceRowAt(graph, first, m_scale);
    const bool shallow = graph.kind == GraphKind::Proportion
                             ? std::abs(graph.a) <= 1
                             : std::abs(deviceRowAt(graph, last, m_scale) - row) <= last - first;
    QRect drawn;
    for (std::int64_t d = first; d < last; ++d) {
        const std::int64_t next = deviceRowAt(graph, d + 1, m_scale);
        if (shallow) {
            drawn |= fillDevice(pixels, d, row - back, d + 1, row - back + width, color);
        } else {
            // The rows from this column's row toward the next one's, that one excluded.
            const std::int64_t top = next > row ? row : next + 1;
            const std::int64_t bottom = next > row ? next : row + 1;
            drawn |= fillDevice(pixels, d - back, top, d - back + width, bottom, color);
        }
        row = next;
    }
    touch(drawn);
}

void ImageSurface::undo(const std::vector<PixelUndo> &journal, const QRect &area)
{
    auto *pixels = reinterpret_cast<QRgb *>(m_image.bits());
    for (auto entry = journal.rbegin(); entry != journal.rend(); ++entry)
        pixels[entry->index] = entry->before;
    touch(area);
}

void ImageSurface::moveTo(int x, int y)
{
    m_state.currentX = x;
    m_state.currentY = y;
}

// Bresenham's line between the device pixels of the current point and the
// given one, the end pixel excluded: the major axis steps one device pixel at
// a time and the minor coordinate is rounded half up; every step puts a dot
// of the pen. The same client line always covers the same device pixels, so
// drawing it again in the background colour removes it.
// Only the steps whose dot can reach the image are visited, so a segment that
// runs far outside the window costs nothing extra.
void ImageSurface::lineTo(int x, int y)
{
    const std::int64_t fromX = device(m_state.currentX), fromY = device(m_state.currentY);
    const std::int64_t toX = device(x), toY = device(y);
    moveTo(x, y);
    const std::int64_t dx = toX - fromX, dy = toY - fromY;
    const std::int64_t adx = std::abs(dx), ady = std::abs(dy);
    const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
    const bool xMajor = adx >= ady;
    const std::int64_t steps = xMajor ? adx : ady;
    if (steps == 0)
        return;

    const PenDot dot = penDot();
    const std::int64_t margin = std::max(dot.width, dot.back + 1 + dot.ahead);
    const std::int64_t majorFrom = xMajor ? fromX : fromY;
    const int majorSign = xMajor ? sx : sy;
    const std::int64_t majorLimit = xMajor ? m_image.width() : m_image.height();
    std::int64_t kFirst = 0, kLast = steps - 1;
    // Keep the steps k whose major coordinate lies within [-margin, limit + margin].
    const std::int64_t lo = -margin - majorFrom, hi = majorLimit + margin - majorFrom;
    if (majorSign > 0) {
        kFirst = std::max(kFirst, lo);
        kLast = std::min(kLast, hi);
    } else {
        kFirst = std::max(kFirst, -hi);
        kLast = std::min(kLast, -lo);
    }
    if (kLast < kFirst)
        return;

    const QRgb color = toQRgb(m_state.penColor);
    const std::int64_t minorSpan = xMajor ? ady : adx;
    const auto pointAt = [&](std::int64_t k) {
        // In 128 bits: across the whole integer range the product needs 65.
        const auto minor = std::int64_t((2 * __int128(k) * minorSpan + steps) / (2 * __int128(steps)));
        return xMajor ? std::pair(fromX + sx * k, fromY + sy * minor)
                      : std::pair(fromX + sx * minor, fromY + sy * k);
    };
    auto *pixels = reinterpret_cast<QRgb *>(m_image.bits());
    const auto [x0, y0] = pointAt(kFirst);
    const auto [x1, y1] = pointAt(kLast);
    if (minorSpan == 0) {
        // A level or upright line: its dots, one step apart, make one box.
        const std::int64_t majorLow = std::min(xMajor ? x0 : y0, xMajor ? x1 : y1) - dot.back;
        const std::int64_t majorHigh = std::max(xMajor ? x0 : y0, xMajor ? x1 : y1) + dot.ahead + 1;
        const std::int64_t across = (xMajor ? y0 : x0) - dot.back;
        if (xMajor)
            fillDevice(pixels, majorLow, across, majorHigh, across + dot.width, color);
        else
            fillDevice(pixels, across, majorLow, across + dot.width, majorHigh, color);
    } else {
        for (std::int64_t k = kFirst; k <= kLast; ++k) {
            const auto [px, py] = pointAt(k);
            plot(pixels, px, py, color, dot, xMajor);
        }
    }
    // The dots from the first to the last step visited, with the pen's reach.
    const auto clampX = [&](std::int64_t x) { return int(std::clamp<std::int64_t>(x, -1, m_image.width())); };
    const auto clampY = [&](std::int64_t y) {
        return int(std::clamp<std::int64_t>(y, -1, m_image.height()));
    };
    touch(QRect(QPoint(clampX(std::min(x0, x1) - margin), clampY(std::min(y0, y1) - margin)),
                QPoint(clampX(std::max(x0, x1) + margin), clampY(std::max(y0, y1) + margin))));
}

// The outline is the ellipse through the edges of the box; a device
// pixel whose centre lies within half the pen's width of it takes the pen
// colour, a pixel inside that band takes the brush.
void ImageSurface::ellipse(int left, int top, int right, int bottom)
{
    // Centred on the mapped centre (a mark's on the corner of the mapped click
    // pixel), with the mapped width and height.
    const auto centre = [this](int from, int to) {
        return (std::int64_t(from) + to) % 2 == 0 ? double(device((std::int64_t(from) + to) / 2))
                                                  : (device(from) + device(to)) / 2.0;
    };
    const double cx = centre(left, right), cy = centre(top, bottom);
    const double rx = double(device(std::abs(std::int64_t(right) - left))) / 2.0;
    const double ry = double(device(std::abs(std::int64_t(bottom) - top))) / 2.0;
    if (rx <= 0 || ry <= 0)
        return;
    const double half = devicePenWidth() / 2.0;
    const double radius = std::min(rx, ry);
    const QRgb pen = toQRgb(m_state.penColor), brush = toQRgb(m_state.brushColor);
    // Limited to just around the image, so far-off boxes stay within int.
    const auto limited = [](double v) { return int(std::clamp(v, -2.0, double(1 << 30))); };
    const QRect box = QRect(QPoint(limited(std::floor(cx - rx - half)), limited(std::floor(cy - ry - half))),
                            QPoint(limited(std::ceil(cx + rx + half)), limited(std::ceil(cy + ry + half)))) &
                      m_image.rect();
    for (int y = box.top(); y <= box.bottom(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(m_image.scanLine(y));
        for (int x = box.left(); x <= box.right(); ++x) {
            const double nx = (x + 0.5 - cx) / rx, ny = (y + 0.5 - cy) / ry;
            const double fromOutline = (std::sqrt(nx * nx + ny * ny) - 1.0) * radius;
            if (std::abs(fromOutline) <= half)
                line[x] = pen;
            else if (fromOutline < 0)
                line[x] = brush;
        }
    }
    touch(box);
}

// The mapped box: device pixels from the mapped left and top up to, not
// including, the mapped right and bottom.
void ImageSurface::fillRect(int left, int top, int right, int bottom)
{
    const auto clamped = [](std::int64_t v) { return int(std::clamp<std::int64_t>(v, -1, 1 << 30)); };
    const QRect box = QRect(QPoint(clamped(device(left)), clamped(device(top))),
                            QPoint(clamped(device(right)) - 1, clamped(device(bottom)) - 1)) &
                      m_image.rect();
    if (box.isEmpty())
        return;
    const QRgb brush = toQRgb(m_state.brushColor);
    for (int y = box.top(); y <= box.bottom(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(m_image.scanLine(y));
        std::fill(line + box.left(), line + box.right() + 1, brush);
    }
    touch(box);
}

QFont ImageSurface::fontForText() const
{
    QFont font = m_font;
    if (m_state.fontPoints > 0) // points at 96 dots per inch, rounded to whole pixels
        font.setPixelSize(int(std::lround(m_state.fontPoints * 96.0 / 72.0)));
    return font;
}

// The baseline's distance from the top of a text cell `cellHeight` pixels
// high. The layout's cell is as high as its font's characters, while the
// substitute fonts' lines are taller; so the glyphs are placed by their ink:
// the top of the figures on the cell's top and the descenders above its bottom.
int ImageSurface::baselineInCell(const QFont &font, int cellHeight)
{
    if (font != m_baselineFont || cellHeight != m_baselineCellHeight) {
        const QRect ink = QFontMetrics(font).tightBoundingRect(QStringLiteral("0123456789-Oxy"));
        m_baselineFont = font;
        m_baselineCellHeight = cellHeight;
        m_baseline = -ink.top() + std::max(0, (cellHeight - ink.height()) / 2);
    }
    return m_baseline;
}

// The cell is as high as the font's characters and as wide as the text's
// advance, in client pixels; on the image it is the mapped box, and the glyphs
// are drawn inside it with the font at the device size.
void ImageSurface::textOut(int x, int y, const QString &text)
{
    const QFont font = fontForText();
    const int width = QFontMetrics(font).horizontalAdvance(text), height = font.pixelSize();
    const QRect cell(QPoint(int(device(x)), int(device(y))),
                     QPoint(int(device(x + width)) - 1, int(device(y + height)) - 1));
    QFont deviceFont = font;
    deviceFont.setPixelSize(int(device(height)));
    // On a finer screen the glyphs are smoothed as the controls' are; the
    // cell is filled first, so a text drawn again gives the same pixels.
    const bool smooth = m_scale != 1;
    if (smooth)
        deviceFont.setStyleStrategy(QFont::PreferAntialias);
    const int baseline = baselineInCell(deviceFont, cell.height());
    // The painter works in device pixels: on an image of device-pixel ratio 1
    // that shares this image's pixels.
    QImage pixels(m_image.bits(), m_image.width(), m_image.height(), m_image.bytesPerLine(),
                  m_image.format());
    QPainter painter(&pixels);
    painter.setRenderHint(QPainter::TextAntialiasing, smooth);
    painter.fillRect(cell, QColor(toQRgb(m_state.brushColor)));
    painter.setClipRect(cell);
    painter.setFont(deviceFont);
    painter.setPen(m_fontColor);
    painter.drawText(QPoint(cell.left(), cell.top() + baseline), text);
    painter.end();
    touch(cell);
}

void ImageSurface::stamp(const QImage &overlay, const QRect &bounds)
{
    const QRect area = bounds & m_image.rect() & overlay.rect();
    if (area.isEmpty())
        return;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto *from = reinterpret_cast<const quint32 *>(overlay.constScanLine(y)) + area.left();
        auto *to = reinterpret_cast<quint32 *>(m_image.scanLine(y)) + area.left();
        for (int i = 0, n = area.width(); i < n; ++i) {
            // Opaque overlay pixels have the top bit of alpha set: all-ones mask.
            const quint32 mask = quint32(std::int32_t(from[i]) >> 31);
            to[i] = (from[i] & mask) | (to[i] & ~mask);
        }
    }
    touch(area);
}

} // namespace zuvela
