// SPDX-License-Identifier: GPL-3.0-or-later
// The course reader. Whatever bytes a file holds, reading them gives a course
// within the rules or the one course error, never anything else, and a course
// read once reads the same again. Every problem is a line y = a x or a curve
// y = a/x, read as its kind. A problem to plot can be solved with the course's
// points; a problem to read has an exact constant, its graph passes a point of
// whole x and y that the plane shows and the interval holds, a pixel of the
// graph as drawn, and the constant worked out from that point, as from the
// constant's own text, is judged right. Every number of an accepted course is
// shown in a form the picture draws, in readable type: no course gives an
// empty or unreadable picture, whether it shows the equation or the box of a
// problem to read.

#include "fuzzcheck.h"
#include "numbers/exactnumber.h"
#include "numbers/textnumber.h"
#include "plane/geometry.h"
#include "platform/problempicture.h"
#include "practice/coursefile.h"
#include "practice/coursenumber.h"
#include "practice/readability.h"
#include "practice/readanswer.h"
#include "practice/solvability.h"

#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <cmath>

using namespace zuvela;
using namespace zuvela::fuzz;

namespace {

// The picture's place on the panel, in client pixels.
const QSize picturePlace(157, 86);

/// A shown number is its own shown form, fits the picture, holds only what
/// the picture draws, and stands for the value read (to the 15 digits a
/// number written as a TOML float is shown in).
void checkShownNumber(const QString &shown, double value, const QString &input)
{
    require(shownNumberText(shown) == shown, "a shown number is in its shown form", input);
    require(fitsCoursePicture(shown), "a shown number fits the picture", input);
    const bool drawn = std::all_of(shown.begin(), shown.end(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || c == u'.' || c == u'-' || c == u'/';
    });
    require(drawn, "a shown number holds only digits, '.', '-' and '/'", input);
    const qsizetype slash = shown.indexOf(u'/');
    const double read = slash < 0 ? textToDouble(shown, u'.')
                                  : shown.left(slash).toDouble() / shown.mid(slash + 1).toDouble();
    require(std::abs(read - value) <= 1e-14 * std::max(1.0, std::abs(value)),
            "a shown number reads as its value", input);
}

/// A problem's picture: readable type, and ink in the equation and the interval.
void checkProblemPicture(const CourseProblem &p, const QString &input)
{
    const CoursePictureType type = coursePictureType(p, picturePlace, 1);
    require(type.equation >= 12 && (!p.hasInterval || type.interval >= 12),
            "a picture's type is 12 px or more", input);
    const QImage image = coursePicture(p, picturePlace, 1).toImage();
    const int equationHeight = p.constantText.contains(u'/') ? 57 : 44;
    const auto hasInk = [&](int top, int bottom) {
        for (int y = top; y < std::min(bottom, image.height()); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    return true;
        return false;
    };
    require(hasInk(0, equationHeight), "a picture's equation has ink", input);
    require(!p.hasInterval || hasInk(equationHeight, image.height()), "a picture's interval has ink", input);
}

/// The pictures of the problem with the longest texts, the one most likely
/// to be cut or shrunk: a problem to read shows its box, and its equation once
/// it is solved, as a problem to plot does.
void checkPicture(const PracticeCourse &course, const QString &input)
{
    const auto length = [](const CourseProblem &p) {
        return p.constantText.size() + (p.hasInterval ? p.xminText.size() + p.xmaxText.size() : 0);
    };
    CourseProblem p = *std::max_element(
        course.problems.begin(), course.problems.end(),
        [&](const CourseProblem &a, const CourseProblem &b) { return length(a) < length(b); });
    if (p.task == ProblemTask::Read)
        checkProblemPicture(p, input);
    p.task = ProblemTask::Plot;
    checkProblemPicture(p, input);
}

/// A problem to read can be read exactly off the plane, and a student who
/// reads it right is told so.
void checkReadable(const CourseProblem &p, const QString &input)
{
    const std::optional<ExactNumber> a = readExactNumber(p.constantText);
    require(a.has_value(), "a problem to read has an exact constant", input);
    require(std::abs(double(a->numerator) / double(a->denominator) * (a->negative ? -1 : 1) - p.constant) <=
                1e-14 * std::max(1.0, std::abs(p.constant)),
            "the exact constant is the constant drawn", input);
    const std::optional<QPoint> point = latticePointOf(p.kind, *a, p.xmin, p.xmax);
    require(point.has_value(), "a problem to read passes a lattice point", input);
    const int x = point->x(), y = point->y();
    require(x != 0 && x >= -13 && x <= 13 && y >= -13 && y <= 14 && x >= p.xmin && x <= p.xmax,
            "the lattice point lies on the plane, x != 0, within the interval", input);
    // y = a x, or x y = a, in whole numbers: y q = p x, or x y q = p.
    const __int128 top = __int128(a->numerator) * (a->negative ? -1 : 1);
    const __int128 q = __int128(a->denominator);
    require(p.kind == GraphKind::Inverse ? __int128(x) * y * q == top : __int128(y) * q == top * x,
            "the lattice point lies on the graph exactly", input);
    const std::optional<std::int64_t> row =
        rowAt(Graph{p.kind, p.constant}, originColumn + pixelsPerUnit * x);
    require(row == originRow - pixelsPerUnit * y, "the lattice point is a pixel of the graph drawn", input);
    // What a student types who reads the point right: y/x, or x y.
    const QString worked = p.kind == GraphKind::Inverse ? QString::number(x * y)
                                                        : QStringLiteral("%1/%2").arg(y).arg(x);
    for (const QString &typed : {worked, p.constantText, fractionText(*a)})
        require(judgeReadAnswer(typed, p.kind, *a).outcome == ReadVerdict::Right,
                "the constant read right is judged right", input + QStringLiteral(" -> ") + typed);
}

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
        require(p.kind == GraphKind::Proportion || p.kind == GraphKind::Inverse,
                "a problem is a line or a curve", input);
        require(courseEquationText(p).endsWith(QLatin1String("/x")) == (p.kind == GraphKind::Inverse),
                "a curve reads y = a/x, a line y = a x", input);
        require(p.task == ProblemTask::Plot || p.task == ProblemTask::Read, "a problem is to plot or to read",
                input);
        if (p.task == ProblemTask::Plot)
            require(countablePoints(Graph{p.kind, p.constant}, p.xmin, p.xmax, course.points) >= course.points,
                    "every problem to plot can be solved with the course's points", input);
        else
            checkReadable(p, input);
        checkShownNumber(p.constantText, p.constant, input);
        if (p.hasInterval) {
            checkShownNumber(p.xminText, p.xmin, input);
            checkShownNumber(p.xmaxText, p.xmax, input);
        }
    }
    // The class folder the attempts are handed in to names one folder only.
    const QString &folder = course.resultsFolder;
    const QStringList parts = folder.split(u'/');
    require(folder.isEmpty() || ((folder.startsWith(u'/') || folder.startsWith(QLatin1String("~/"))) &&
                                 !parts.contains(QLatin1String(".")) && !parts.contains(QLatin1String(".."))),
            "a class folder is absolute or in the home, without . or ..", input);
    checkPicture(course, input);
}

} // namespace

// fontconfig keeps its caches until the process ends.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

// The pictures' fonts need a GUI application; it lives as long as the run.
// One picture drawn first loads the fonts before any input is timed.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    checkPicture(parseCourse("[[problem]]\na = \"-2/3\"\nxmin = \"-1/2\"\nxmax = 6\n"), {});
    return 0;
}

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
        for (std::size_t n = 0; n < course.problems.size(); ++n)
            require(again.problems[n].kind == course.problems[n].kind &&
                        again.problems[n].task == course.problems[n].task,
                    "a second reading gives the same kinds and tasks", input);
    } catch (const CourseError &error) {
        require(error.line() >= 0 && error.column() >= 0 && !error.detail().isEmpty(),
                "a fault has a place and a message", input);
    }
    return 0;
}
