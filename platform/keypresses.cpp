// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/keypresses.h"

#include <QKeyEvent>

namespace zuvela {

namespace {

// Events made by the program or its tests carry no scan code and no reliable
// time, so they are never taken for the window system's repeat pairs.
bool fromWindowSystem(const QKeyEvent &event)
{
    return event.nativeScanCode() != 0;
}

} // namespace

bool KeyPresses::pairedWithRelease(const QKeyEvent &press) const
{
    const KeyState key = m_keys.value(press.key());
    // A screen reader's bridge delivers copies of the key events without
    // their time (0): those are told apart by the held state alone.
    return fromWindowSystem(press) && key.releasedFromServer && press.timestamp() != 0 &&
           key.releaseTime == press.timestamp();
}

bool KeyPresses::isNewPress(const QKeyEvent &press)
{
    const bool paired = pairedWithRelease(press);
    KeyState &key = m_keys[press.key()];
    if (press.isAutoRepeat()) // marked: its release is marked too, the hold goes on
        return false;
    const bool repeat = key.held || paired;
    key.held = true;
    return !repeat;
}

QList<int> KeyPresses::heldKeys() const
{
    QList<int> held;
    for (auto key = m_keys.cbegin(); key != m_keys.cend(); ++key)
        if (key->held)
            held << key.key();
    return held;
}

void KeyPresses::released(const QKeyEvent &release)
{
    KeyState &key = m_keys[release.key()];
    if (!release.isAutoRepeat())
        key.held = false;
    key.releasedFromServer = fromWindowSystem(release);
    key.releaseTime = release.timestamp();
}

} // namespace zuvela
