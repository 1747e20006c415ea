// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The teacher's view of a class as its own program: `zuvela --results
// [FOLDER]`, or the teachers' entry in the desktop's menu.

#include <QString>

namespace zuvela {

/// Shows the class folder `folder` (asked for when empty) and runs the event
/// loop of the application already made; its exit status.
int runClassView(const QString &folder);

} // namespace zuvela
