// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility/beepsign.h"

#include "plane/geometry.h"

#include <QPaintEvent>
#include <QPainter>

namespace zuvela {

namespace {

constexpr int frameWidth = 4;
constexpr int crossArm = 7;

} // namespace

BeepSign::BeepSign(QWidget *window) : QWidget(window)
{
    setObjectName(QStringLiteral("beepSign"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(window->rect());
    hide();
    m_timer.setSingleShot(true);
    m_timer.setInterval(shownMilliseconds);
    connect(&m_timer, &QTimer::timeout, this, &QWidget::hide);
}

QRect BeepSign::frameRect()
{
    constexpr int gap = 3;
    const int d = gap + frameWidth;
    return QRect(QPoint(plotLeft - d, plotTop - d), QPoint(plotRight + d, plotBottom + d));
}

void BeepSign::signal(std::optional<QPoint> at, const QString &reason)
{
    m_at = at;
    setAccessibleName(reason);
    setGeometry(parentWidget()->rect());
    raise();
    show();
    update();
    m_timer.start();
}

void BeepSign::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor color = QColor::fromRgb(signColor);
    const QRect outer = frameRect();
    const QRect inner = outer.adjusted(frameWidth, frameWidth, -frameWidth, -frameWidth);
    painter.fillRect(QRect(outer.topLeft(), QPoint(outer.right(), inner.top() - 1)), color);
    painter.fillRect(QRect(QPoint(outer.left(), inner.bottom() + 1), outer.bottomRight()), color);
    painter.fillRect(QRect(QPoint(outer.left(), inner.top()), QPoint(inner.left() - 1, inner.bottom())),
                     color);
    painter.fillRect(QRect(QPoint(inner.right() + 1, inner.top()), QPoint(outer.right(), inner.bottom())),
                     color);
    if (m_at) {
        painter.setPen(QPen(color, 3, Qt::SolidLine, Qt::FlatCap));
        const QPoint arm(crossArm, crossArm), otherArm(crossArm, -crossArm);
        painter.drawLine(*m_at - arm, *m_at + arm);
        painter.drawLine(*m_at - otherArm, *m_at + otherArm);
    }
}

} // namespace zuvela
