// SPDX-License-Identifier: GPL-3.0-or-later
// The course reader. Whatever bytes a file holds, reading them gives a course
// within the rules or the one course error, never anything else, and a course
// read once reads the same again.

#include "fuzzcheck.h"
#include "practice/coursefile.h"

#include <cmath>

using namespace zuvela;
using namespace zuvela::fuzz;

namespace {

void checkCourse(const PracticeCourse &course, const QString &input)
{
    require(course.points >= minCoursePoints && course.points <= maxCoursePoints, "points within 1 to 20",
            input);
    require(!course.problems.empty() && int(course.problems.size()) <= maxCourseProblems, "1 to 100 problems",
            input);
    for (const CourseProblem &p : course.problems) {
        require(std::isfinite(p.constant) && std::abs(p.constant) <= 13, "the constant lies within -13 to 13",
                input);
        require(p.xmin >= -13 && p.xmin < p.xmax && p.xmax <= 13, "a non-empty interval within -13 to 13",
                input);
        require(!p.constantText.isEmpty() && !p.xminText.isEmpty() && !p.xmaxText.isEmpty(),
                "every value has a text to show", input);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(bytes), size);
    const QString input = QString::fromUtf8(text.data(), qsizetype(text.size()));
    try {
        const PracticeCourse course = parseCourse(text);
        checkCourse(course, input);
        const PracticeCourse again = parseCourse(text);
        require(again.title == course.title && again.points == course.points &&
                    again.problems.size() == course.problems.size(),
                "a second reading gives the same course", input);
    } catch (const CourseError &error) {
        require(error.line() >= 0 && error.column() >= 0 && !error.detail().isEmpty(),
                "a fault has a place and a message", input);
    }
    return 0;
}
