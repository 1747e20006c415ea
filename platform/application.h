// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The application object: its title, version, desktop id and icon, and the
// last line of defence that turns any error escaping an event handler into
// the standard error box, after which the program carries on with the next
// event.

#include "platform/errorbox.h"

#include <QApplication>

namespace zuvela {

class Application : public QApplication
{
    Q_OBJECT

public:
    Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    /// Replaces the box, for tests; an empty function restores the standard one.
    void setErrorBox(ErrorBox box);
    /// Shows the error through the box.
    void reportError(const std::exception_ptr &error);

private:
    ErrorBox m_errorBox;
};

/// Reports an error through the running Application's box, or the standard box
/// when the application object is a plain one.
void reportError(const std::exception_ptr &error);

} // namespace zuvela
