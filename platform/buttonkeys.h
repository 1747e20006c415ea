#pragma once
// Return and keypad Enter press the focused push button, as Space does.

class QWidget;

namespace zuvela {

/// Makes Return and Enter press every push button inside `window` when it has
/// the focus: one press per key press, whatever the key's auto-repeat.
void pressButtonsOnReturn(QWidget *window);

} // namespace zuvela
