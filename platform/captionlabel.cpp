// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/captionlabel.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace zuvela {

// As QLabel measures a plain text that it does not wrap: in 2000 pixels, the
// horizontal and vertical centring left out.
QSize CaptionLabel::sizeFor(const QString &text) const
{
    constexpr int room = 2000;
    const Qt::LayoutDirection direction = text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    const int flags =
        int(QStyle::visualAlignment(direction, alignment())) & ~(Qt::AlignVCenter | Qt::AlignHCenter);
    return fontMetrics().boundingRect(0, 0, room, room, flags, text).size().expandedTo(minimumSize());
}

ReadOutLabel::ReadOutLabel(QWidget *parent, const QRect &geometry, Backdrop backdrop)
    : CaptionLabel(parent), m_backdrop(std::move(backdrop)), m_placeSize(geometry.size())
{
    setGeometry(geometry);
    // Every pixel of the box is painted here, so nothing behind it is.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize ReadOutLabel::textSize() const
{
    if (text().isEmpty())
        return m_placeSize;
    if (text() != m_measuredText) {
        m_measuredText = text();
        m_textSize = sizeFor(m_measuredText);
    }
    return m_textSize;
}

// The box takes the text's height, so the text stands where it stands in a
// label sized to it.
QSize ReadOutLabel::sizeHint() const
{
    const QSize text = textSize();
    return QSize(std::max(width(), text.width()), text.height());
}

void ReadOutLabel::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(this);
        painter.save();
        painter.translate(-pos());
        m_backdrop(painter);
        painter.restore();
        painter.fillRect(QRect(QPoint(0, 0), textSize()), palette().brush(backgroundRole()));
    }
    QLabel::paintEvent(event);
}

} // namespace zuvela
