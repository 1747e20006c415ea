// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One problem across the class: how many solved it, how long it took, the
// mistake most students made, and every click on its plane with what it
// fits. Pure: from the table and the records already read.

#include "classview/classresults.h"

#include <optional>
#include <vector>

namespace zuvela {

/// What a click on the problem's plane was.
enum class MarkKind {
    OnLine,   // counted: a point of the line
    Mistake,  // fits a named mistake
    TooNear,  // on the line, too near a point already counted
    Stray,    // fits no line that a mistake draws
};

struct ClickMark
{
    QPoint pixel; // client pixels, as the record keeps them
    MarkKind kind = MarkKind::Stray;
    std::optional<Misconception> mistake; // for MarkKind::Mistake
};

/// A click as the plane shows it: counted, too near, the first mistake it
/// fits (misconceptionsOf's order), else stray.
ClickMark clickMark(const RecordedClick &click, const RecordedProblem &problem);

/// The clicks of the class on problem `column` (0-based) of `course`, from
/// the files the table counted (so a copy adds nothing), in file order.
std::vector<ClickMark> problemClicks(const std::vector<RecordFileReading> &files, const CourseResults &course,
                                     int column);

/// The problem's definition as the records of `course` give it; none when
/// no statement of it was read.
std::optional<RecordedProblem> problemDefinition(const std::vector<RecordFileReading> &files,
                                                 const CourseResults &course, int column);

struct ProblemFigures
{
    int reached = 0;                // students who clicked or answered in it
    int solved = 0;
    std::optional<qint64> medianMs; // of the times of those who solved it
    /// The mistake the most students made (of equals, the one with more
    /// misses); every kind tied on both, in the enum's order.
    std::vector<Misconception> commonest;
    int commonestStudents = 0;
};

ProblemFigures problemFigures(const CourseResults &course, int column);

/// The median: the middle value, or the mean of the two middle ones rounded
/// down; none for no values.
std::optional<qint64> medianOf(std::vector<qint64> values);

/// How many of `marks` are of `kind` (and `mistake`, for MarkKind::Mistake).
int markCount(const std::vector<ClickMark> &marks, MarkKind kind, std::optional<Misconception> mistake = {});

/// The names the students of `course` go by while names are hidden, one a
/// row of it: "生徒 1", numbered in the order they first started the course
/// (any without an attempt after them, in the table's order), so that a
/// number stays with its student while others join.
std::vector<QString> hiddenNames(const std::vector<RecordFileReading> &files, const CourseResults &course);
/// `course` with each student's name and account replaced by `names`.
CourseResults withNamesHidden(CourseResults course, const std::vector<QString> &names);

/// "取り組んだ 6 人のうち 4 人が解けた、かかった時間の中央値 1分5秒、多いつまずき 符号の取り違え（3 人）".
QString figuresText(const ProblemFigures &figures);

} // namespace zuvela
