// SPDX-License-Identifier: GPL-3.0-or-later
#include "courseeditor/keymending.h"

#include <algorithm>

namespace zuvela {

namespace {

/// Edits, in the optimal string alignment sense: a letter missed, one too
/// many, another one, two swapped.
int editDistance(const QString &a, const QString &b)
{
    // d[i][j] holds the fewest edits between the first i letters of a and the first j of b. Row
    // and column 0 stand for an empty beginning, so they hold plain lengths.
    std::vector<std::vector<int>> d(std::size_t(a.size() + 1), std::vector<int>(std::size_t(b.size() + 1)));
    for (qsizetype i = 0; i <= a.size(); ++i)
        d[std::size_t(i)][0] = int(i);
    for (qsizetype j = 0; j <= b.size(); ++j)
        d[0][std::size_t(j)] = int(j);
    for (qsizetype i = 1; i <= a.size(); ++i)
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const auto I = std::size_t(i), J = std::size_t(j);
            const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
            // As letter changes a swap would cost 2; the test after this one looks two rows back
            // and counts it as 1: "xmni" against "xmin" ends at d[2][2] + 1 = 1.
            d[I][J] = std::min({d[I - 1][J] + 1, d[I][J - 1] + 1, d[I - 1][J - 1] + cost});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[I][J] = std::min(d[I][J], d[I - 2][J - 2] + 1);
        }
    return d[std::size_t(a.size())][std::size_t(b.size())];
}

QString lineIndent(const QString &line)
{
    qsizetype n = 0;
    while (n < line.size() && (line[n] == u' ' || line[n] == u'\t'))
        ++n;
    return line.left(n);
}

} // namespace

// Collects every near key before choosing, so a tie gives an empty result: with xmin and xmax both
// known, "xmix" is one edit from each. Only `written` is lowered for the distance, so a capital in
// a known key counts as an edit.
QString meantKey(const QString &written, const QStringList &known,
                 const std::function<bool(const QString &)> &given)
{
    QStringList near;
    for (const QString &key : known)
        if (written.compare(key, Qt::CaseInsensitive) == 0 ||
            (key.size() >= 3 && editDistance(written.toLower(), key) <= 1))
            near << key;
    return near.size() == 1 && !given(near.front()) ? near.front() : QString();
}

void applyKeyEdits(CourseSource &source, const std::vector<KeyEdit> &edits)
{
    // Pointers into `source` itself, so nothing below may add or remove problems or values while
    // they are in use.
    std::vector<SourceValue *> values;
    for (std::optional<SourceValue> *v : {&source.title, &source.points, &source.results})
        if (*v)
            values.push_back(&**v);
    for (SourceProblem &p : source.problems)
        for (std::optional<SourceValue> &v : p.values)
            if (v)
                values.push_back(&*v);
    for (const KeyEdit &edit : edits) {
        // Both ends are included and the indent stays: "  foo: 3" becomes "  # foo: 3". No line is
        // added or removed, so line numbers elsewhere still hold.
        if (edit.meant.isEmpty()) {
            for (int l = edit.line; l <= edit.endLine; ++l)
                source.lines[l] = lineIndent(source.lines[l]) + QStringLiteral("# ") +
                                  source.lines[l].mid(lineIndent(source.lines[l]).size());
            continue;
        }
        QString &line = source.lines[edit.line];
        line = line.left(edit.begin) + edit.meant + line.mid(edit.end);
        // Negative when the key gets shorter. With "xmn" at 2 to 5 made "xmin", a value at 7 to 9
        // moves to 8 to 10. Start and end are tested apart because a value may end on a later
        // line, and then only its start moves.
        const int by = int(edit.meant.size()) - (edit.end - edit.begin);
        for (SourceValue *v : values) {
            if (v->line == edit.line && v->begin >= edit.end)
                v->begin += by;
            if (v->endLine == edit.line && v->end >= edit.end)
                v->end += by;
        }
    }
}

} // namespace zuvela
