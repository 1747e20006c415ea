// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/problems.h"

#include <array>
#include <stdexcept>
#include <string>

namespace zuvela {

namespace {

Problem make(QRect picture, QSize imageSize, double constant, const char16_t *equation)
{
    // fromUtf16 is given no length, so it reads up to the literal's terminating NUL and copies the
    // text into the QString.
    return {picture, imageSize, constant, QString::fromUtf16(equation)};
}

// Built on first use so no QString is constructed during static initialisation.
const std::array<Problem, problemCount> &table()
{
    // One problem a line reads as a table.
    // clang-format off
    static const std::array<Problem, problemCount> problems = {
        make({24, 128, 105, 57}, {83, 34}, 1, u"y = x"),
        make({24, 128, 121, 57}, {97, 37}, 2, u"y = 2 x"),
        make({24, 128, 129, 57}, {108, 36}, -1, u"y = -x"),
        make({24, 128, 129, 57}, {124, 44}, -2, u"y = -2 x"),
        make({24, 120, 129, 73}, {112, 79}, 0.5, u"y = 1/2 x"),
        make({16, 120, 129, 73}, {109, 72}, 0.25, u"y = 1/4 x"),
        make({16, 120, 129, 73}, {104, 71}, 0.67, u"y = 2/3 x"),
        make({16, 120, 121, 65}, {102, 66}, 1.5, u"y = 3/2 x"),
        make({16, 120, 129, 73}, {127, 72}, -0.5, u"y = -1/2 x"),
        make({16, 128, 129, 57}, {126, 68}, -0.25, u"y = -1/4 x"),
        make({16, 128, 129, 65}, {125, 68}, -0.67, u"y = -2/3 x"),
        make({16, 128, 129, 65}, {124, 68}, -1.5, u"y = -3/2 x"),
        make({16, 136, 153, 57}, {137, 46}, 0.2, u"y = 0.2 x"),
        make({16, 128, 161, 57}, {158, 39}, -0.3, u"y = -0.3 x"),
        make({16, 128, 129, 57}, {129, 58}, -0.75, u"y = -3/4 x"),
    };
    // clang-format on
    return problems;
}

} // namespace

// The reference points into a static table that is built by the first valid call and not changed
// afterwards, so callers may keep it while the program runs.
const Problem &problem(int number)
{
    // The range is checked before the subtraction below: 0 would become -1 and, as a std::size_t,
    // a huge index that the array's operator[] does not check.
    if (number < 1 || number > problemCount)
        throw std::out_of_range("no practice problem " + std::to_string(number));
    // Numbers start at 1 and the array at 0, so problem 5 is entry 4, "y = 1/2 x".
    return table()[std::size_t(number - 1)];
}

} // namespace zuvela
