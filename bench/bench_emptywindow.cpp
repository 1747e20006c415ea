// SPDX-License-Identifier: GPL-3.0-or-later
// The anchor of the start-up benchmark: an empty Qt window of the main
// window's size, shown as the program shows its own.

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("empty window"));
    window.setFixedSize(850, 598);
    window.show();
    return app.exec();
}
