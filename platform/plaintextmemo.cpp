// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/plaintextmemo.h"

#include <QMimeData>

namespace zuvela {

bool PlainTextMemo::canInsertFromMimeData(const QMimeData *source) const
{
    return source && source->hasText();
}

// With nothing to paste nothing happens; text goes in as plain text at the cursor.
void PlainTextMemo::insertFromMimeData(const QMimeData *source)
{
    if (!source || !source->hasText())
        return;
    const QString text = source->text();
    if (!text.isEmpty())
        insertPlainText(text);
}

} // namespace zuvela
