// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/coursefile.h"

#include "numbers/fieldreading.h"
#include "numbers/textnumber.h"
#include "practice/coursenumber.h"
#include "practice/resultsfolder.h"
#include "practice/readability.h"
#include "practice/solvability.h"
#include "practice/textencoding.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <toml++/toml.h>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace zuvela {

namespace {

// The context lupdate files these texts under and the program looks them up in.
struct CourseText
{
    Q_DECLARE_TR_FUNCTIONS(zuvela::CourseFile)
};

QString placeText(int line, int column)
{
    if (line <= 0)
        return {};
    if (column <= 0)
        return CourseText::tr("%1 行目").arg(line);
    return CourseText::tr("%1 行目 %2 列").arg(line).arg(column);
}

[[noreturn]] void fail(const toml::source_region &at, const QString &detail, CourseFaultAbout about)
{
    throw CourseError(int(at.begin.line), int(at.begin.column), detail, std::move(about));
}

/// `about` with what is wrong, and the word or count its message quotes.
CourseFaultAbout with(CourseFaultAbout about, CourseFault fault, QString word = {}, int count = 0)
{
    about.fault = fault;
    about.word = std::move(word);
    about.count = count;
    return about;
}

QString keyName(const toml::key &key)
{
    return QString::fromStdString(std::string(key.str()));
}

// The range both the constant and the interval ends keep to: the plane's x axis.
constexpr double planeLimit = 13;

struct ReadNumber
{
    double value;
    QString text;
};

/// A fraction as readWrittenFraction reads it, its value the double nearest p/q.
std::optional<double> readFraction(const QString &plain, const toml::source_region &at, const QString &name,
                                   const CourseFaultAbout &about)
{
    const std::optional<WrittenFraction> fraction = readWrittenFraction(plain);
    if (!fraction)
        return std::nullopt;
    const double p = fraction->numerator.toDouble();
    const double q = fraction->denominator.toDouble();
    if (q == 0)
        fail(at, CourseText::tr("%1 の分母が 0 です").arg(name), with(about, CourseFault::ZeroDenominator));
    return (fraction->negative ? -p : p) / q;
}

/// A number, or a text read as the fields read theirs (full-width forms, the
/// input method's dashes), or a fraction, with the form the picture shows it
/// in. PracticeCourse files travel between machines, so their decimal point
/// is always ".".
ReadNumber readNumber(const toml::node &node, const QString &name, const CourseFaultAbout &about)
{
    const toml::source_region &at = node.source();
    ReadNumber number{};
    QString written;
    if (const auto *integer = node.as_integer()) {
        const std::int64_t v = integer->get();
        if (v < -planeLimit || v > planeLimit)
            fail(at, CourseText::tr("%1 は -13 から 13 までの数にしてください").arg(name),
                 with(about, CourseFault::OutOfRange));
        number.value = double(v);
        written = QString::number(v);
    } else if (const auto *real = node.as_floating_point()) {
        number.value = real->get();
        written = doubleToText(number.value, QLatin1Char('.'));
    } else if (const auto *string = node.as_string()) {
        const QString typed = QString::fromStdString(string->get());
        written = plainFieldText(typed);
        if (const std::optional<double> fraction = readFraction(written, at, name, about)) {
            number.value = *fraction;
        } else {
            try {
                number.value = textToDouble(written, QLatin1Char('.'), typed);
            } catch (const AppError &) {
                fail(at, CourseText::tr("%1 は数か分数で書いてください").arg(name),
                     with(about, CourseFault::NotNumber));
            }
        }
    } else {
        fail(at, CourseText::tr("%1 は数か分数で書いてください").arg(name), with(about, CourseFault::NotNumber));
    }
    if (!std::isfinite(number.value) || number.value < -planeLimit || number.value > planeLimit)
        fail(at, CourseText::tr("%1 は -13 から 13 までの数にしてください").arg(name),
             with(about, CourseFault::OutOfRange));
    // Whatever textToDouble or doubleToText gives, shownNumberText reads.
    number.text = shownNumberText(written).value_or(written.trimmed());
    if (!fitsCoursePicture(number.text))
        fail(at, CourseText::tr(
                     "%1 の %2 は長すぎて問題の絵に収まりません。小数は %3 文字まで、分数は分子と分母を "
                     "%4 桁までにしてください")
                     .arg(name, number.text)
                     .arg(longestShownDecimal)
                     .arg(longestShownTerm),
             with(about, CourseFault::TooLong, number.text));
    return number;
}

/// A value as the teacher wrote it, for a message that quotes it: a string
/// without its quotes, anything else as TOML writes it.
QString writtenWord(const toml::node &node)
{
    if (const auto *text = node.as_string())
        return QString::fromStdString(text->get());
    std::ostringstream written;
    node.visit([&](const auto &value) { written << value; });
    return QString::fromStdString(written.str());
}

// "proportion" (y = a x, also when the key is left out) or "inverse" (y = a/x).
GraphKind readKind(const toml::node &node, CourseFaultAbout about)
{
    const auto *text = node.as_string();
    if (text && text->get() == "proportion")
        return GraphKind::Proportion;
    if (text && text->get() == "inverse")
        return GraphKind::Inverse;
    fail(node.source(), CourseText::tr("kind は \"proportion\"（比例 y = a x）か \"inverse\"（反比例 y = a/x）で書いてください"),
         with(std::move(about), CourseFault::UnknownWord, writtenWord(node)));
}

// "plot" (also when the key is left out) or "read".
ProblemTask readTask(const toml::node &node, CourseFaultAbout about)
{
    const auto *text = node.as_string();
    if (text && text->get() == "plot")
        return ProblemTask::Plot;
    if (text && text->get() == "read")
        return ProblemTask::Read;
    fail(node.source(), CourseText::tr("task は \"plot\"（点を打つ）か \"read\"（グラフから式を読む）で書いてください"),
         with(std::move(about), CourseFault::UnknownWord, writtenWord(node)));
}

// A graph to read must pass through a point of whole x and y that the plane
// shows within the interval: no student can read any other exactly.
void refuseUnreadable(const CourseProblem &problem, const toml::table &table, int number)
{
    const std::optional<ExactNumber> a = readExactNumber(problem.constantText);
    if (a && latticePointOf(problem.kind, *a, problem.xmin, problem.xmax))
        return;
    fail(table.source(),
         CourseText::tr("%1 番目の問題は式を読み取る問題ですが、グラフが x も y も整数の点（x は 0 以外）を"
                        "変域の中で通らないので、読み取れません。a か変域を変えてください")
             .arg(number),
         {CourseKey::Task, CourseFault::NotReadable, number});
}

CourseProblem readProblem(const toml::table &table, int number)
{
    CourseProblem problem;
    bool hasA = false;
    for (auto &&[key, node] : table) {
        const QString name = keyName(key);
        if (name == QLatin1String("a")) {
            const ReadNumber a = readNumber(node, name, {CourseKey::A, {}, number});
            // y = 0x lies on the x axis: no proportion to practise.
            if (a.value == 0)
                fail(node.source(), CourseText::tr("a を 0 にはできません（y = 0x は比例の式ではありません）"),
                     {CourseKey::A, CourseFault::Zero, number});
            problem.constant = a.value;
            problem.constantText = a.text;
            hasA = true;
        } else if (name == QLatin1String("kind")) {
            problem.kind = readKind(node, {CourseKey::Kind, {}, number});
        } else if (name == QLatin1String("task")) {
            problem.task = readTask(node, {CourseKey::Task, {}, number});
        } else if (name == QLatin1String("xmin") || name == QLatin1String("xmax")) {
            const CourseKey endKey = name == QLatin1String("xmin") ? CourseKey::Xmin : CourseKey::Xmax;
            const ReadNumber end = readNumber(node, name, {endKey, {}, number});
            (name == QLatin1String("xmin") ? problem.xmin : problem.xmax) = end.value;
            (name == QLatin1String("xmin") ? problem.xminText : problem.xmaxText) = end.text;
            problem.hasInterval = true;
        } else {
            fail(key.source(),
                 CourseText::tr("問題に %1 というキーは書けません（a、xmin、xmax、kind、task のどれかです）").arg(name),
                 {CourseKey::Problem, CourseFault::UnknownKey, number, name});
        }
    }
    if (!hasA)
        fail(table.source(), CourseText::tr("%1 番目の問題に a がありません").arg(number),
             {CourseKey::A, CourseFault::Missing, number});
    if (problem.xminText.isEmpty())
        problem.xminText = QStringLiteral("-13");
    if (problem.xmaxText.isEmpty())
        problem.xmaxText = QStringLiteral("13");
    if (!(problem.xmin < problem.xmax))
        fail(table.source(),
             CourseText::tr("%1 番目の問題の xmin は xmax より小さくしてください").arg(number),
             {CourseKey::Problem, CourseFault::EmptyInterval, number});
    if (problem.task == ProblemTask::Read)
        refuseUnreadable(problem, table, number);
    return problem;
}

std::vector<CourseProblem> readProblems(const toml::node &node)
{
    const toml::array *array = node.as_array();
    if (!array || !array->is_array_of_tables())
        fail(node.source(), CourseText::tr("問題は [[problem]] の表で書いてください"),
             {CourseKey::Problem, CourseFault::NotTables});
    std::vector<CourseProblem> problems;
    for (const toml::node &element : *array) {
        if (int(problems.size()) == maxCourseProblems)
            fail(element.source(), CourseText::tr("問題は %1 個までです").arg(maxCourseProblems),
                 {CourseKey::Problem, CourseFault::TooMany, int(problems.size()) + 1});
        problems.push_back(readProblem(*element.as_table(), int(problems.size()) + 1));
    }
    return problems;
}

/// A problem to plot whose graph offers fewer points that can count than the
/// course asks for, inside its interval and the plot area, could never be solved.
void refuseUnsolvable(const PracticeCourse &course, const toml::array &tables)
{
    for (std::size_t i = 0; i < course.problems.size(); ++i) {
        const CourseProblem &p = course.problems[i];
        if (p.task == ProblemTask::Read)
            continue; // its graph is read, not plotted
        const int countable = countablePoints(Graph{p.kind, p.constant}, p.xmin, p.xmax, course.points);
        if (countable < course.points)
            fail(tables[i].source(),
                 CourseText::tr("%1 番目の問題のグラフには、数えられる点が %2 個しかありません（points = "
                                "%3）。変域を広げるか、points を減らしてください")
                     .arg(i + 1)
                     .arg(countable)
                     .arg(course.points),
                 {CourseKey::Problem, CourseFault::TooFewPoints, int(i) + 1, {}, countable});
    }
}

/// The class folder: an absolute path or "~/..." for the student's home, the
/// same on every machine of the class, in the forms of this system
/// (checkResultsFolder).
QString readResultsFolder(const toml::node &node)
{
    const auto *text = node.as_string();
    if (!text)
        fail(node.source(), CourseText::tr("results は \"\" で囲んだフォルダーのパスで書いてください"),
             {CourseKey::Results, CourseFault::NotText});
    const QString path = QString::fromStdString(text->get());
    switch (checkResultsFolder(path, nativePathStyle())) {
    case ResultsFolderCheck::Accepted:
        break;
    case ResultsFolderCheck::NotAFolderPath:
        if (nativePathStyle() == PathStyle::Windows)
            fail(node.source(),
                 CourseText::tr(
                     "results は Z:\\ のようなドライブか \\\\サーバー\\共有 で始まるフォルダーのパスか、"
                     "~/ で始まるホームの中のパスで書いてください"),
                 {CourseKey::Results, CourseFault::NotAFolder});
        fail(node.source(),
             CourseText::tr(
                 "results は / で始まるフォルダーのパスか、~/ で始まるホームの中のパスで書いてください"),
             {CourseKey::Results, CourseFault::NotAFolder});
    case ResultsFolderCheck::Trick:
        fail(node.source(), CourseText::tr("results のパスに制御文字や . と .. は書けません"),
             {CourseKey::Results, CourseFault::FolderTrick});
    }
    return path;
}

/// The text after its UTF-8 byte-order mark, where toml++ starts counting
/// lines and columns.
std::string_view withoutByteOrderMark(std::string_view text)
{
    constexpr std::string_view mark = "\xEF\xBB\xBF";
    return text.substr(0, mark.size()) == mark ? text.substr(mark.size()) : text;
}

/// The character at a 1-based line and column (columns count characters, as
/// toml++ counts them), or 0 past the end.
char32_t characterAt(std::string_view text, std::size_t line, std::size_t column)
{
    text = withoutByteOrderMark(text);
    std::size_t at = 0;
    for (std::size_t l = 1; l < line && at < text.size(); ++at)
        l += text[at] == '\n';
    const QString rest = QString::fromUtf8(text.substr(at, column * 4));
    const QList<uint> characters = rest.toUcs4();
    return column >= 1 && column <= std::size_t(characters.size()) ? char32_t(characters[column - 1]) : 0;
}

/// toml++'s description of what it could not read, put as one of the few
/// faults a teacher can mend; its own English follows as the detail.
QString tomlFaultText(const toml::parse_error &error, std::string_view text)
{
    const QString description = QString::fromStdString(std::string(error.description()))
                                    .replace(QLatin1Char('\n'), QLatin1String("\\n"))
                                    .replace(QLatin1Char('\r'), QLatin1String("\\r"));
    const auto says = [&](const char *words) { return description.contains(QLatin1String(words)); };
    const toml::source_position at = error.source().begin;
    const char32_t there = characterAt(text, at.line, at.column);
    QString fault;
    if (says("string:") && (says("end-of-file") || there == U'\n' || there == U'\r'))
        fault = CourseText::tr("文字を囲む引用符（\"）が閉じていません");
    else if (says("expected '='"))
        fault = CourseText::tr("キーの後に = がありません");
    else if (says("cannot redefine"))
        fault = CourseText::tr("同じキーが二度書かれています");
    else if (says("parsing value:") || says("parsing boolean:") || says("integer:") ||
             says("parsing floating-point:") || says("parsing date") || says("parsing time") ||
             says("expected value") || says("expected a comment or whitespace"))
        fault =
            CourseText::tr("値は数か、\"\" で囲んだ文字で書いてください（分数は \"2/3\" のように囲みます）");
    else
        fault = CourseText::tr("TOML として読めません");
    return CourseText::tr("%1。詳細: %2").arg(fault, description);
}

/// Refuses a text that is not UTF-8 before toml++ sees it: toml++ takes its
/// bytes on trust and is undefined on some that are not.
void requireUtf8(std::string_view text)
{
    switch (guessTextEncoding(text)) {
    case TextEncoding::Utf8:
        return;
    case TextEncoding::Utf16LittleEndian:
    case TextEncoding::Utf16BigEndian:
        throw CourseError(0, 0, CourseText::tr("UTF-16 で保存されています。UTF-8 で保存し直してください"));
    case TextEncoding::ShiftJis:
        throw CourseError(0, 0, CourseText::tr("Shift_JIS で保存されています。UTF-8 で保存し直してください"));
    case TextEncoding::Unknown:
        break;
    }
    // The place of the first byte that is not UTF-8, counted in characters.
    const std::string_view body = withoutByteOrderMark(text);
    const std::string_view before = body.substr(0, firstNonUtf8Byte(body));
    const std::size_t lineStart = before.rfind('\n') + 1; // npos + 1 is 0
    const auto line = std::count(before.begin(), before.end(), '\n') + 1;
    const auto column = QString::fromUtf8(before.substr(lineStart)).toUcs4().size() + 1;
    throw CourseError(int(line), int(column),
                      CourseText::tr("UTF-8 ではありません。UTF-8 で保存し直してください"));
}

bool hidesOrMovesText(QChar c)
{
    switch (c.unicode()) {
    case 0x061C: // Arabic letter mark
    case 0x200E: // left-to-right mark
    case 0x200F: // right-to-left mark
        return true;
    default:
        return (c.unicode() >= 0x202A && c.unicode() <= 0x202E) || // embeddings and overrides
               (c.unicode() >= 0x2066 && c.unicode() <= 0x2069);   // isolates
    }
}

/// A title as the window shows it: blanks made single spaces; control
/// characters and the marks that reorder text dropped, since a title could
/// otherwise show something else than it says, or nothing at all.
QString cleanTitle(const QString &title)
{
    QString clean;
    clean.reserve(title.size());
    for (const QChar c : title) {
        const bool control = c.category() == QChar::Other_Control && !c.isSpace();
        if (!control && !hidesOrMovesText(c))
            clean += c;
    }
    return clean.simplified();
}

} // namespace

