// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility/shownstate.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QEvent>
#include <QWidget>

namespace zuvela {

namespace {

/// An accessible object on the bus, as AT-SPI's events name it: the bus
/// name of its application and its object path.
struct ObjectReference
{
    QString service;
    QDBusObjectPath path;
};

QDBusArgument &operator<<(QDBusArgument &argument, const ObjectReference &reference)
{
    argument.beginStructure();
    argument << reference.service << reference.path;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, ObjectReference &reference)
{
    argument.beginStructure();
    argument >> reference.service >> reference.path;
    argument.endStructure();
    return argument;
}

} // namespace

} // namespace zuvela

Q_DECLARE_METATYPE(zuvela::ObjectReference)

namespace zuvela {

namespace {

// The connection to the accessibility bus that Qt's bridge opens under this
// name once a screen reader listens; the event must come from the same bus
// name as the object's other events.
const QString bridgeConnection = QStringLiteral("a11y");
const QString objectPathPrefix = QStringLiteral("/org/a11y/atspi/accessible/");

/// Sends AT-SPI's "object:state-changed:visible" for `widget`, in the form Qt's
/// bridge sends its "showing".
void sendVisible(QWidget *widget, bool visible)
{
    QDBusConnection bus(bridgeConnection);
    if (!bus.isConnected())
        return; // no screen reader listens
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    if (!accessible)
        return;
    static const QMetaType registered = qDBusRegisterMetaType<ObjectReference>();
    Q_UNUSED(registered);
    const QString path = objectPathPrefix + QString::number(QAccessible::uniqueId(accessible));
    QDBusMessage signal =
        QDBusMessage::createSignal(path, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("StateChanged"));
    const ObjectReference self{bus.baseService(), QDBusObjectPath(path)};
    const ObjectReference root{bus.baseService(), QDBusObjectPath(objectPathPrefix + QStringLiteral("root"))};
    signal << QStringLiteral("visible") << int(visible) << 0 << QVariant::fromValue(QDBusVariant(QVariant::fromValue(self)))
           << QVariant::fromValue(root);
    bus.send(signal);
}

class VisibilityReporter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
            sendVisible(static_cast<QWidget *>(watched), event->type() == QEvent::Show);
        return false;
    }
};

} // namespace

void reportVisibility(QWidget *widget)
{
    widget->installEventFilter(new VisibilityReporter(widget));
}

} // namespace zuvela
