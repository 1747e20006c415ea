// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's real arithmetic: 80-bit extended intermediates (64-bit
// significand, round to nearest, ties to even), stored values as doubles.

#include <cstdint>
#include <limits>

namespace zuvela {

using Extended = long double;

static_assert(std::numeric_limits<Extended>::digits == 64,
              "zuvela needs long double to be the x87 80-bit extended format "
              "(64-bit significand); rows and columns would differ on this platform");

/// Rounds to the nearest 64-bit integer, ties to even, in the current rounding
/// mode (never away from zero, never truncating). Throws the invalid-operation
/// error when the result lies outside the 64-bit range or v is not a number.
std::int64_t roundToInt64(Extended v);

/// Stores an extended value as a double: a value beyond the double range throws
/// the overflow error; a value too small becomes a subnormal or 0.
double storeDouble(Extended v);

} // namespace zuvela
