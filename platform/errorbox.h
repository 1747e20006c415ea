// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The standard error box: error icon, one OK button, the application title as
// caption. Whatever escapes a command ends up here.

#include <QString>

#include <exception>
#include <functional>

class QWidget;

namespace zuvela {

/// Shows one error message, exactly as the box shows it; replaced in tests to
/// record the message instead.
using ErrorBox = std::function<void(const QString &message)>;

/// The modal box itself.
void showStandardErrorBox(const QString &message);

/// The text an escaped exception shows.
QString errorText(const std::exception_ptr &error);

} // namespace zuvela
