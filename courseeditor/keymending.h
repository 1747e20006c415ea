// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keys of a course file that the reader does not know, mended in the file's
// lines as it is read (MendedKey): which known key one mistypes, and the
// lines written with it or made comments.

#include "courseeditor/coursesource.h"

#include <QStringList>

#include <functional>
#include <vector>

namespace zuvela {

/// An edit of a line that mends a key: the key written anew, or its value's
/// lines made comments.
struct KeyEdit
{
    int line = 0;
    int begin = 0, end = 0; // the key, UTF-16 indexes
    int endLine = 0;        // the value's last line
    QString meant;          // empty: the lines become comments
};

/// The known key that `written` mistypes: one only, and not given otherwise.
/// A key of one or two letters is too near too many others to be guessed
/// but for its case ("A" for "a").
QString meantKey(const QString &written, const QStringList &known,
                 const std::function<bool(const QString &)> &given);

/// The lines with the keys mended; the values after a key written anew on
/// its line move with it.
void applyKeyEdits(CourseSource &source, const std::vector<KeyEdit> &edits);

} // namespace zuvela
