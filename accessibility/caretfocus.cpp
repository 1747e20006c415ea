// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility/caretfocus.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>

namespace zuvela {

namespace {

QPointer<QObject> lastFocused;

void sendOn(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::Focus)
        lastFocused = event->object();
    else if (isCaretBeforeFocus(event, lastFocused, QApplication::focusWidget()))
        return;
    // Sent on to the platform with this filter out of the way for the moment.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(sendOn);
}

} // namespace

bool isCaretBeforeFocus(QAccessibleEvent *event, const QObject *lastFocused, const QObject *focusWidget)
{
    const QObject *object = event->object();
    return event->type() == QAccessible::TextCaretMoved && qobject_cast<const QLineEdit *>(object) &&
           object == focusWidget && object != lastFocused;
}

void holdCaretUntilFocus()
{
    static const bool installed = [] {
        QAccessible::installUpdateHandler(sendOn);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace zuvela
