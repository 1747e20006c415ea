// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/guideviewer.h"

#include "platform/fonts.h"
#include "platform/language.h"

#include <QAction>
#include <QFileInfo>
#include <QKeySequence>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace zuvela {

QString guideResource(const QString &language)
{
    const QString path = QStringLiteral(":/docs/%1/teacher-guide.md");
    return QFileInfo::exists(path.arg(language)) ? path.arg(language) : path.arg(sourceLanguage);
}

GuideViewer::GuideViewer(const QString &language, QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("guideViewer"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("先生のための手引き - 比例のグラフ"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_browser = new QTextBrowser(this);
    m_browser->setAccessibleName(tr("先生のための手引き"));
    // Running text in the layout's proportional Gothic; the courses and
    // commands in the guide keep the fixed-width font Markdown gives code.
    m_browser->setFont(layoutFont(pGothic, 15, false));
    m_browser->document()->setDocumentMargin(12);
    // Links to the web open in the desktop's browser; the guide itself has no others.
    m_browser->setOpenExternalLinks(true);
    m_browser->setSource(QUrl(QStringLiteral("qrc") + guideResource(language)),
                         QTextDocument::MarkdownResource);
    layout->addWidget(m_browser);
    for (QKeySequence::StandardKey key : {QKeySequence::Close, QKeySequence::Cancel})
        connect(new QShortcut(key, this), &QShortcut::activated, this, &QWidget::close);
    resize(760, 720);
}

GuideViewer *showGuide(QWidget *owner)
{
    auto *viewer = owner->findChild<GuideViewer *>(QString(), Qt::FindDirectChildrenOnly);
    if (!viewer)
        viewer = new GuideViewer(shownLanguage(), owner);
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
    return viewer;
}

QAction *guideAction(QWidget *owner)
{
    auto *action = new QAction(GuideViewer::tr("先生のための手引き(&G)"), owner);
    action->setShortcut(QKeySequence(Qt::Key_F1));
    QObject::connect(action, &QAction::triggered, owner, [owner] { showGuide(owner); });
    return action;
}

} // namespace zuvela
