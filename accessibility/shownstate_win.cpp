// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility/shownstate.h"

namespace zuvela {

// Qt's UI Automation bridge answers a screen reader's walk of the tree with
// the widgets shown at the time (it skips those whose accessible state is
// "invisible") and reports no separate visibility, so there is nothing that
// could go stale; see the header.
void reportVisibility(QWidget *) {}

} // namespace zuvela
