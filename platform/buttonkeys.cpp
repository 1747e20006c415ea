// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/buttonkeys.h"

#include "platform/keypresses.h"

#include <QKeyEvent>
#include <QPushButton>

namespace zuvela {

namespace {

bool isPressKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

// The button's own Space handling clicks on every release, and X11 sends a
// release with each unmarked repeat; so the filter takes all three keys over
// and clicks on the press that starts a key press.
class KeysPressButton : public QObject
{
public:
    KeysPressButton(QObject *parent, KeyPresses *presses) : QObject(parent), m_presses(presses) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (!isPressKey(key->key()))
            return false;
        if (event->type() == QEvent::KeyRelease)
            m_presses->released(*key);
        else if (m_presses->isNewPress(*key))
            static_cast<QPushButton *>(watched)->click();
        return true;
    }

private:
    KeyPresses *m_presses;
};

} // namespace

void pressButtonsOnKeys(QWidget *window, KeyPresses *presses)
{
    auto *filter = new KeysPressButton(window, presses);
    for (QPushButton *button : window->findChildren<QPushButton *>()) {
        if (button->window() == window) // not the buttons of the window's dialogs
            button->installEventFilter(filter);
    }
}

} // namespace zuvela
