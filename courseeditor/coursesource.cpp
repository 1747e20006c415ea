// SPDX-License-Identifier: GPL-3.0-or-later
#include "courseeditor/coursesource.h"

#include "courseeditor/keymending.h"
#include "courseeditor/tomlvalue.h"
#include "practice/coursefile.h"
#include "practice/textencoding.h"

#include <QCoreApplication>

#include <toml++/toml.h>

#include <algorithm>

namespace zuvela {

namespace {

// The context lupdate files these texts under and the program looks them up in.
struct SourceText
{
    Q_DECLARE_TR_FUNCTIONS(zuvela::CourseEditor)
};

constexpr std::string_view utf8Mark = "\xEF\xBB\xBF";

bool isBlank(const QString &line)
{
    return line.trimmed().isEmpty();
}

bool isComment(const QString &line)
{
    return line.trimmed().startsWith(u'#');
}

QString indentOf(const QString &line)
{
    qsizetype n = 0;
    while (n < line.size() && (line[n] == u' ' || line[n] == u'\t'))
        ++n;
    return line.left(n);
}

/// The UTF-16 index of a 1-based column of characters, as toml++ counts them.
int utf16Index(const QString &line, std::size_t column)
{
    int index = 0;
    for (std::size_t c = 1; c < column && index < line.size(); ++c)
        index += line[index].isHighSurrogate() && index + 1 < line.size() ? 2 : 1;
    return index;
}

SourceValue sourceValue(const QStringList &lines, const toml::source_region &at)
{
    SourceValue v;
    v.line = int(at.begin.line) - 1;
    v.endLine = int(at.end.line) - 1;
    v.begin = utf16Index(lines.value(v.line), at.begin.column);
    v.end = utf16Index(lines.value(v.endLine), at.end.column);
    return v;
}

/// A value as the form shows it: a string's own text, anything else as written.
QString shownValue(const QStringList &lines, const toml::node &node, const SourceValue &v)
{
    if (const auto *text = node.as_string())
        return QString::fromStdString(text->get());
    if (v.line == v.endLine)
        return lines.value(v.line).mid(v.begin, v.end - v.begin);
    QStringList parts{lines.value(v.line).mid(v.begin)};
    for (int l = v.line + 1; l < v.endLine; ++l)
        parts << lines.value(l);
    parts << lines.value(v.endLine).left(v.end);
    return parts.join(u'\n');
}

[[noreturn]] void refuse(const toml::source_region &at, const QString &detail)
{
    throw CourseError(int(at.begin.line), int(at.begin.column), detail);
}

QString keyName(const toml::key &key)
{
    return QString::fromStdString(std::string(key.str()));
}

/// A value that can be mended where it stands: not a table or problems of
/// its own under a header, whose lines would fall to the table above.
bool standsOnItsLines(const toml::node &value)
{
    if (const toml::table *table = value.as_table())
        return table->is_inline();
    if (const toml::array *array = value.as_array())
        return std::none_of(array->begin(), array->end(), [](const toml::node &element) {
            return element.is_table() && !element.as_table()->is_inline();
        });
    return true;
}

/// The key mended, or why it cannot be: the teacher mends it by hand then.
KeyEdit mendKey(CourseSource &source, const toml::key &key, const toml::node &value, int problem,
                const QString &meant, const QString &refusal)
{
    if (!standsOnItsLines(value))
        refuse(key.source(), refusal);
    const SourceValue at = sourceValue(source.lines, value.source());
    KeyEdit edit;
    edit.line = int(key.source().begin.line) - 1;
    edit.begin = utf16Index(source.lines.value(edit.line), key.source().begin.column);
    edit.end = utf16Index(source.lines.value(int(key.source().end.line) - 1), key.source().end.column);
    edit.endLine = at.endLine;
    edit.meant = meant;
    QStringList written;
    for (int l = edit.line; l <= edit.endLine; ++l)
        written << source.lines.value(l).trimmed();
    source.mended.push_back({problem, keyName(key), meant, written.join(u' ')});
    return edit;
}

void splitLines(std::string_view text, CourseSource &source)
{
    const QString all = QString::fromUtf8(text.data(), qsizetype(text.size()));
    source.lines = all.split(u'\n');
    source.endsWithNewline = source.lines.size() > 1 && source.lines.back().isEmpty();
    if (source.lines.back().isEmpty())
        source.lines.removeLast();
    // Lines ended by CR LF throughout are written so again.
    const qsizetype ended = source.endsWithNewline ? source.lines.size() : source.lines.size() - 1;
    bool crlf = ended > 0;
    for (qsizetype i = 0; i < ended && crlf; ++i)
        crlf = source.lines[i].endsWith(u'\r');
    if (crlf) {
        source.newline = QStringLiteral("\r\n");
        for (qsizetype i = 0; i < ended; ++i)
            source.lines[i].chop(1);
    }
}

/// The problems' lines: each from the comment lines right above its header
/// (a comment on a problem stands above it) to the next one's first line.
void findProblemLines(CourseSource &source, int afterRootValues)
{
    int floor = afterRootValues;
    for (SourceProblem &p : source.problems) {
        p.first = p.header;
        while (p.first > floor && isComment(source.lines[p.first - 1]))
            --p.first;
        floor = p.header + 1;
        for (const auto &v : p.values)
            if (v)
                floor = std::max(floor, v->endLine + 1);
    }
    for (std::size_t i = 0; i < source.problems.size(); ++i)
        source.problems[i].end =
            i + 1 < source.problems.size() ? source.problems[i + 1].first : int(source.lines.size());
    source.headerEnd = source.problems.empty() ? int(source.lines.size()) : source.problems.front().first;
}

void readProblems(const toml::node &node, CourseSource &source, std::vector<KeyEdit> &edits)
{
    const toml::array *array = node.as_array();
    if (!array || !array->is_array_of_tables())
        refuse(node.source(), SourceText::tr("問題は [[problem]] の表で書いてください"));
    for (const toml::node &element : *array) {
        const toml::table &table = *element.as_table();
        if (table.is_inline())
            source.keepsLayout = false;
        SourceProblem problem;
        problem.header = int(table.source().begin.line) - 1;
        DraftProblem read;
        read.id = int(source.problems.size());
        QStringList known, taken;
        for (ProblemField f : problemFields)
            known << problemFieldKey(f);
        for (auto &&[key, value] : table) {
            QString name = keyName(key);
            if (!known.contains(name)) {
                name = meantKey(name, known, [&](const QString &k) {
                    return taken.contains(k) || table.contains(k.toStdString());
                });
                edits.push_back(
                    mendKey(source, key, value, read.id, name,
                            SourceText::tr("問題の %1 というキーはエディターで扱えません（a、xmin、xmax、"
                                           "kind、task のどれかです）。テキストエディターで直してください")
                                .arg(keyName(key))));
                if (name.isEmpty())
                    continue;
                taken << name;
            }
            const auto field = std::find_if(problemFields.begin(), problemFields.end(),
                                            [&](ProblemField f) { return problemFieldKey(f) == name; });
            const SourceValue v = sourceValue(source.lines, value.source());
            problem.values[std::size_t(*field)] = v;
            read[*field] = shownValue(source.lines, value, v);
        }
        source.problems.push_back(problem);
        source.read.problems.push_back(read);
    }
}

} // namespace

CourseSource readCourseSource(std::string_view text)
{
    // What toml++ may not be given, the reader refuses in its own words:
    // it throws for every text that is not UTF-8.
    if (guessTextEncoding(text) != TextEncoding::Utf8) {
        parseCourse(text);
        return {};
    }
    toml::table root;
    try {
        root = toml::parse(text);
    } catch (const toml::parse_error &) {
        parseCourse(text); // throws the reader's account of the fault
        throw;
    }
    CourseSource source;
    source.byteOrderMark = text.substr(0, utf8Mark.size()) == utf8Mark;
    splitLines(source.byteOrderMark ? text.substr(utf8Mark.size()) : text, source);
    int afterRootValues = 0;
    std::vector<KeyEdit> edits;
    const QStringList known{QStringLiteral("title"), QStringLiteral("points"), QStringLiteral("results")};
    QStringList taken;
    for (auto &&[key, node] : root) {
        QString name = keyName(key);
        if (name == QLatin1String("problem")) {
            readProblems(node, source, edits);
            continue;
        }
        if (!known.contains(name)) {
            name = meantKey(name, known, [&](const QString &k) {
                return taken.contains(k) || root.contains(k.toStdString());
            });
            edits.push_back(
                mendKey(source, key, node, -1, name,
                        SourceText::tr("%1 というキーはエディターで扱えません（title、points、results、"
                                       "[[problem]] のどれかです）。テキストエディターで直してください")
                            .arg(keyName(key))));
            if (name.isEmpty())
                continue;
            taken << name;
        }
        const SourceValue v = sourceValue(source.lines, node.source());
        afterRootValues = std::max(afterRootValues, v.endLine + 1);
        if (name == QLatin1String("title")) {
            source.title = v;
            source.read.title = shownValue(source.lines, node, v);
        } else if (name == QLatin1String("points")) {
            source.points = v;
            const auto *points = node.as_integer();
            source.pointsUnreadable =
                !points || points->get() < minCoursePoints || points->get() > maxCoursePoints;
            source.read.points = source.pointsUnreadable ? defaultCoursePoints : int(points->get());
        } else if (name == QLatin1String("results")) {
            source.results = v;
            source.read.results = shownValue(source.lines, node, v);
        }
    }
    applyKeyEdits(source, edits);
    findProblemLines(source, afterRootValues);
    return source;
}

namespace {

/// The lines of a part of the source, each of which a change turns into none,
/// one or more lines; `before` holds lines put in front of them all.
struct Slots
{
    QStringList before;
    std::vector<QStringList> lines;
    int base = 0;

