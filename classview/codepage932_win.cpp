// SPDX-License-Identifier: GPL-3.0-or-later
#include "classview/codepage932.h"

#include <windows.h>

#include <limits>

namespace zuvela {

std::optional<QString> fromCodePage932(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return QString();
    if (bytes.size() > std::numeric_limits<int>::max() / 2)
        return std::nullopt;
    // MB_ERR_INVALID_CHARS: a byte that names no character fails the whole,
    // as ICU's decoder does on Linux.
    const int length = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, bytes.constData(), int(bytes.size()), nullptr, 0);
    if (length <= 0)
        return std::nullopt;
    QString text(length, Qt::Uninitialized);
    if (MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, bytes.constData(), int(bytes.size()),
                            reinterpret_cast<wchar_t *>(text.data()), length) != length)
        return std::nullopt;
    return text;
}

} // namespace zuvela
