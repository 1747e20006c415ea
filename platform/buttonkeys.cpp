#include "platform/buttonkeys.h"

#include <QKeyEvent>
#include <QPushButton>

namespace zuvela {

namespace {

class ReturnPressesButton : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        if (!key->isAutoRepeat())
            static_cast<QPushButton *>(watched)->click();
        return true;
    }
};

} // namespace

void pressButtonsOnReturn(QWidget *window)
{
    auto *filter = new ReturnPressesButton(window);
    for (QPushButton *button : window->findChildren<QPushButton *>()) {
        if (button->window() == window) // not the buttons of the window's dialogs
            button->installEventFilter(filter);
    }
}

} // namespace zuvela
