#pragma once
// The instruction boxes: editable text boxes that take in plain text only.
// Every way of pasting or dropping (paste keys, middle click, context menu,
// drag and drop) ends in insertFromMimeData; Qt 6.4's rich-text insertion
// there crashes when the source holds no text (an empty clipboard or
// selection, an image, a file list), so the base class is never called.

#include <QMimeData>
#include <QTextEdit>

namespace zuvela {

class MemoEdit : public QTextEdit
{
public:
    using QTextEdit::QTextEdit;

protected:
    bool canInsertFromMimeData(const QMimeData *source) const override { return source && source->hasText(); }
    void insertFromMimeData(const QMimeData *source) override
    {
        if (source && source->hasText())
            insertPlainText(source->text());
    }
};

} // namespace zuvela
