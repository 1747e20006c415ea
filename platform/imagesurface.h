#pragma once
// The drawing surface backed by an image of the window's client area. All
// drawing is aliased and writes opaque pixels, so redrawing a line in the
// background colour removes it pixel for pixel.

#include "plane/surface.h"

#include <QFont>
#include <QImage>
#include <QRect>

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

class ImageSurface final : public Surface
{
public:
    /// A surface over `image`, which must be in an RGB32 or ARGB32 format.
    /// `font` is the window's font; only its size changes.
    ImageSurface(QImage image, QFont font, QColor fontColor);

    void setPenColor(ColorValue color) override { m_state.penColor = color; }
    void setPenWidth(int width) override { m_state.penWidth = width; }
    void setBrushColor(ColorValue color) override { m_state.brushColor = color; }
    void setFontSize(int points) override { m_state.fontPoints = points; }
    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;
    void ellipse(int left, int top, int right, int bottom) override;
    void fillRect(int left, int top, int right, int bottom) override;
    void textOut(int x, int y, const QString &text) override;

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
        qsizetype index; // into the image's pixels, row by row
        QRgb before;
    };
    void setJournal(std::vector<PixelUndo> *journal) { m_journal = journal; }
    /// Puts back the recorded pixels, latest first.
    void undo(const std::vector<PixelUndo> &journal);

    /// Counts changes to the image, so that a caller can tell whether anything
    /// was drawn since it last looked.
    quint64 generation() const { return m_generation; }

    /// The area changed since the last call, which clears it.
    QRect takeDirtyRect();

private:
    void plot(std::int64_t x, std::int64_t y, QRgb color);
    void touch(const QRect &area);
    QFont fontForText() const;

    QImage m_image;
    QFont m_font;
    QColor m_fontColor;
    SurfaceState m_state;
    quint64 m_generation = 0;
    QRect m_dirty;
    std::vector<PixelUndo> *m_journal = nullptr;
};

/// An RGB colour of the image from a colour value.
QRgb toQRgb(ColorValue color);

} // namespace zuvela
