// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A label whose text may be longer than its room: shown shortened, read whole.

class QLabel;
class QString;

namespace zuvela {

/// Shows `fullText` in `label` within `room` pixels: whole when it fits, else
/// shortened at its end with "…", measured as the label lays it out, so that
/// no letter is clipped. A shortened text has the whole one in its tooltip;
/// the accessible name is always the whole text. The label takes the width of
/// what it shows, at most `room`, and keeps its height.
void showElided(QLabel &label, const QString &fullText, int room);

} // namespace zuvela
