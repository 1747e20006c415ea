// SPDX-License-Identifier: GPL-3.0-or-later
#include "courseeditor/folderline.h"

#include "practice/resultsfolder.h"
#include "record/classcopy.h"
#include "record/desktopaccount.h"

#include <QCoreApplication>

namespace zuvela {

namespace {

// Gives the functions here a tr() with the editor's own translation context.
struct LineText
{
    Q_DECLARE_TR_FUNCTIONS(zuvela::CourseEditor)
};

} // namespace

// `error` is used only for the states that show a reason in brackets; Writable and Missing ignore
// it.
QString folderLineText(FolderAccess::State state, int error)
{
    switch (state) {
    case FolderAccess::State::Writable:
        return LineText::tr("このフォルダーはあります。このアカウントで書き込めます");
    case FolderAccess::State::Missing:
        return LineText::tr("このフォルダーは見つかりません。このままでは生徒の記録はクラスに届かず、"
                            "生徒のコンピューターに残ります");
    case FolderAccess::State::NotAFolder:
        return LineText::tr("この名前のものはありますが、使えるフォルダーではありません（%1）")
            .arg(errorWords(error));
    case FolderAccess::State::NotWritable:
        return LineText::tr("このフォルダーはありますが、このアカウントでは書き込めません（%1）")
            .arg(errorWords(error));
    case FolderAccess::State::Unreachable:
        // Shares the closing text, which says only that the folder could not be checked.
        break;
    }
    return LineText::tr("このフォルダーを確かめられません（%1）").arg(errorWords(error));
}

ClassFolderLine::ClassFolderLine(QWidget *parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("resultsFolderState"));
    setWordWrap(true);
    hide();
}

void ClassFolderLine::look(const QString &written)
{
    // The same text again starts no new check and leaves the line as it is.
    if (written == m_written)
        return;
    m_written = written;
    // Counted up even when the text is then refused, so that the answer to an earlier check cannot
    // bring the hidden line back.
    const int look = ++m_looks;
    if (written.isEmpty() || checkResultsFolder(written, nativePathStyle()) != ResultsFolderCheck::Accepted) {
        clear();
        hide();
        return;
    }
    setText(LineText::tr("フォルダーを確かめています…"));
    show();
    // "~/" is each student's own home: here it can only be this account's.
    const bool home = written.startsWith(u'~');
    lookAtFolderLater(
        this, classFolderPath(written, desktopHome()), [this, look, home](const FolderAccess &access) {
            // Answers come later, perhaps after more typing. If check 1 answers once check 2 has
            // begun, 1 differs from m_looks and is dropped, so the line speaks only of the newest
            // text.
            if (look != m_looks)
                return;
            const QString said = folderLineText(access.state, access.error);
            setText(home ? said +
                               LineText::tr("（~ は生徒それぞれのホームです。ここではこのアカウントのホームで"
                                            "確かめました）")
                         : said);
        });
}

} // namespace zuvela
