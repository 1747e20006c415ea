// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the class view writes out: the table as CSV for a spreadsheet, and
// the records' statements gathered in one xAPI file. Pure.

#include "classview/classresults.h"

#include <QByteArray>

#include <vector>

namespace zuvela {

/// The course's table as CSV that Excel on a Japanese Windows machine opens
/// as it is, and LibreOffice's import dialog reads as UTF-8 from the mark:
/// UTF-8 with a byte-order mark, every field quoted, lines ended with CR LF.
/// First the course's title ("コース", title) and each problem's equation
/// ("問題 1", "y = 2 x　(0 ≦ x ≦ 5)"), a row each, and a blank row; then the
/// table, a header row and one row a student: name, login, records,
/// solved, problems, seconds, misses, the common mistake, the misses of each
/// kind, the misses of none and the clicks too near (so that the misses are
/// the kinds' and the others' added up), then for each problem its state,
/// seconds and misses. A text that a
/// spreadsheet would take for a formula (=, +, -, @ first) starts with '.
QByteArray classCsv(const CourseResults &course);

/// Statements, each one JSON object as the record wrote it, as one JSON array.
QByteArray statementArray(const std::vector<QByteArray> &statements);

} // namespace zuvela
