// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A key held down when a dialog opens does not act in the dialog. Return held
// on パソコンに描かせる with a word in a field opens the error box at its press;
// the key's repeats, about 0.7 s later, would press the box's OK before the
// student has read it. The press that opened the dialog is spent: the key's
// repeats and its release are dropped until it is pressed afresh.

#include "platform/keypresses.h"

#include <QEvent>
#include <QSet>

class QKeyEvent;

namespace zuvela {

class HeldKeyGuard
{
public:
    /// Whether a key event (press or release) is to be dropped; every key
    /// event the application delivers is to be shown here once.
    bool drops(QEvent::Type type, const QKeyEvent &key);
    /// A dialog has come up: the keys held now are spent.
    void dialogOpened();

private:
    KeyPresses m_presses;
    QSet<int> m_spent;
};

} // namespace zuvela
