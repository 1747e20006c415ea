// SPDX-License-Identifier: GPL-3.0-or-later
#include "classview/codepage932.h"

#include <QStringDecoder>

namespace zuvela {

std::optional<QString> fromCodePage932(const QByteArray &bytes)
{
    // ICU's name for Microsoft's code page, which differs from JIS' own
    // Shift_JIS in a few signs (～, －, ①…).
    QStringDecoder decoder("windows-31j");
    if (!decoder.isValid())
        return std::nullopt;
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace zuvela
