// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/apperror.h"

namespace zuvela {

QString errorBoxMessage(const QString &text)
{
    // A text ending in "!" (U+0021) or "." stays unchanged; back() needs a non-empty text.
    if (!text.isEmpty() && text.back() > QLatin1Char('.'))
        return text + QLatin1Char('.');
    return text;
}

} // namespace zuvela
