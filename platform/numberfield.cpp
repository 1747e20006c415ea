// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/numberfield.h"

#include "numbers/fieldreading.h"
#include "numbers/textnumber.h"

namespace zuvela {

// The widget attribute alone is not enough: the line edit answers the input
// method's question itself, and ibus then composes in it anyway.
QVariant NumberField::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (query == Qt::ImEnabled)
        return false;
    return QLineEdit::inputMethodQuery(query);
}

void NumberField::showAsRead()
{
    const QString shown = shownFieldText(text(), localeDecimalSeparator(), m_loneMinusReads);
    if (shown != text())
        setText(shown);
    setCursorPosition(0);
}

void NumberField::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    showAsRead();
}

} // namespace zuvela
