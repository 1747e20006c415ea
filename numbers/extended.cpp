// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/extended.h"

#include "numbers/apperror.h"

#include <cfloat>
#include <cmath>

namespace zuvela {

std::int64_t roundToInt64(Extended v)
{
    // 2^63 is exactly representable; the range is [-2^63, 2^63) after rounding.
    constexpr Extended limit = 9223372036854775808.0L;
    const Extended r = nearbyintl(v);
    // Written negated so that NaN, which fails both comparisons, throws too; llrintl then gets
    // only values that fit.
    if (!(r >= -limit && r < limit))
        throw AppError::invalidOperation();
    return llrintl(r);
}

double storeDouble(Extended v)
{
    if (std::isnan(v))
        throw AppError::invalidOperation();
    const double d = static_cast<double>(v);
    // Only a finite value that turns infinite, such as 1E400, overflows; an infinite v is returned
    // as infinity.
    if (std::isinf(d) && !std::isinf(v))
        throw AppError::overflow();
    return d;
}

} // namespace zuvela
