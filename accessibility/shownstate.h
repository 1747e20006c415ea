// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tells screen readers that a control which comes and goes is visible again.
//
// Qt's accessibility bridge on Linux reports a widget shown or hidden as the
// "showing" state only. A screen reader that met the widget while it was
// hidden keeps it as not "visible" and leaves it out of its review of the
// window. Each show and hide of these controls is therefore also sent as a
// change of their visibility.
//
// On Windows there is no such state to keep in step: Qt's UI Automation
// bridge leaves a hidden widget out of the tree a screen reader walks and
// takes it in again once shown, as the reader asks for the tree, and tells
// it no visibility of its own. Nothing more is sent there.

class QWidget;

namespace zuvela {

/// Sends `widget`'s visibility to screen readers whenever it is shown or
/// hidden, where the system's bridge does not tell it already.
void reportVisibility(QWidget *widget);

} // namespace zuvela
