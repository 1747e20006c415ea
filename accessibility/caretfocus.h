// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A field's caret event that comes before its focus event is held back.
// Qt reports the caret that a field sets as it takes the focus before the
// focus itself; Orca then moves its focus to the field on the caret event,
// silently, and ignores the focus event that follows, so a field reached by
// Tab for the first time is never read. The focus event reads the field in
// full, caret included, so nothing is lost.

#include <QAccessible>

namespace zuvela {

/// Whether `event` is such a caret event, given the object of the last focus
/// event sent and the widget that holds the keyboard focus now.
bool isCaretBeforeFocus(QAccessibleEvent *event, const QObject *lastFocused, const QObject *focusWidget);

/// Filters every accessibility event of the program by isCaretBeforeFocus;
/// safe to call more than once.
void holdCaretUntilFocus();

} // namespace zuvela