CourseError::CourseError(int line, int column, QString detail, CourseFaultAbout about)
    : AppError(line > 0 ? placeText(line, column) + QStringLiteral(": ") + detail : detail), m_line(line),
      m_column(column), m_detail(std::move(detail)), m_about(std::move(about))
{
}

PracticeCourse parseCourse(std::string_view text)
{
    requireUtf8(text);
    toml::table root;
    try {
        root = toml::parse(text);
    } catch (const toml::parse_error &error) {
        const auto &at = error.source().begin;
        throw CourseError(int(at.line), int(at.column), tomlFaultText(error, text));
    }
    PracticeCourse course;
    bool hasProblems = false;
    for (auto &&[key, node] : root) {
        const QString name = keyName(key);
        if (name == QLatin1String("title")) {
            const auto *title = node.as_string();
            if (!title)
                fail(node.source(), CourseText::tr("title は \"\" で囲んだ文字で書いてください"),
                     {CourseKey::Title, CourseFault::NotText});
            course.title = cleanTitle(QString::fromStdString(title->get()));
        } else if (name == QLatin1String("points")) {
            const auto *points = node.as_integer();
            if (!points || points->get() < minCoursePoints || points->get() > maxCoursePoints)
                fail(node.source(), CourseText::tr("points は 1 から 20 までの整数で書いてください"),
                     {CourseKey::Points, CourseFault::OutOfRange});
            course.points = int(points->get());
        } else if (name == QLatin1String("results")) {
            course.resultsFolder = readResultsFolder(node);
        } else if (name == QLatin1String("problem")) {
            course.problems = readProblems(node);
            hasProblems = true;
        } else {
            fail(key.source(),
                 CourseText::tr(
                     "%1 というキーは書けません（title、points、results、[[problem]] のどれかです）")
                     .arg(name),
                 {CourseKey::None, CourseFault::UnknownKey, 0, name});
        }
    }
    if (!hasProblems)
        throw CourseError(0, 0, CourseText::tr("問題 [[problem]] が一つもありません"),
                          {CourseKey::Problem, CourseFault::Missing});
    refuseUnsolvable(course, *root.get_as<toml::array>("problem"));
    return course;
}

