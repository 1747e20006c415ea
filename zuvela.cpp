// The program's entry point: the application, the main window, the event loop.

#include "platform/application.h"
#include "zuvela1.h"

#include <QScreen>
#include <QStyle>

int main(int argc, char *argv[])
{
    zuvela::Application app(argc, argv);
    zuvela::TForm1 Form1;
    if (const QScreen *screen = Form1.screen())
        Form1.move(screen->availableGeometry().center() - Form1.rect().center());
    Form1.show();
    return app.exec();
}
