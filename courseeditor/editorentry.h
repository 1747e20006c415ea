// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ways into the course editor: `zuvela --edit [FILE]`, a program of its
// own, and from the student's window a context menu and a shortcut, which
// leave the window's layout as it is.

#include <QString>

namespace zuvela {

class TForm1;

/// The teacher's way from `form` to the editor, which tries its courses there:
///  - a context menu with "コースエディター..." on the practice panel, for the
///    right button, and anywhere in the window from the keyboard (the menu
///    key, Shift+F10) but in a text field, which keeps its own;
///  - Ctrl+Shift+E anywhere in the window.
/// The editor opens on the course the window holds: its file, or a new copy
/// of the built-in problems.
/// A right click elsewhere stays what it was: on the plane, a point checked.
void addCourseEditorEntry(TForm1 &form);

/// main() for --edit: the editor on `path` (empty: a new course), not handed
/// to a running student's window; "試す" opens a student's window of its own.
int runCourseEditor(const QString &path);

} // namespace zuvela
