// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility/spokennote.h"

namespace zuvela {

// One pixel in the window's corner that paints nothing and takes no mouse
// event; hidden until there is something to say.
SpokenNote::SpokenNote(QWidget *window) : QWidget(window)
{
    setObjectName(QStringLiteral("spokenNote"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 1, 1);
    hide();
}

// The name changes first: the reader asks for it when the note shows.
void SpokenNote::say(const QString &text)
{
    setAccessibleName(text);
    hide();
    show();
}

} // namespace zuvela