namespace {

AppError courseFileError(const QString &path, const QString &what)
{
    return AppError(CourseText::tr("コースファイル「%1」%2").arg(QDir::toNativeSeparators(path), what));
}

} // namespace

QByteArray readCourseFileBytes(const QString &path)
{
    // Told apart before the file is opened: opening a named pipe would wait
    // for a writer that never comes, and a device may never end.
    const QFileInfo info(path);
    if (!info.exists())
        throw courseFileError(path, CourseText::tr("が見つかりません"));
    if (info.isDir())
        throw courseFileError(path, CourseText::tr("はフォルダーです。ファイルを指定してください"));
    if (!info.isFile())
        throw courseFileError(
            path, CourseText::tr("は普通のファイルではありません（名前付きパイプや装置は読みません）"));
    if (!info.isReadable())
        throw courseFileError(path, CourseText::tr("を読む権限がありません"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw courseFileError(path, CourseText::tr("を開けません"));
    // One byte past the limit tells a file that is too large, whatever it is.
    const QByteArray bytes = file.read(maxCourseFileBytes + 1);
    if (bytes.size() > maxCourseFileBytes)
        throw courseFileError(path, CourseText::tr("は大きすぎます（1 MB までです）"));
    if (file.error() != QFileDevice::NoError)
        throw courseFileError(path, CourseText::tr("を読めません"));
    return bytes;
}

PracticeCourse parseCourseFile(std::string_view text, const QString &path)
{
    PracticeCourse course;
    try {
        course = parseCourse(text);
    } catch (const CourseError &error) {
        throw courseFileError(
            path, error.line() > 0
                      ? CourseText::tr("の %1: %2").arg(placeText(error.line(), error.column()), error.detail())
                      : CourseText::tr(": %1").arg(error.detail()));
    }
    if (course.title.isEmpty())
        course.title = cleanTitle(QFileInfo(path).completeBaseName());
    return course;
}

PracticeCourse readCourseFile(const QString &path)
{
    const QByteArray bytes = readCourseFileBytes(path);
    return parseCourseFile(std::string_view(bytes.constData(), std::size_t(bytes.size())), path);
}

QString courseEquationText(const CourseProblem &problem)
{
    const QString &a = problem.constantText;
    if (problem.kind == GraphKind::Inverse) {
        // A fraction over x keeps its own bar: (2/3)/x, the sign before it.
        const bool negative = a.startsWith(QLatin1Char('-'));
        const QString size = negative ? a.mid(1) : a;
        const QString over = size.contains(QLatin1Char('/')) ? QStringLiteral("(%1)").arg(size) : size;
        return QStringLiteral("y = %1%2/x").arg(negative ? QStringLiteral("-") : QString(), over);
    }
    if (a == QLatin1String("1"))
        return QStringLiteral("y = x");
    if (a == QLatin1String("-1"))
        return QStringLiteral("y = -x");
    return QStringLiteral("y = %1 x").arg(a);
}

QString courseQuestionText(const CourseProblem &problem)
{
    if (problem.task == ProblemTask::Plot)
        return courseEquationText(problem);
    return problem.kind == GraphKind::Inverse ? QStringLiteral("y = \u25A1/x") : QStringLiteral("y = \u25A1 x");
}

QString courseIntervalText(const CourseProblem &problem)
{
    return QStringLiteral("%1 ≦ x ≦ %2").arg(problem.xminText, problem.xmaxText);
}

} // namespace zuvela