    Slots(const QStringList &source, int from, int to) : base(from)
    {
        for (int l = from; l < to; ++l)
            lines.push_back({source[l]});
    }
    QStringList &at(int line) { return lines[std::size_t(line - base)]; }

    void replace(const QStringList &source, const SourceValue &v, const QString &text)
    {
        at(v.line) = {source[v.line].left(v.begin) + text + source[v.endLine].mid(v.end)};
        for (int l = v.line + 1; l <= v.endLine; ++l)
            at(l).clear();
    }
    /// The value's line goes; a comment at its end stays in its place.
    void remove(const QStringList &source, const SourceValue &v)
    {
        const QString rest = source[v.endLine].mid(v.end).trimmed();
        at(v.line) = rest.startsWith(u'#') ? QStringList{indentOf(source[v.line]) + rest} : QStringList{};
        for (int l = v.line + 1; l <= v.endLine; ++l)
            at(l).clear();
    }
    /// `line`'s output index in `out` for each slot, as they are appended.
    void appendTo(QStringList &out, std::vector<int> *starts = nullptr) const
    {
        out += before;
        for (const QStringList &slot : lines) {
            if (starts)
                starts->push_back(int(out.size()));
            out += slot;
        }
    }
};

/// One blank line between a problem and what comes before it, where the
/// form's order has put it after other lines than in the file.
void separate(QStringList &out, const QStringList &next)
{
    if (!out.isEmpty() && !isBlank(out.back()) && !next.isEmpty() && !isBlank(next.front()))
        out << QString();
}

struct HeaderValue
{
    const std::optional<SourceValue> &at;
    QString key;
    bool changed;
    bool given;
    QString text;
};

/// The title, points and results lines. Returns whether a line was added.
bool composeHeader(const CourseSource &source, const CourseDraft &draft, QStringList &out)
{
    Slots header(source.lines, 0, source.headerEnd);
    const HeaderValue values[] = {
        {source.title, QStringLiteral("title"), draft.title != source.read.title, !draft.title.isEmpty(),
         tomlString(draft.title)},
        {source.points, QStringLiteral("points"), draft.points != source.read.points || source.pointsUnreadable,
         draft.points != defaultCoursePoints || source.isNew() || source.points.has_value(),
         QString::number(draft.points)},
        {source.results, QStringLiteral("results"), draft.results != source.read.results,
         !draft.results.isEmpty(), tomlString(draft.results)},
    };
    // New lines go after the last of these, or after the file's opening comments.
    int anchor = -1;
    for (const HeaderValue &v : values)
        if (v.at)
            anchor = std::max(anchor, v.at->endLine);
    if (anchor < 0)
        for (int l = source.headerEnd - 1; l >= 0 && anchor < 0; --l)
            if (!isBlank(source.lines[l]))
                anchor = l;
    bool added = false;
    for (const HeaderValue &v : values) {
        if (v.at && v.changed) {
            if (v.given)
                header.replace(source.lines, *v.at, v.text);
            else
                header.remove(source.lines, *v.at);
        } else if (!v.at && v.given) {
            (anchor < 0 ? header.before : header.at(anchor)) << v.key + QStringLiteral(" = ") + v.text;
            added = true;
        }
    }
    header.appendTo(out);
    return added;
}

/// A field's value as the file holds it: the kind and the task strings, a
/// number as a teacher writes one by hand.
QString valueText(ProblemField field, const QString &shown)
{
    return isCheckedField(field) ? tomlString(shown) : tomlNumber(shown);
}

QString keyLine(ProblemField field, const QString &shown)
{
    return problemFieldKey(field) + QStringLiteral(" = ") + valueText(field, shown);
}

QStringList newProblemLines(const DraftProblem &problem)
{
    QStringList lines{QStringLiteral("[[problem]]")};
    for (ProblemField f : problemFields)
        if (!problem[f].isEmpty())
            lines << keyLine(f, problem[f]);
    return lines;
}

/// A problem read from the file, in its own lines with the form's values.
Slots keptProblemLines(const CourseSource &source, int block, const DraftProblem &problem)
{
    const SourceProblem &p = source.problems[std::size_t(block)];
    const DraftProblem &read = source.read.problems[std::size_t(block)];
    Slots kept(source.lines, p.first, p.end);
    int anchor = p.header; // a value given anew goes after the ones before it
    for (ProblemField f : problemFields) {
        const std::optional<SourceValue> &at = p.values[std::size_t(f)];
        if (at) {
            if (problem[f] != read[f]) {
                if (problem[f].isEmpty())
                    kept.remove(source.lines, *at);
                else
                    kept.replace(source.lines, *at, valueText(f, problem[f]));
            }
            anchor = std::max(anchor, at->endLine);
        } else if (!problem[f].isEmpty()) {
            kept.at(anchor) << keyLine(f, problem[f]);
        }
    }
    return kept;
}

Place placeOf(const toml::node &node)
{
    return {int(node.source().begin.line), int(node.source().begin.column)};
}

/// Where the values stand, as the reader will name them: read from the text.
void findPlaces(ComposedCourse &composed)
{
    const QByteArray text = composed.text().toUtf8();
    toml::table root;
    try {
        root = toml::parse(std::string_view(text.constData(), std::size_t(text.size())));
    } catch (const toml::parse_error &) {
        return; // a value kept as the teacher wrote it that is not TOML
    }
    if (const toml::node *n = root.get("title"))
        composed.title = placeOf(*n);
    if (const toml::node *n = root.get("points"))
        composed.points = placeOf(*n);
    if (const toml::node *n = root.get("results"))
        composed.results = placeOf(*n);
    const toml::array *problems = root.get_as<toml::array>("problem");
    for (std::size_t i = 0; problems && i < problems->size() && i < composed.problems.size(); ++i)
        if (const toml::table *table = problems->get(i)->as_table())
            for (ProblemField f : problemFields)
                if (const toml::node *n = table->get(problemFieldKey(f).toStdString()))
                    composed.problems[i].values[std::size_t(f)] = placeOf(*n);
}

} // namespace

QString ComposedCourse::text() const
{
    return lines.isEmpty() ? QString() : lines.join(newline) + (endsWithNewline ? newline : QString());
}

QByteArray ComposedCourse::bytes() const
{
    return (byteOrderMark ? QByteArray(utf8Mark.data(), qsizetype(utf8Mark.size())) : QByteArray()) +
           text().toUtf8();
}

ComposedCourse composeCourse(const CourseSource &given, const CourseDraft &draft,
                             const std::function<int(int id)> &blockOf)
{
    // A file whose problems cannot be kept in its lines is written anew.
    const CourseSource fresh;
    const CourseSource &source = given.keepsLayout ? given : fresh;
    ComposedCourse composed;
    composed.newline = given.newline;
    composed.byteOrderMark = given.byteOrderMark;
    composed.endsWithNewline = source.endsWithNewline;
    composed.rewritten = !given.keepsLayout;
    const bool headerGrew = composeHeader(source, draft, composed.lines);
    composed.headerEnd = int(composed.lines.size());
    int previous = headerGrew ? -2 : -1; // the block written last; -1 the header as read
    for (const DraftProblem &problem : draft.problems) {
        const int block = source.isNew() ? -1 : blockOf(problem.id);
        ComposedProblem placed;
        if (block >= 0 && block < int(source.problems.size())) {
            const Slots kept = keptProblemLines(source, block, problem);
            if (block != previous + 1) {
                QStringList first;
                for (const QStringList &slot : kept.lines)
                    first += slot;
                separate(composed.lines, first);
            }
            placed.first = int(composed.lines.size());
            std::vector<int> starts;
            kept.appendTo(composed.lines, &starts);
            placed.header = starts[std::size_t(source.problems[std::size_t(block)].header - kept.base)];
            previous = block;
        } else {
            const QStringList lines = newProblemLines(problem);
            separate(composed.lines, lines);
            placed.first = int(composed.lines.size());
            placed.header = placed.first;
            composed.lines += lines;
            previous = -2;
        }
        placed.end = int(composed.lines.size());
        composed.problems.push_back(placed);
    }
    // The file ends as it ended: a problem that was last but one keeps its
    // blank line after it only where more follows.
    const auto trailingBlanks = [](const QStringList &lines) {
        qsizetype n = 0;
        while (n < lines.size() && isBlank(lines[lines.size() - 1 - n]))
            ++n;
        return n;
    };
    const qsizetype ended = trailingBlanks(source.lines);
    for (qsizetype n = trailingBlanks(composed.lines); n > ended && !composed.problems.empty(); --n) {
        composed.lines.removeLast();
        composed.problems.back().end = std::min(composed.problems.back().end, int(composed.lines.size()));
    }
    findPlaces(composed);
    return composed;
}

} // namespace zuvela
