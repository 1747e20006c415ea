// SPDX-License-Identifier: GPL-3.0-or-later
#include "courseeditor/courseverdicts.h"

#include "courseeditor/planewarnings.h"
#include "practice/coursenumber.h"
#include "practice/resultsfolder.h"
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

/// A field of the course as the form labels it.
QString courseFieldName(CourseKey key)
{
    switch (key) {
    case CourseKey::Title:
        return VerdictText::tr("題名");
    case CourseKey::Points:
        return VerdictText::tr("一問を解く点の数");
    case CourseKey::Results:
        return VerdictText::tr("提出先フォルダー");
    case CourseKey::A:
        return problemFieldName(ProblemField::A);
    case CourseKey::Xmin:
        return problemFieldName(ProblemField::Xmin);
    case CourseKey::Xmax:
        return problemFieldName(ProblemField::Xmax);
    case CourseKey::Kind:
        return problemFieldName(ProblemField::Kind);
    case CourseKey::Task:
        return problemFieldName(ProblemField::Task);
    case CourseKey::Problem:
        return VerdictText::tr("問題");
    case CourseKey::None:
        break;
    }
    return VerdictText::tr("ファイル");
}

CourseKey courseKeyOf(ProblemField field)
{
    switch (field) {
    case ProblemField::A:
        return CourseKey::A;
    case ProblemField::Xmin:
        return CourseKey::Xmin;
    case ProblemField::Xmax:
        return CourseKey::Xmax;
    case ProblemField::Kind:
        return CourseKey::Kind;
    case ProblemField::Task:
        break;
    }
    return CourseKey::Task;
}

/// "問題 3 の a", "問題 3 の変域", "問題 3"; a field of the course alone.
QString subjectOf(CourseKey key, int problem, const QString &part = {})
{
    if (problem <= 0)
        return courseFieldName(key);
    if (part.isEmpty() && key == CourseKey::Problem)
        return VerdictText::tr("問題 %1").arg(problem);
    const QString field = part.isEmpty() ? courseFieldName(key) : part;
    // "問題 3 の a" with a space before a letter, "問題 3 の変域" without.
    if (!field.isEmpty() && field.front().unicode() < 0x80)
        return VerdictText::tr("問題 %1 の %2").arg(problem).arg(field);
    return VerdictText::tr("問題 %1 の%2").arg(problem).arg(field);
}

QString saying(const QString &subject, const QString &what)
{
    return VerdictText::tr("%1: %2").arg(subject, what);
}

QString interval()
{
    return VerdictText::tr("変域");
}

