// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/application.h"

#include "numbers/apperror.h"
#include "platform/programicon.h"

#include <QDialog>
#include <QKeyEvent>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace zuvela {

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("zuvela"));
    setApplicationVersion(QStringLiteral(ZUVELA_VERSION));
    // Names the desktop file; Wayland compositors take it as the app_id.
    setDesktopFileName(QStringLiteral(ZUVELA_APP_ID));
    setWindowIcon(programIcon());
    setErrorBox({});
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (m_screenReaderKeys.isCommandCopy(event->type(), key->key(), event->spontaneous()))
            return true;
        if (m_heldKeys.drops(event->type(), *key))
            return true;
    } else if (event->type() == QEvent::ApplicationDeactivate) {
        m_screenReaderKeys.forgetHeldModifiers();
    } else if (event->type() == QEvent::Show && qobject_cast<QDialog *>(receiver)) {
        m_heldKeys.dialogOpened();
    }
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportError(std::current_exception());
        return true;
    }
}

void Application::setErrorBox(ErrorBox box)
{
    m_errorBox = box ? std::move(box) : ErrorBox(showStandardErrorBox);
}

void Application::reportError(const std::exception_ptr &error)
{
    m_errorBox(errorBoxMessage(errorText(error)));
}

void reportError(const std::exception_ptr &error)
{
    if (auto *app = qobject_cast<Application *>(QCoreApplication::instance()))
        app->reportError(error);
    else
        showStandardErrorBox(errorBoxMessage(errorText(error)));
}

void endEvenIfTeardownHangs(int status)
{
    // Long enough for a sanitized program's check of its memory at exit on a
    // loaded machine, short of the minute a student would wait.
    constexpr auto longestTeardown = std::chrono::seconds(20);
    std::thread([status, longestTeardown] {
        std::this_thread::sleep_for(longestTeardown);
        std::_Exit(status);
    }).detach();
}

} // namespace zuvela
