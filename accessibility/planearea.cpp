// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility/planearea.h"

#include "accessibility/beepsign.h"
#include "accessibility/spokennote.h"

#include <QAccessibleWidget>
#include <QCoreApplication>

namespace zuvela {

namespace {

// The plane is a graphic.
class PlaneAccessible : public QAccessibleWidget
{
public:
    explicit PlaneAccessible(PlaneArea *plane) : QAccessibleWidget(plane, QAccessible::Graphic) {}

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            return QCoreApplication::translate("zuvela::PlaneArea", "座標平面");
        case QAccessible::Description:
            return plane()->description();
        default:
            return QAccessibleWidget::text(t);
        }
    }

private:
    PlaneArea *plane() const { return static_cast<PlaneArea *>(widget()); }
};

QAccessibleInterface *accessibleFactory(const QString &className, QObject *object)
{
    // A plain widget that is a window, the main window, is presented as one
    // (read with its title), not as an anonymous client area.
    if (className == QLatin1String("QWidget") && object->isWidgetType() &&
        static_cast<QWidget *>(object)->isWindow())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    if (auto *plane = qobject_cast<PlaneArea *>(object))
        return new PlaneAccessible(plane);
    if (auto *sign = qobject_cast<BeepSign *>(object))
        return new QAccessibleWidget(sign, QAccessible::AlertMessage);
    if (auto *note = qobject_cast<SpokenNote *>(object))
        return new QAccessibleWidget(note, QAccessible::Notification);
    // The practice panel groups its controls; as a plain frame it would be
    // read as a window of its own.
    if (className == QLatin1String("QFrame") && object->objectName() == QLatin1String("Panel1"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Grouping);
    return nullptr;
}

} // namespace

PlaneArea::PlaneArea(QWidget *keyboardOwner, std::function<QString()> describe)
    : QWidget(keyboardOwner), m_describe(std::move(describe))
{
    setObjectName(QStringLiteral("plane"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(keyboardOwner->focusPolicy());
    keyboardOwner->setFocusProxy(this);
}

void PlaneArea::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    emit focusChanged();
}

void PlaneArea::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    emit focusChanged();
}

void installAccessibleFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(accessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace zuvela
