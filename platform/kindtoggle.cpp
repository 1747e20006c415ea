// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/kindtoggle.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>

namespace zuvela {

KindToggle::KindToggle(QWidget *parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(tr("反比例 y = a/x"));
    connect(this, &QAbstractButton::toggled, this, [this] {
        showKind();
        emit kindChanged(kind());
    });
    showKind();
}

void KindToggle::showKind()
{
    const bool inverse = isChecked();
    setText(inverse ? QStringLiteral("/x") : QStringLiteral("x"));
    setToolTip(inverse ? tr("クリックすると y = a x（比例）にもどります")
                       : tr("クリックすると y = a/x（反比例）になります"));
    adjustSize();
}

// As a label measures a plain caption it does not wrap.
QSize KindToggle::sizeHint() const
{
    constexpr int room = 2000;
    return fontMetrics().boundingRect(0, 0, room, room, Qt::AlignLeft, text()).size();
}

// The caption as a label on the window draws it: on the window's colour,
// left, centred in height, in the window's text colour (a button's own
// palette has a button's colours). A frame in the highlight colour shows
// only while the toggle has the focus, so at rest not a pixel differs from
// the label.
void KindToggle::paintEvent(QPaintEvent *)
{
    const QPalette &shown = parentWidget() ? parentWidget()->palette() : palette();
    QPainter painter(this);
    painter.fillRect(rect(), shown.brush(QPalette::Window));
    style()->drawItemText(&painter, rect(), Qt::AlignLeft | Qt::AlignVCenter, shown, isEnabled(), text(),
                          QPalette::WindowText);
    if (hasFocus()) {
        painter.setPen(QPen(shown.color(QPalette::Highlight), 1));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

// Return and Enter toggle as Space does: the fields beside it take Return
// for the draw button, and a student tries both.
void KindToggle::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (!event->isAutoRepeat())
            click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

} // namespace zuvela