/// A fault of the reader in the form's words, from what the reader tells of
/// it; `points` is the course's.
QString formWords(const CourseError &error, int points)
{
    const CourseFaultAbout &f = error.about();
    const QString subject = subjectOf(f.key, f.problem);
    switch (f.fault) {
    case CourseFault::Unreadable:
        break;
    case CourseFault::UnknownKey:
        return saying(subject, VerdictText::tr("「%1」という項目は読めません。ファイルのその行を直すか消してください")
                                   .arg(f.word));
    case CourseFault::NotText:
        return saying(subject, VerdictText::tr("文字で書いてください"));
    case CourseFault::NotNumber:
        return saying(subject, VerdictText::tr("数か分数で書いてください"));
    case CourseFault::OutOfRange:
        if (f.key == CourseKey::Points)
            return saying(subject, VerdictText::tr("%1 から %2 までの整数にしてください")
                                       .arg(minCoursePoints)
                                       .arg(maxCoursePoints));
        return saying(subject, VerdictText::tr("-13 から 13 までの数にしてください"));
    case CourseFault::ZeroDenominator:
        return saying(subject, VerdictText::tr("分母が 0 です"));
    case CourseFault::TooLong:
        return saying(subject, VerdictText::tr("%1 は長すぎて問題の絵に収まりません。小数は %2 文字まで、"
                                               "分数は分子と分母を %3 桁までにしてください")
                                   .arg(f.word)
                                   .arg(longestShownDecimal)
                                   .arg(longestShownTerm));
    case CourseFault::Zero:
        return saying(subject, VerdictText::tr("0 にはできません（y = 0x は比例の式ではありません）"));
    case CourseFault::UnknownWord:
        if (f.key == CourseKey::Kind)
            return saying(subject, VerdictText::tr("「%1」は読めません。チェックを付けると反比例 y = a/x、"
                                                   "外すと比例 y = a x になります")
                                       .arg(f.word));
        return saying(subject, VerdictText::tr("「%1」は読めません。チェックを付けるとグラフから式を読み取る問題、"
                                               "外すと点を打つ問題になります")
                                   .arg(f.word));
    case CourseFault::Missing:
        if (f.key == CourseKey::Problem)
            return saying(subject, VerdictText::tr("一つもありません。「追加」で問題を加えてください"));
        return saying(subject, VerdictText::tr("空欄です。数か分数を書いてください"));
    case CourseFault::NotTables:
        return saying(subject, VerdictText::tr("ファイルでの書き方が読めません"));
    case CourseFault::TooMany:
        return saying(subject, VerdictText::tr("問題は %1 個までです").arg(maxCourseProblems));
    case CourseFault::EmptyInterval:
        return saying(subjectOf(f.key, f.problem, interval()),
                      VerdictText::tr("左端は右端より小さくしてください"));
    case CourseFault::NotReadable:
        return saying(subject, VerdictText::tr("グラフが x も y も整数の点（x は 0 以外）を変域の中で通らないので、"
                                               "読み取れません。a か変域を変えてください"));
    case CourseFault::TooFewPoints:
        return saying(subjectOf(f.key, f.problem, interval()),
                      VerdictText::tr("数えられる点が %1 個しかありません（一問を解く点の数は %2）。"
                                      "変域を広げるか、一問を解く点の数を減らしてください")
                          .arg(f.count)
                          .arg(points));
    case CourseFault::NotAFolder:
        if (nativePathStyle() == PathStyle::Windows)
            return saying(subject, VerdictText::tr("Z:\\ のようなドライブか \\\\サーバー\\共有 で始まるフォルダーの"
                                                   "パスか、~/ で始まるホームの中のパスにしてください"));
        return saying(subject, VerdictText::tr("/ で始まるフォルダーのパスか、~/ で始まるホームの中のパスにしてください"));
    case CourseFault::FolderTrick:
        return saying(subject, VerdictText::tr("パスに制御文字や . と .. は書けません"));
    }
    // Not UTF-8, or not TOML: only the text itself can be mended, as the reader tells.
    return saying(subject, error.detail());
}

