// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One of the three number fields of the free exercise.

#include <QLineEdit>

namespace zuvela {

/// A line edit that takes no input-method composition, as number fields of
/// Japanese programs do: with the input method on, a key goes straight in as
/// its half-width character. On leaving it shows the text as it is read.
class NumberField : public QLineEdit
{
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

    /// Replaces full-width or look-alike text by the number it is read as and
    /// scrolls to the start, so a number longer than the field shows its sign
    /// and first digits.
    void showAsRead();
    /// Whether a lone minus is a number here (a = -1 in `Edit1`).
    void setLoneMinusReads(bool reads) { m_loneMinusReads = reads; }

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool m_loneMinusReads = false;
};

} // namespace zuvela
