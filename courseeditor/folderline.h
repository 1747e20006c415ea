// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The line under the class folder's field: whether the folder is there and
// whether this account may write into it, in the teacher's words, looked at
// again whenever the field names another folder. The look waits as long as
// the file server does, on a thread of its own: the form never does.

#include "record/folderaccess.h"

#include <QLabel>

namespace zuvela {

/// What the line says of a folder in `state` (`error` its errno).
QString folderLineText(FolderAccess::State state, int error);

class ClassFolderLine : public QLabel
{
public:
    explicit ClassFolderLine(QWidget *parent = nullptr);

    /// Looks at the folder the field's text names (the course file's
    /// `results`); says nothing for an empty field or a path the verdicts refuse.
    void look(const QString &written);

private:
    QString m_written; // the text last looked at
    int m_looks = 0;   // only the last look's answer is shown
};

} // namespace zuvela
