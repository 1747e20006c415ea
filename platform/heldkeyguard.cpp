// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/heldkeyguard.h"

#include <QKeyEvent>

namespace zuvela {

bool HeldKeyGuard::drops(QEvent::Type type, const QKeyEvent &key)
{
    if (type == QEvent::KeyPress) {
        const bool repeat = key.isAutoRepeat() || m_presses.pairedWithRelease(key);
        m_presses.isNewPress(key);
        if (!m_spent.contains(key.key()))
            return false;
        // The release of the press that opened the dialog went to the window
        // the dialog blocks, and is lost with it: a spent key counts as held
        // until a press that is no repeat.
        if (!repeat)
            m_spent.remove(key.key());
        return repeat;
    }
    if (type == QEvent::KeyRelease) {
        m_presses.released(key);
        // Also the last release: the dialog never saw the key go down.
        return m_spent.contains(key.key());
    }
    return false;
}

void HeldKeyGuard::dialogOpened()
{
    for (int key : m_presses.heldKeys())
        m_spent.insert(key);
}

} // namespace zuvela
