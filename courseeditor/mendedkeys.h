// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The keys a course file mistyped, told beside the problem they stand in
// (or with the course's own fields) as warnings, until the file is saved
// with them mended.

#include "courseeditor/coursedocument.h"
#include "courseeditor/courseverdicts.h"

namespace zuvela {

/// Adds a warning for each of `document`'s mended keys to `verdicts`, at the
/// place in `composed` where its value now stands.
void addMendedKeyVerdicts(CourseVerdicts &verdicts, const CourseDocument &document,
                          const ComposedCourse &composed);

} // namespace zuvela
