// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Return, keypad Enter and Space press the focused push button, once per key
// press however long the key is held.

class QWidget;

namespace zuvela {

class KeyPresses;

/// Makes Return, Enter and Space press every push button inside `window` when
/// it has the focus. `presses` is the window's record of held keys, shared with
/// the plane, so a key held while the focus moves on presses nothing more.
void pressButtonsOnKeys(QWidget *window, KeyPresses *presses);

} // namespace zuvela
