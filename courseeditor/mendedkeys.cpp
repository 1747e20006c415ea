// SPDX-License-Identifier: GPL-3.0-or-later
#include "courseeditor/mendedkeys.h"

#include <QCoreApplication>

#include <algorithm>

namespace zuvela {

namespace {

// Turns each key the document mended into a warning and appends it to the course's own verdicts or
// to those of its problem. A negative row marks a key of the course itself, and an empty `meant`
// marks lines that were made comments; these two tests choose the wording throughout.
// addMendedKeyVerdicts takes the place from the composed text, a detail that quotes the keys, and
// words that name the form's field instead. The document's rows index both the composed problems
// and the verdicts, so all three must describe the same state of the course.
struct MendText
{
    Q_DECLARE_TR_FUNCTIONS(zuvela::CourseEditor)
};

// Looks the place up by the known key, since the value may stand elsewhere in the composed text
// than in the file that was read. A course key that matches none of the three, or a row beyond the
// composed problems, gives an empty place.
Place placeOf(const CourseDocument::RowMend &mend, const ComposedCourse &composed)
{
    if (mend.row < 0) {
        if (mend.key.meant == QLatin1String("title"))
            return composed.title;
        if (mend.key.meant == QLatin1String("points"))
            return composed.points;
        if (mend.key.meant == QLatin1String("results"))
            return composed.results;
        return {};
    }
    if (std::size_t(mend.row) >= composed.problems.size())
        return {};
    const ComposedProblem &problem = composed.problems[std::size_t(mend.row)];
    for (ProblemField f : problemFields)
        if (problemFieldKey(f) == mend.key.meant)
            return problem.values[std::size_t(f)];
    return {problem.header + 1, 1};
}

QString detailOf(const CourseDocument::RowMend &mend)
{
    const MendedKey &key = mend.key;
    if (mend.row < 0)
        return key.meant.isEmpty()
                   ? MendText::tr(
                         "ファイルの「%1」は知らないキーなので、コメントにしました。要るなら、その値を"
                         "欄に入れてください")
                         .arg(key.line)
                   : MendText::tr("ファイルの「%1」を %2 と読みました。値を確かめてください。保存すると %2 と"
                                  "書き直します")
                         .arg(key.line, key.meant);
    // Rows count from 0 and are shown from 1, so row 1 reads "問題 2". The file's line and the key
    // go in by one arg() call, which fills both in a single pass: a "%3" inside the quoted line is
    // not taken for a placeholder.
    return key.meant.isEmpty()
               ? MendText::tr(
                     "問題 %1: ファイルの「%2」は知らないキーなので、コメントにしました。要るなら、その値を"
                     "表の欄に入れてください")
                     .arg(mend.row + 1)
                     .arg(key.line)
               : MendText::tr(
                     "問題 %1: ファイルの「%2」を %3 と読みました。値を確かめてください。保存すると %3 と"
                     "書き直します")
                     .arg(mend.row + 1)
                     .arg(key.line, key.meant);
}

// The form's name of the field a mended key was read as: "題名", "問題 2 の変域の左端".
QString fieldOf(const CourseDocument::RowMend &mend)
{
    const QString &meant = mend.key.meant;
    // Whatever is neither title nor points is named as the results folder here. wordsOf has
    // already dealt with an empty `meant`, so a key made a comment does not get that name.
    if (mend.row < 0) {
        if (meant == QLatin1String("title"))
            return MendText::tr("題名");
        if (meant == QLatin1String("points"))
            return MendText::tr("一問を解く点の数");
        return MendText::tr("提出先フォルダー");
    }
    for (ProblemField f : problemFields)
        if (problemFieldKey(f) == meant) {
            const QString field = problemFieldName(f);
            // A space only before a name in Latin letters ("問題 2 の a").
            return field.front().unicode() < 128 ? MendText::tr("問題 %1 の %2").arg(mend.row + 1).arg(field)
                                                 : MendText::tr("問題 %1 の%2").arg(mend.row + 1).arg(field);
        }
    return MendText::tr("問題 %1").arg(mend.row + 1);
}

// What the form says: the field, never the key's name.
QString wordsOf(const CourseDocument::RowMend &mend)
{
    if (mend.key.meant.isEmpty())
        return mend.row < 0 ? MendText::tr("ファイルの「%1」は読めない項目なので、コメントにしました。"
                                           "要るなら、その値を欄に入れてください")
                                  .arg(mend.key.line)
                            : MendText::tr("問題 %1: ファイルの「%2」は読めない項目なので、コメントにしました。"
                                           "要るなら、その値を表の欄に入れてください")
                                  .arg(mend.row + 1)
                                  .arg(mend.key.line);
    return MendText::tr("%1: ファイルの「%2」をこの欄の値として読みました。値を確かめてください。"
                        "保存すると、ファイルでの書き方も直します")
        .arg(fieldOf(mend), mend.key.line);
}

} // namespace

void addMendedKeyVerdicts(CourseVerdicts &verdicts, const CourseDocument &document,
                          const ComposedCourse &composed)
{
    for (const CourseDocument::RowMend &mend : document.mendedKeys()) {
        Verdict verdict;
        verdict.severity = Severity::Warning;
        verdict.place = placeOf(mend, composed);
        verdict.detail = detailOf(mend);
        verdict.words = wordsOf(mend);
        // Added behind the verdicts already there. A row that has no entry in `verdicts` gets no
        // warning.
        if (mend.row < 0)
            verdicts.header.push_back(verdict);
        else if (std::size_t(mend.row) < verdicts.problems.size())
            verdicts.problems[std::size_t(mend.row)].verdicts.push_back(verdict);
    }
}

} // namespace zuvela
