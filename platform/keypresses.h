// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tells a key's own press from the presses its auto-repeat sends while it is
// held. Qt on X11 does not always mark those as repeats: the server sends each
// repeat as a release and a press with the same time, and Qt marks the pair
// only when it sees the press waiting behind the release. Some servers send
// the repeated presses without releases in between.

#include <QHash>
#include <QList>

class QKeyEvent;

namespace zuvela {

class KeyPresses
{
public:
    /// Whether `press` starts a press of its own, rather than repeating a key
    /// that is still held. Each press event is to be asked about once.
    bool isNewPress(const QKeyEvent &press);
    /// Notes a key's release event, also a repeat's.
    void released(const QKeyEvent &release);
    /// Forgets every held key, for when the releases go to another window.
    void forgetAll() { m_keys.clear(); }
    /// The keys pressed and not yet let go.
    QList<int> heldKeys() const;
    /// Whether `press` comes from the window system with the time of the
    /// key's last release: the second half of a repeat's pair.
    bool pairedWithRelease(const QKeyEvent &press) const;

private:
    struct KeyState
    {
        bool held = false;
        bool releasedFromServer = false; // the last release came from the window system
        quint64 releaseTime = 0;
    };
    QHash<int, KeyState> m_keys;
};

} // namespace zuvela
