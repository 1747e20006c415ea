// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// `zuvela --results FOLDER --csv FILE --pdf FILE`: the class table written
// to files for a school's scripts, as the class view would export it, with
// no window shown.

#include <QString>

namespace zuvela {

/// Reads the class folder as the class view does and writes the course it
/// would open on: as CSV to `csvPath` and as an A4 PDF to `pdfPath` (either
/// may be empty). Exit status 0, or 1 with the reason on standard error: no
/// such folder, one that cannot be read or holds no record, a file that could
/// not be written. Needs the running application (a QApplication).
int writeClassTable(const QString &folder, const QString &csvPath, const QString &pdfPath);

} // namespace zuvela