Verdict errorVerdict(const CourseError &error, Place place, int points)
{
    return {Severity::Error, place, error.detail(), formWords(error, points)};
}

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
void warnOfFewPoints(const CourseProblem &p, int number, int points, Place header, ProblemVerdicts &result)
{
    const int countable = countablePoints(Graph{p.kind, p.constant}, p.xmin, p.xmax, 2 * points);
    if (countable < 2 * points)
        result.verdicts.push_back(
            {Severity::Warning, header,
             VerdictText::tr("この変域で数えられる点: %1 個（一問 %2 点）。点を見つけにくいかもしれません")
                 .arg(countable)
                 .arg(points),
             saying(subjectOf(CourseKey::Problem, number, interval()),
                    VerdictText::tr("数えられる点は %1 個（一問を解く点の数は %2）。点を見つけにくいかもしれません")
                        .arg(countable)
                        .arg(points))});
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

QString Verdict::placeText() const
{
    if (place.line <= 0)
        return {};
    if (place.column <= 0)
        return VerdictText::tr("ファイルの %1 行目").arg(place.line);
    return VerdictText::tr("ファイルの %1 行目 %2 列").arg(place.line).arg(place.column);
}

QString Verdict::wordsWithPlace() const
{
    return place.line > 0 ? VerdictText::tr("%1（%2）").arg(shownWords(), placeText()) : shownWords();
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
        for (const QString &hidden : hiddenPartWarnings(p)) // what the student's plane cannot show
            result.verdicts.push_back({Severity::Warning, header, hidden,
                                       saying(subjectOf(CourseKey::Problem, index + 1, interval()), hidden)});
        if (p.task == ProblemTask::Plot) // a graph to read is drawn, not plotted
            warnOfFewPoints(p, index + 1, points, header, result);
        for (ProblemField f : numberFields)
            if (isUnreduced(shownText(p, f)))
                result.verdicts.push_back(
                    {Severity::Warning, at.values[std::size_t(f)],
                     VerdictText::tr("%1 の %2 は約分されずに、そのまま示されます")
                         .arg(problemFieldKey(f), shownText(p, f)),
                     saying(subjectOf(courseKeyOf(f), index + 1),
                            VerdictText::tr("%1 は約分されずに、そのまま示されます").arg(shownText(p, f)))});
    } else {
        const bool placed = fault.line() > 0 && fault.line() + shift > at.first;
        result.verdicts.push_back(
            errorVerdict(fault, placed ? Place{fault.line() + shift, fault.column()} : Place{}, points));
        // A problem whose only fault is the course's points still has a picture.
        if (const std::optional<PracticeCourse> course =
                read(QStringLiteral("points = 1\n") + standIn.repeated(index) + lines)) {
            result.problem = course->problems[std::size_t(index)];
            // Often the reason its points are too few.
            for (const QString &hidden : hiddenPartWarnings(*result.problem))
                result.verdicts.push_back({Severity::Warning, header, hidden,
                                           saying(subjectOf(CourseKey::Problem, index + 1, interval()), hidden)});
        }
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
        verdicts.header.push_back(errorVerdict(
            fault, fault.line() > composed.headerEnd ? Place{} : Place{fault.line(), fault.column()}, draft.points));
    else if (header->title.isEmpty())
        verdicts.header.push_back({Severity::Warning, composed.title,
                                   VerdictText::tr("題名がありません。ファイルの名前が題名になります"),
                                   saying(courseFieldName(CourseKey::Title),
                                          VerdictText::tr("空欄なので、ファイルの名前が題名になります"))});

    for (int i = 0; i < int(composed.problems.size()); ++i) {
        ProblemVerdicts problem = judgeProblem(composed, i, draft.points);
        for (int j = 0; j < i && problem.problem && !problem.hasError(); ++j) {
            const ProblemVerdicts &earlier = verdicts.problems[std::size_t(j)];
            if (earlier.problem && !earlier.hasError() && samePicture(*earlier.problem, *problem.problem)) {
                problem.verdicts.push_back({Severity::Warning,
                                            {composed.problems[std::size_t(i)].header + 1, 1},
                                            VerdictText::tr("%1 番目の問題と同じです").arg(j + 1),
                                            saying(subjectOf(CourseKey::Problem, i + 1),
                                                   VerdictText::tr("問題 %1 と同じです").arg(j + 1))});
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
                                                 "コメントは残りません"),
                                 saying(courseFieldName(CourseKey::Problem),
                                        VerdictText::tr("ファイルでの書き方が違うので、保存すると書き直され、"
                                                        "ファイルのコメントは残りません"))});
    const QByteArray bytes = composed.bytes();
    if (bytes.size() > maxCourseFileBytes)
        verdicts.file.push_back({Severity::Error, {}, VerdictText::tr("ファイルが大きすぎます（1 MB までです）"),
                                 saying(courseFieldName(CourseKey::None),
                                        VerdictText::tr("大きすぎます（1 MB までです）"))});
    const std::optional<PracticeCourse> course = read(composed.text(), &fault);
    if (course && !verdicts.hasErrors())
        verdicts.course = course;
    else if (!course && !verdicts.hasErrors())
        verdicts.file.push_back(errorVerdict(fault, {fault.line(), fault.column()}, draft.points));
    return verdicts;
}

} // namespace zuvela
