// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/keyboardcursor.h"

#include "plane/geometry.h"

#include <QPainter>

#include <algorithm>

namespace zuvela {

namespace {

constexpr int armStart = 6; // clear of a marked point's ring, 3 pixels plus its pen
constexpr int armEnd = 21;
constexpr int unitStep = 20;

} // namespace

KeyboardCursor::KeyboardCursor(QRect area, QPoint start) : m_area(area)
{
    moveTo(start);
}

QRegion KeyboardCursor::moveTo(QPoint to)
{
    const QRect before = drawnRect();
    m_position = QPoint(std::clamp(to.x(), m_area.left(), m_area.right()),
                        std::clamp(to.y(), m_area.top(), m_area.bottom()));
    // Two boxes, not the box round both: the pointer may jump far.
    return QRegion(before).united(drawnRect());
}

// The keypad is the screen reader's (Orca's desktop layout reads and reviews
// with it); a keypad key that reaches the program late is not the plane's.
QPoint KeyboardCursor::arrowStep(int key, Qt::KeyboardModifiers modifiers)
{
    if (modifiers & Qt::KeypadModifier)
        return {};
    const int step = modifiers & Qt::ShiftModifier ? unitStep : 1;
    switch (key) {
    case Qt::Key_Left:
        return {-step, 0};
    case Qt::Key_Right:
        return {step, 0};
    case Qt::Key_Up:
        return {0, -step};
    case Qt::Key_Down:
        return {0, step};
    default:
        return {};
    }
}

bool KeyboardCursor::isClickKey(int key, Qt::KeyboardModifiers modifiers)
{
    return !(modifiers & Qt::KeypadModifier) && (key == Qt::Key_Space || key == Qt::Key_Return);
}

QRect KeyboardCursor::drawnRect() const
{
    const int reach = armEnd + 1; // the outline
    return QRect(m_position - QPoint(reach, reach), m_position + QPoint(reach, reach));
}

void KeyboardCursor::paint(QPainter &painter) const
{
    const int x = m_position.x(), y = m_position.y();
    // Each arm as a rectangle of whole pixels: the arm's pixels, and around them the outline.
    const QRect arms[] = {
        QRect(QPoint(x - armEnd, y), QPoint(x - armStart, y)),
        QRect(QPoint(x + armStart, y), QPoint(x + armEnd, y)),
        QRect(QPoint(x, y - armEnd), QPoint(x, y - armStart)),
        QRect(QPoint(x, y + armStart), QPoint(x, y + armEnd)),
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const QRect &arm : arms)
        painter.fillRect(arm.adjusted(-1, -1, 1, 1), Qt::white);
    for (const QRect &arm : arms)
        painter.fillRect(arm, Qt::black);
    painter.restore();
}

QRect plotAreaRect()
{
    return QRect(QPoint(plotLeft, plotTop), QPoint(plotRight, plotBottom));
}

void paintPlaneFocusFrame(QPainter &painter, const QColor &color)
{
    // Rows 18-19 lie below the cell of the "y" above the plot area; columns
    // 801-802 left of the "x" glyph beside it.
    const QRect inner = plotAreaRect().adjusted(-1, -1, 1, 1);
    const QRect outer = inner.adjusted(-1, -1, 1, 1);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRect(outer.topLeft(), QPoint(outer.right(), inner.top())), color);
    painter.fillRect(QRect(QPoint(outer.left(), inner.bottom()), outer.bottomRight()), color);
    painter.fillRect(QRect(outer.topLeft(), QPoint(inner.left(), outer.bottom())), color);
    painter.fillRect(QRect(QPoint(inner.right(), outer.top()), outer.bottomRight()), color);
    painter.restore();
}

} // namespace zuvela
