// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/heldkeyguard.h"

#include <QKeyEvent>

namespace zuvela {

bool HeldKeyGuard::drops(QEvent::Type type, const QKeyEvent &key)
{
    if (type == QEvent::KeyPress) {
        const bool fresh = m_presses.isNewPress(key);
        if (!m_spent.contains(key.key()))
            return false;
        if (fresh)
            m_spent.remove(key.key());
        return !fresh;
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
