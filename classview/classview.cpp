// SPDX-License-Identifier: GPL-3.0-or-later
#include "classview/classview.h"

#include "classview/classwindow.h"
#include "platform/dialogfolder.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QScreen>

namespace zuvela {

int runClassView(const QString &folder)
{
    // Its own desktop id: the teachers' entry, and on Wayland its own app_id.
    QGuiApplication::setDesktopFileName(QStringLiteral(ZUVELA_APP_ID ".Results"));
    QString chosen = folder;
    if (chosen.isEmpty()) {
        chosen = QFileDialog::getExistingDirectory(
            nullptr, QCoreApplication::translate("zuvela::ClassView", "クラスの記録のフォルダーを選んでください"),
            firstFolder({rememberedFolder(classFolderPurpose)}));
        rememberFolder(classFolderPurpose, chosen, true);
    }
    // A cancelled dialog gives an empty path: the program ends with status 0 and no window.
    if (chosen.isEmpty())
        return 0;
    // On the stack, so it lives until the event loop returns.
    ClassWindow window(chosen);
    // `move` takes the top left corner: on a free area of 1920 x 1040, a window of 1000 x 640 goes
    // to 460, 200.
    if (const QScreen *screen = window.screen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.show();
    return QApplication::exec();
}

} // namespace zuvela
