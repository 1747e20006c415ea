// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The keyboard's stand-in for the pointer on the plane: a client pixel that
// the arrow keys move and that Space or Return clicks. It is drawn over the
// shown picture only, never onto the window's surface.

#include <QPoint>
#include <QRect>
#include <QRegion>
#include <Qt>

class QColor;
class QPainter;

namespace zuvela {

class KeyboardCursor
{
public:
    /// `area` is the client area in pixels; the cursor starts at `start`.
    KeyboardCursor(QRect area, QPoint start);

    QPoint position() const { return m_position; }

    /// Moves to `to`, held inside the client area. Returns the pixels to
    /// repaint: where the cursor was drawn and where it is drawn now.
    QRegion moveTo(QPoint to);

    /// The step an arrow key makes: 1 pixel, 20 (one unit) with Shift; a null
    /// point for any other key and for the keypad's arrows.
    static QPoint arrowStep(int key, Qt::KeyboardModifiers modifiers);
    /// Whether a key clicks at the cursor: Space or Return, not keypad Enter.
    static bool isClickKey(int key, Qt::KeyboardModifiers modifiers);

    /// The pixels the drawn cursor covers.
    QRect drawnRect() const;

    /// A crosshair on the cursor's row and column: black arms with a white
    /// outline, so it shows on the grid, the axes and drawn lines, and a gap
    /// in the middle, so a point marked at the cursor stays visible.
    void paint(QPainter &painter) const;

private:
    QRect m_area;
    QPoint m_position;
};

/// The plot area's pixels, grid lines included.
QRect plotAreaRect();

/// The sign that the plane has the keyboard: a frame two pixels wide round the
/// plot area, just outside its border grid line, so it hides no mark, no
/// grid line and no axis text.
void paintPlaneFocusFrame(QPainter &painter, const QColor &color);

} // namespace zuvela
