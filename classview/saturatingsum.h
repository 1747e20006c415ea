// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Sums of what record files say: students write them, so no count of them
// may wrap. A sum that would pass its ceiling stays there.

#include <QtGlobal>

#include <concepts>
#include <limits>

namespace zuvela {

/// Sums of times stop here, ten thousand years: no class comes near it, and
/// the texts that round a time to the second have room above it.
constexpr qint64 timeCeilingMs = qint64(10'000) * 366 * 24 * 3600 * 1000;

/// a + b, held at `ceiling` (and at the type's least) instead of wrapping.
template<std::integral T>
constexpr T saturatingSum(T a, T b, T ceiling = std::numeric_limits<T>::max())
{
    if (b > 0 && a > ceiling - b)
        return ceiling;
    if (b < 0 && a < std::numeric_limits<T>::min() - b)
        return std::numeric_limits<T>::min();
    return a + b;
}

} // namespace zuvela
