// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The teacher's guide (docs/LANGUAGE/teacher-guide.md, built into the
// program), shown from the course editor and the class view in a window of
// its own, in the language the program speaks.

#include <QString>
#include <QWidget>

class QAction;
class QTextBrowser;

namespace zuvela {

/// The guide's resource in `language`; the Japanese one where that language has none.
QString guideResource(const QString &language);

/// A window that shows the guide: Markdown, read by Qt's text browser.
class GuideViewer : public QWidget
{
    Q_OBJECT

public:
    explicit GuideViewer(const QString &language, QWidget *parent = nullptr);

    QTextBrowser *browser() const { return m_browser; }

private:
    QTextBrowser *m_browser = nullptr;
};

/// Shows the guide in a window that belongs to `owner`, raised when it is
/// open already; returns it.
GuideViewer *showGuide(QWidget *owner);

/// "先生のための手引き" on F1, showing the guide for `owner`; add it to a menu,
/// or to `owner` itself for the key alone.
QAction *guideAction(QWidget *owner);

} // namespace zuvela
