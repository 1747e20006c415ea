// SPDX-License-Identifier: GPL-3.0-or-later
// The floors of the start-up benchmark: an empty Qt window of the main
// window's size, shown as the program shows its own; with --japanese-label the
// same window holding one label of Japanese text in the layout's font, the
// least any window that shows Japanese must load (a CJK font and its shaping).

#include "platform/fonts.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstring>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("empty window"));
    window.setFixedSize(850, 598);
    if (argc > 1 && std::strcmp(argv[1], "--japanese-label") == 0) {
        auto *label = new QLabel(QStringLiteral("どこかをクリックすればグラフを再描画できます。"), &window);
        label->setFont(zuvela::layoutFont(zuvela::pGothic, 12, false));
        label->move(512, 568);
    }
    window.show();
    return app.exec();
}
