// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The application object: its title, version, desktop id and icon, and the
// last line of defence that turns any error escaping an event handler into
// the standard error box, after which the program carries on with the next
// event. It also keeps a screen reader's late commands from the window.

#include "platform/errorbox.h"
#include "platform/heldkeyguard.h"
#include "platform/screenreaderkeys.h"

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
    /// What is known of the keys so far, for tests to start afresh.
    ScreenReaderKeys &screenReaderKeys() { return m_screenReaderKeys; }
    /// Shows the error through the box.
    void reportError(const std::exception_ptr &error);

private:
    ErrorBox m_errorBox;
    ScreenReaderKeys m_screenReaderKeys;
    HeldKeyGuard m_heldKeys;
};

/// Reports an error through the running Application's box, or the standard box
/// when the application object is a plain one.
void reportError(const std::exception_ptr &error);

/// Called once the event loop has ended with `status`: the program ends with
/// it even if the toolkit's teardown hangs. Qt 6.4's Wayland client has been
/// seen to wait for ever, on a loaded machine, for its event thread in its
/// display's destructor, the window long gone; meanwhile the program kept its
/// name on the session bus, and the next course opened went to it. Normally
/// the program has ended long before.
void endEvenIfTeardownHangs(int status);

} // namespace zuvela
