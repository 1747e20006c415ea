// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/screenreaderkeys.h"

#include <Qt>

namespace zuvela {

namespace {

// Orca's modifier keys: Insert (also the keypad's, with Num Lock off) on its
// desktop layout, Caps Lock on its laptop layout.
bool isModifier(int key)
{
    return key == Qt::Key_Insert || key == Qt::Key_CapsLock;
}

// A copy comes 100 ms after its original at the latest, and later only as
// late as the event loop runs: an original with no copy by then was taken
// by the reader, or delivered as it was, with no reader listening.
constexpr auto copyWithin = std::chrono::milliseconds(1500);

} // namespace

bool ScreenReaderKeys::isCommandCopy(QEvent::Type type, int key, bool spontaneous, Clock::time_point now)
{
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return false;
    while (!m_presses.empty() && now - m_presses.front().at > copyWithin)
        m_presses.pop_front();
    if (spontaneous) {
        if (isModifier(key)) {
            if (type == QEvent::KeyPress) {
                m_modifiersHeld.insert(key);
            } else if (auto held = m_modifiersHeld.find(key); held != m_modifiersHeld.end()) {
                m_modifiersHeld.erase(held);
            }
        } else if (type == QEvent::KeyPress) {
            m_presses.push_back({key, !m_modifiersHeld.empty(), now});
        }
        return false;
    }
    if (type == QEvent::KeyRelease) {
        const auto dropped = m_droppedKeys.find(key);
        if (dropped == m_droppedKeys.end())
            return false;
        m_droppedKeys.erase(dropped);
        return true;
    }
    // The copy of the oldest press of this key still waiting; older presses
    // of other keys were taken by the reader or have been delivered.
    while (!m_presses.empty()) {
        const Press press = m_presses.front();
        m_presses.pop_front();
        if (press.key == key) {
            if (press.command)
                m_droppedKeys.insert(key);
            return press.command;
        }
    }
    return false;
}

} // namespace zuvela
