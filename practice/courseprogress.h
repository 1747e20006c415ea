// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the student stands in a running practice course, in the words the
// practice panel shows: the course's title, "3 / 7" and "あと 3 点".

#include <QString>

namespace zuvela {

/// A running course as the exercise holds it.
struct CourseStanding
{
    int length = 0;      // problems in the course
    int points = 0;      // counted points that solve a problem
    int score = 0;       // problems solved so far
    bool solved = false; // the problem on show has scored
    int hitCount = 0;    // points counted on the problem on show
};

struct CourseProgress
{
    QString position;       // "3 / 7": the problem on show, 1-based, of the course's length
    QString spokenPosition; // "7 問中 3 問目", for a screen reader
    /// "あと 3 点"; empty once the problem has scored, when "正解！" says so.
    QString pointsNeeded;
};

/// The problem on show is the one after the solved ones, until it too is solved.
CourseProgress courseProgress(const CourseStanding &standing);

/// The title of the built-in fifteen problems.
QString builtInCourseTitle();

} // namespace zuvela
