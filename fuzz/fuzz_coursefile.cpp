// SPDX-License-Identifier: GPL-3.0-or-later
// The course reader. Whatever bytes a file holds, reading them gives a course
// within the rules or the one course error, never anything else, and a course
// read once reads the same again. Every number of an accepted course is shown
// in a form the picture draws, in readable type: no course gives an empty or
// unreadable picture.

#include "fuzzcheck.h"
#include "numbers/textnumber.h"
#include "platform/problempicture.h"
#include "practice/coursefile.h"
#include "practice/coursenumber.h"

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

/// The picture of the problem with the longest texts, the one most likely
/// to be cut or shrunk: readable type, and ink in the equation and the interval.
void checkPicture(const PracticeCourse &course, const QString &input)
{
    const auto length = [](const CourseProblem &p) {
        return p.constantText.size() + (p.hasInterval ? p.xminText.size() + p.xmaxText.size() : 0);
    };
    const CourseProblem &p = *std::max_element(
        course.problems.begin(), course.problems.end(),
        [&](const CourseProblem &a, const CourseProblem &b) { return length(a) < length(b); });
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
    } catch (const CourseError &error) {
        require(error.line() >= 0 && error.column() >= 0 && !error.detail().isEmpty(),
                "a fault has a place and a message", input);
    }
    return 0;
}
