// SPDX-License-Identifier: GPL-3.0-or-later
#include "classview/tablefiles.h"

#include "classview/classviewtext.h"
#include "classview/classwindow.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

#include <cstdlib>

namespace zuvela {

namespace {

// Exports a class folder's table from the command line by building the class window unshown and
// asking it for the CSV bytes and the printed form. The folder is checked before the window is
// built, and the window's own fault and an empty course are checked before anything is written.
// Each failure ends the run through one helper that prints the reason and gives the exit status.
int fail(const QString &reason)
{
    QTextStream(stderr) << reason << Qt::endl;
    return EXIT_FAILURE;
}

QString notWritten(const QString &path, const QString &why)
{
    return ClassViewText::tr("「%1」に書き出せませんでした（%2）").arg(QDir::toNativeSeparators(path), why);
}

} // namespace

int writeClassTable(const QString &folder, const QString &csvPath, const QString &pdfPath)
{
    const QString shownFolder = QDir::toNativeSeparators(folder);
    if (!QFileInfo(folder).isDir())
        return fail(ClassViewText::tr("クラスの記録のフォルダー「%1」が見つかりません").arg(shownFolder));
    // The window itself, never shown, reads the folder: what is written is
    // what the view would show and export, in its order.
    ClassWindow window(folder);
    if (!window.folderFault().isEmpty())
        return fail(
            ClassViewText::tr("フォルダー「%1」が読めません: %2").arg(shownFolder, window.folderFault()));
    if (window.model().course().students.empty())
        return fail(ClassViewText::tr("フォルダー「%1」にはまだ記録がありません").arg(shownFolder));
    if (!csvPath.isEmpty()) {
        const QByteArray csv = window.tableCsv();
        QSaveFile file(csvPath);
        // The steps run in order and stop at the first failure. Only commit puts the new content
        // at the path, so a failed open or write leaves an existing file as it was.
        if (!file.open(QIODevice::WriteOnly) || file.write(csv) != csv.size() || !file.commit())
            return fail(notWritten(csvPath, file.errorString()));
    }
    // The CSV is already in place here, so a failing PDF gives status 1 but leaves the CSV
    // written.
    if (!pdfPath.isEmpty()) {
        const QString fault = writeTablePdf(pdfPath, window.printHeading(), window.tablePrinted());
        if (!fault.isEmpty())
            return fail(notWritten(pdfPath, fault));
    }
    return EXIT_SUCCESS;
}

} // namespace zuvela
