// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeps the screen reader's own commands from acting on the program.
//
// While a screen reader listens, Qt's accessibility bridge holds back every
// key, asks the reader whether it takes it, and delivers a copy of the key
// when the reader says no or has not answered within 100 ms. Orca's commands
// are keys pressed with its modifier held (Insert, or Caps Lock in its laptop
// layout); one that Orca answers late, as on a loaded machine, would still
// reach the program. The original key events pass through the application
// before the bridge takes them, spontaneous; the copies come later, in the
// same order, not spontaneous. So a copy of a key that was pressed with the
// modifier held is dropped.

#include <QEvent>

#include <chrono>
#include <deque>
#include <set>

namespace zuvela {

class ScreenReaderKeys
{
public:
    using Clock = std::chrono::steady_clock;

    /// Whether a key event of `type` for `key`, delivered at `now`, is the
    /// late copy of a screen reader's command, to be dropped. Every key event
    /// the application delivers is to be asked about once, in order.
    bool isCommandCopy(QEvent::Type type, int key, bool spontaneous, Clock::time_point now = Clock::now());

    /// Forgets the held modifiers, for when their releases go to another
    /// window.
    void forgetHeldModifiers() { m_modifiersHeld.clear(); }

private:
    struct Press
    {
        int key;
        bool command; // pressed with the screen reader's modifier held
        Clock::time_point at;
    };
    std::multiset<int> m_modifiersHeld;
    std::deque<Press> m_presses;      // originals whose copy may still come
    std::multiset<int> m_droppedKeys; // whose release is dropped too
};

} // namespace zuvela
