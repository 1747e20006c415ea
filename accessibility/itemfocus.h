// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A dialog whose list or table a screen reader should meet on its current
// item. A view that has the focus before its dialog is active is told as a
// view alone ("list with 18 items"), without the item it starts on, and Qt
// tells a view's focus as the view's: so the view takes the focus once the
// dialog is active, and its current item is made current again then, which
// is told as the focus.

class QAbstractItemView;
class QWidget;

namespace zuvela {

/// Gives `view` the focus, on its current item, when `dialog` first becomes active.
void focusCurrentItemOnActivation(QWidget *dialog, QAbstractItemView *view);

} // namespace zuvela
