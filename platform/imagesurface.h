// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The drawing surface backed by an image of the window's client area. All
// drawing is aliased and writes opaque pixels, so redrawing a line in the
// background colour removes it pixel for pixel.
//
// The image has the screen's own resolution: `scale` device pixels to a client
// pixel (the window's device-pixel ratio, fractional allowed). Callers speak
// client pixels only; this class alone maps them to device pixels.

#include "plane/surface.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>

#include <cstdint>

#include <utility>
#include <vector>

namespace zuvela {

/// Pen, brush, font size and current point: what a routine leaves behind.
struct SurfaceState
{
    ColorValue penColor = 0;
    int penWidth = 1;
    ColorValue brushColor = backgroundColor;
    int fontPoints = 0;
    int currentX = 0;
    int currentY = 0;
};

/// The device pixel of client coordinate v at `scale`: round(v * scale), halves up.
std::int64_t toDevice(std::int64_t v, qreal scale);

/// An image for a surface of `clientSize` client pixels at `scale`: the mapped
/// size in device pixels, with that device-pixel ratio, filled with `fill`.
QImage deviceImage(QSize clientSize, qreal scale, QRgb fill, QImage::Format format = QImage::Format_RGB32);

class ImageSurface final : public Surface
{
public:
    /// A surface over `image`, which must be in an RGB32 or ARGB32 format;
    /// its device-pixel ratio is the surface's scale (deviceImage() makes one).
    /// `font` is the window's font; only its size changes.
    ImageSurface(QImage image, QFont font, QColor fontColor);

    qreal scale() const { return m_scale; }
    /// A surface at another scale holding this one's picture, enlarged or
    /// reduced pixel by pixel, with the same font and state.
    ImageSurface rescaled(qreal scale) const;
    /// The client rectangle covering a rectangle of device pixels.
    QRect clientRectAround(const QRect &device) const;

    void setPenColor(ColorValue color) override { m_state.penColor = color; }
    void setPenWidth(int width) override { m_state.penWidth = width; }
    void setBrushColor(ColorValue color) override { m_state.brushColor = color; }
    void setFontSize(int points) override { m_state.fontPoints = points; }
    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;
    void ellipse(int left, int top, int right, int bottom) override;
    void fillRect(int left, int top, int right, int bottom) override;
    void textOut(int x, int y, const QString &text) override;
    void graphSegment(const Graph &graph, int i, int y1, int y2) override;

    const QImage &image() const { return m_image; }
    const QFont &font() const { return m_font; }
    const QColor &fontColor() const { return m_fontColor; }
    const SurfaceState &state() const { return m_state; }
    void setState(const SurfaceState &state) { m_state = state; }

    /// Copies every opaque pixel of `overlay` (same size, premultiplied ARGB)
    /// within `bounds` onto the image.
    void stamp(const QImage &overlay, const QRect &bounds);

    /// While set, every pixel a line overwrites is recorded first, so that
    /// the lines drawn meanwhile can be taken off again with undo().
    struct PixelUndo
    {
        quint32 index; // into the image's pixels, row by row
        QRgb before;
    };
    void setJournal(std::vector<PixelUndo> *journal) { m_journal = journal; }
    /// Puts back the recorded pixels, latest first; `area` holds them all.
    void undo(const std::vector<PixelUndo> &journal, const QRect &area);

    /// The area changed since the last call, which clears it; for the screen.
    QRect takeDirtyRect() { return std::exchange(m_dirty, QRect()); }
    /// The same, kept apart for the repaint layer, which must know what was
    /// drawn over its pixels since it last put them on the surface.
    QRect takeChangedRect() { return std::exchange(m_changed, QRect()); }

private:
    std::int64_t device(std::int64_t v) const { return toDevice(v, m_scale); }
    /// The pen's width in device pixels.
    int devicePenWidth() const;
    struct PenDot
    {
        int width; // across the line's way
        int back;  // along the way, behind the dot's pixel; up or left across
        int ahead; // along the way, beyond the dot's pixel
    };
    PenDot penDot() const;
    /// Fills device columns [x0, x1) of rows [y0, y1), within the image;
    /// returns the pixels filled.
    QRect fillDevice(QRgb *pixels, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                     QRgb color);
    void plot(QRgb *pixels, std::int64_t x, std::int64_t y, QRgb color, const PenDot &dot, bool alongX);
    void touch(const QRect &area);
    QFont fontForText() const;
    int baselineInCell(const QFont &font, int cellHeight);

    QImage m_image;
    qreal m_scale = 1;
    QFont m_font;
    QColor m_fontColor;
    SurfaceState m_state;
    QRect m_dirty;
    QRect m_changed;
    std::vector<PixelUndo> *m_journal = nullptr;
    QFont m_baselineFont; // the font and cell height m_baseline was found for
    int m_baselineCellHeight = -1;
    int m_baseline = 0;
};

/// An RGB colour of the image from a colour value.
QRgb toQRgb(ColorValue color);
/// The colour value of a colour, its alpha dropped.
ColorValue toColorValue(const QColor &color);

} // namespace zuvela
