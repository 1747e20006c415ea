// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The benchmarks' clock: the median of many timed calls, which a stray
// interruption of one call does not move.

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace zuvela::bench {

/// Median time of one call of `timed`, in microseconds; `prepare` runs untimed before each.
inline double medianMicroseconds(int runs, const std::function<void()> &prepare,
                                 const std::function<void()> &timed)
{
    std::vector<double> times;
    times.reserve(std::size_t(runs));
    for (int k = 0; k < runs; ++k) {
        prepare();
        const auto start = std::chrono::steady_clock::now();
        timed();
        const auto end = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
    return times[std::size_t(runs / 2)];
}

inline double medianMicroseconds(int runs, const std::function<void()> &timed)
{
    return medianMicroseconds(
        runs, [] {}, timed);
}

} // namespace zuvela::bench
