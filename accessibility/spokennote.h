// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader is to say now, as it says a desktop notification: an
// invisible widget of the window, named by the text, that shows itself anew
// for each text. Orca speaks a notification when it shows, wherever the
// focus is, which neither a label's change nor an alert gets from it.

#include <QWidget>

namespace zuvela {

class SpokenNote : public QWidget
{
    Q_OBJECT

public:
    explicit SpokenNote(QWidget *window);

    /// Names the note `text` and shows it again, so that it is spoken.
    void say(const QString &text);
};

} // namespace zuvela
