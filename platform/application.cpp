// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/application.h"

#include "numbers/apperror.h"

#include <QDialog>
#include <QIcon>
#include <QImageReader>
#include <QKeyEvent>

namespace zuvela {

namespace {

/// The program's icon in the sizes window managers show, from the embedded
/// resources, so the window needs no icon theme and no image plugin to show
/// it. Each is read as the PNG it is: a file handed to the icon would have its
/// format guessed, which loads every image plugin at start. The largest size
/// (256) would only be carried, in the window's X property too: launchers take
/// the installed icons.
QIcon programIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128}) {
        QImageReader png(QStringLiteral(":/icons/zuvela-%1.png").arg(size), "png");
        png.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(png.read()));
    }
    return icon;
}

} // namespace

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

} // namespace zuvela
