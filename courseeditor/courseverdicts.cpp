// SPDX-License-Identifier: GPL-3.0-or-later
#include "courseeditor/courseverdicts.h"

#include "practice/solvability.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <numeric>

namespace zuvela {

namespace {

// The context lupdate files these texts under and the program looks them up in.
struct VerdictText
{
    Q_DECLARE_TR_FUNCTIONS(zuvela::CourseEditor)
};

// A problem is read after this many of the simplest problems, y = x over the
// whole plane, which any points solve: its number in the reader's message is
// then its own.
const QString standIn = QStringLiteral("[[problem]]\na = 1\n");

std::optional<PracticeCourse> read(const QString &text, CourseError *fault = nullptr)
{
    const QByteArray bytes = text.toUtf8();
    try {
        return parseCourse(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    } catch (const CourseError &error) {
        if (fault)
            *fault = error;
        return std::nullopt;
    }
}

QString linesText(const QStringList &lines, int from, int to)
{
    QString text;
    for (int l = from; l < to; ++l)
        text += lines[l] + u'\n';
    return text;
}

bool isUnreduced(const QString &shown)
{
    const qsizetype slash = shown.indexOf(u'/');
    if (slash < 0)
        return false;
    const qint64 p = shown.left(slash).remove(u'-').toLongLong();
    const qint64 q = shown.mid(slash + 1).toLongLong();
    return p != 0 && q != 0 && std::gcd(p, q) > 1;
}

// The numbers of a problem, as its picture shows them.
constexpr std::array<ProblemField, 3> numberFields{ProblemField::A, ProblemField::Xmin, ProblemField::Xmax};

const QString &shownText(const CourseProblem &p, ProblemField f)
{
    return f == ProblemField::A ? p.constantText : f == ProblemField::Xmin ? p.xminText : p.xmaxText;
}

bool samePicture(const CourseProblem &a, const CourseProblem &b)
{
    return a.kind == b.kind && a.task == b.task && a.constantText == b.constantText &&
           a.hasInterval == b.hasInterval && a.xminText == b.xminText && a.xmaxText == b.xmaxText;
}

// Fewer than twice the points asked for: the student must find nearly
// every one of them.
void warnOfFewPoints(const CourseProblem &p, int points, Place header, ProblemVerdicts &result)
{
    const int countable = countablePoints(Graph{p.kind, p.constant}, p.xmin, p.xmax, 2 * points);
    if (countable < 2 * points)
        result.verdicts.push_back(
            {Severity::Warning, header,
             VerdictText::tr("この変域で数えられる点: %1 個（一問 %2 点）。点を見つけにくいかもしれません")
                 .arg(countable)
                 .arg(points)});
}

void sortErrorsFirst(std::vector<Verdict> &verdicts)
{
    std::stable_sort(verdicts.begin(), verdicts.end(),
                     [](const Verdict &a, const Verdict &b) { return a.severity < b.severity; });
}

} // namespace

QString Verdict::text() const
{
    return CourseError(place.line, place.column, detail).text();
}

bool ProblemVerdicts::hasError() const
{
    return std::any_of(verdicts.begin(), verdicts.end(),
                       [](const Verdict &v) { return v.severity == Severity::Error; });
}

bool CourseVerdicts::hasErrors() const
{
    const auto error = [](const Verdict &v) { return v.severity == Severity::Error; };
    return std::any_of(header.begin(), header.end(), error) || std::any_of(file.begin(), file.end(), error) ||
           std::any_of(problems.begin(), problems.end(), [](const ProblemVerdicts &p) { return p.hasError(); });
}

std::vector<Verdict> CourseVerdicts::all() const
{
    std::vector<Verdict> verdicts = header;
    for (const ProblemVerdicts &p : problems)
        verdicts.insert(verdicts.end(), p.verdicts.begin(), p.verdicts.end());
    verdicts.insert(verdicts.end(), file.begin(), file.end());
    return verdicts;
}

ProblemVerdicts CourseJudge::judgeProblem(const ComposedCourse &composed, int index, int points)
{
    const ComposedProblem &at = composed.problems[std::size_t(index)];
    const QString lines = linesText(composed.lines, at.first, at.end);
    const QString key = QStringLiteral("%1\x1f%2\x1f%3\x1f").arg(points).arg(index).arg(at.first) + lines;
    if (const auto seen = m_seen.constFind(key); seen != m_seen.constEnd())
        return *seen;

    const QString before = QStringLiteral("points = %1\n").arg(points) + standIn.repeated(index);
    const int shift = at.first + 1 - (int(before.count(u'\n')) + 1); // check line to saved line
    const Place header{at.header + 1, 1};
    ProblemVerdicts result;
    CourseError fault(0, 0, {});
    if (const std::optional<PracticeCourse> course = read(before + lines, &fault)) {
        const CourseProblem &p = course->problems[std::size_t(index)];
        result.problem = p;
        if (p.task == ProblemTask::Plot) // a graph to read is drawn, not plotted
            warnOfFewPoints(p, points, header, result);
        for (ProblemField f : numberFields)
            if (isUnreduced(shownText(p, f)))
                result.verdicts.push_back({Severity::Warning, at.values[std::size_t(f)],
                                           VerdictText::tr("%1 の %2 は約分されずに、そのまま示されます")
                                               .arg(problemFieldKey(f), shownText(p, f))});
    } else {
        const bool placed = fault.line() > 0 && fault.line() + shift > at.first;
        result.verdicts.push_back({Severity::Error,
                                   placed ? Place{fault.line() + shift, fault.column()} : Place{},
                                   fault.detail()});
        // A problem whose only fault is the course's points still has a picture.
        if (const std::optional<PracticeCourse> course =
                read(QStringLiteral("points = 1\n") + standIn.repeated(index) + lines))
            result.problem = course->problems[std::size_t(index)];
    }
    if (m_seen.size() > 4000)
        m_seen.clear();
    m_seen.insert(key, result);
    return result;
}

CourseVerdicts CourseJudge::judge(const ComposedCourse &composed, const CourseDraft &draft)
{
    CourseVerdicts verdicts;
    // The title, points and results as the reader reads them, before a problem.
    CourseError fault(0, 0, {});
    const std::optional<PracticeCourse> header =
        read(linesText(composed.lines, 0, composed.headerEnd) + standIn, &fault);
    if (!header)
        verdicts.header.push_back({Severity::Error,
                                   fault.line() > composed.headerEnd ? Place{} : Place{fault.line(), fault.column()},
                                   fault.detail()});
    else if (header->title.isEmpty())
        verdicts.header.push_back({Severity::Warning, composed.title,
                                   VerdictText::tr("題名がありません。ファイルの名前が題名になります")});

    for (int i = 0; i < int(composed.problems.size()); ++i) {
        ProblemVerdicts problem = judgeProblem(composed, i, draft.points);
        for (int j = 0; j < i && problem.problem && !problem.hasError(); ++j) {
            const ProblemVerdicts &earlier = verdicts.problems[std::size_t(j)];
            if (earlier.problem && !earlier.hasError() && samePicture(*earlier.problem, *problem.problem)) {
                problem.verdicts.push_back({Severity::Warning,
                                            {composed.problems[std::size_t(i)].header + 1, 1},
                                            VerdictText::tr("%1 番目の問題と同じです").arg(j + 1)});
                break;
            }
        }
        sortErrorsFirst(problem.verdicts);
        verdicts.problems.push_back(std::move(problem));
    }

    // The file as a whole: what no part of it says alone.
    if (composed.rewritten)
        verdicts.file.push_back({Severity::Warning, {},
                                 VerdictText::tr("問題が [[problem]] の表で書かれていないので、保存すると表に書き直され、"
                                                 "コメントは残りません")});
    const QByteArray bytes = composed.bytes();
    if (bytes.size() > maxCourseFileBytes)
        verdicts.file.push_back(
            {Severity::Error, {}, VerdictText::tr("ファイルが大きすぎます（1 MB までです）")});
    const std::optional<PracticeCourse> course = read(composed.text(), &fault);
    if (course && !verdicts.hasErrors())
        verdicts.course = course;
    else if (!course && !verdicts.hasErrors())
        verdicts.file.push_back({Severity::Error, {fault.line(), fault.column()}, fault.detail()});
    return verdicts;
}

} // namespace zuvela
