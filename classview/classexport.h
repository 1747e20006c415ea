// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the class view writes out: the table as CSV for a spreadsheet, and
// the records' statements gathered in one xAPI file. Pure.

#include "classview/classresults.h"

#include <QByteArray>

#include <vector>

namespace zuvela {

/// The course's table as CSV that Excel on a Japanese Windows machine and
/// LibreOffice open as it is: UTF-8 with a byte-order mark, every field
/// quoted, lines ended with CR LF. One row a student: name, login, records,
/// solved, problems, seconds, misses, the common mistake, the misses of each
/// kind, then for each problem its state, seconds and misses. A text that a
/// spreadsheet would take for a formula (=, +, -, @ first) starts with '.
QByteArray classCsv(const CourseResults &course);

/// Statements, each one JSON object as the record wrote it, as one JSON array.
QByteArray statementArray(const std::vector<QByteArray> &statements);

} // namespace zuvela
