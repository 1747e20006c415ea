#include "accessibility/planearea.h"

#include "accessibility/beepsign.h"

#include <QAccessibleWidget>
#include <QCoreApplication>

namespace zuvela {

namespace {

// The plane is a graphic; it is focused while its keyboard owner, the
// window, holds the keyboard focus.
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

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        const QWidget *owner = plane()->keyboardOwner();
        s.focusable = owner->focusPolicy() != Qt::NoFocus;
        s.focused = owner->hasFocus();
        return s;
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
    return nullptr;
}

} // namespace

PlaneArea::PlaneArea(QWidget *keyboardOwner, std::function<QString()> describe)
    : QWidget(keyboardOwner), m_keyboardOwner(keyboardOwner), m_describe(std::move(describe))
{
    setObjectName(QStringLiteral("plane"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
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
