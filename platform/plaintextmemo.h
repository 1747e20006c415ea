// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A multi-line text box that only ever takes plain text in. Pasting (middle
// click, Ctrl+V, Shift+Insert, the context menu) and dropping all go through
// insertFromMimeData; the toolkit's own rich-text insertion crashes on this
// Qt version when the clipboard or the X selection is empty, so it is never
// called. The memos hold plain text, so nothing is lost by that.

#include <QTextEdit>

namespace zuvela {

class PlainTextMemo : public QTextEdit
{
    Q_OBJECT

public:
    using QTextEdit::QTextEdit;

protected:
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
};

} // namespace zuvela
