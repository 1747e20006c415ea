// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility/itemfocus.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QPointer>

namespace zuvela {

namespace {

class ItemFocus : public QObject
{
public:
    ItemFocus(QWidget *dialog, QAbstractItemView *view) : QObject(dialog), m_view(view) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(this, &ItemFocus::focusItem, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void focusItem()
    {
        if (!m_view)
            return;
        m_view->setFocus(Qt::OtherFocusReason);
        const QModelIndex current = m_view->currentIndex();
        if (!current.isValid())
            return;
        m_view->setCurrentIndex(QModelIndex());
        m_view->setCurrentIndex(current);
    }

    QPointer<QAbstractItemView> m_view;
};

} // namespace

void focusCurrentItemOnActivation(QWidget *dialog, QAbstractItemView *view)
{
    dialog->installEventFilter(new ItemFocus(dialog, view));
}

} // namespace zuvela
