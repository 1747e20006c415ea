#include "platform/application.h"

#include "numbers/apperror.h"

namespace zuvela {

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("zuvela"));
    setErrorBox({});
}

bool Application::notify(QObject *receiver, QEvent *event)
{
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
