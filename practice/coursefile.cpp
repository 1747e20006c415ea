// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/coursefile.h"

#include "numbers/fieldreading.h"
#include "numbers/textnumber.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <toml++/toml.h>

#include <cmath>

namespace zuvela {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("Course", text);
}

QString placeText(int line, int column)
{
    if (line <= 0)
        return {};
    if (column <= 0)
        return tr("%1 行目").arg(line);
    return tr("%1 行目 %2 列").arg(line).arg(column);
}

[[noreturn]] void fail(const toml::source_region &at, const QString &detail)
{
    throw CourseError(int(at.begin.line), int(at.begin.column), detail);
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

/// "p/q" or "-p/q" with whole p and q of at most 15 digits, so each is exact in a
/// double and their quotient is the double nearest p/q.
std::optional<ReadNumber> readFraction(const QString &plain, const toml::source_region &at,
                                       const QString &name)
{
    static const QRegularExpression fraction(
        QStringLiteral("\\A[ \\t]*([+-]?)([0-9]{1,15})[ \\t]*/[ \\t]*([0-9]{1,15})[ \\t]*\\z"));
    const QRegularExpressionMatch m = fraction.match(plain);
    if (!m.hasMatch())
        return std::nullopt;
    const double p = m.captured(2).toDouble();
    const double q = m.captured(3).toDouble();
    if (q == 0)
        fail(at, tr("%1 の分母が 0 です").arg(name));
    const bool negative = m.captured(1) == QLatin1String("-");
    const double value = (negative ? -p : p) / q;
    return ReadNumber{value, (negative ? QStringLiteral("-") : QString()) + QString::number(qint64(p)) +
                                 QLatin1Char('/') + QString::number(qint64(q))};
}

/// A number, or a text read as the fields read theirs (full-width forms, the
/// input method's dashes), or a fraction. PracticeCourse files travel between machines,
/// so their decimal point is always ".".
ReadNumber readNumber(const toml::node &node, const QString &name)
{
    const toml::source_region &at = node.source();
    ReadNumber number{};
    if (const auto *integer = node.as_integer()) {
        const std::int64_t v = integer->get();
        if (v < -planeLimit || v > planeLimit)
            fail(at, tr("%1 は -13 から 13 までの数にしてください").arg(name));
        number = {double(v), QString::number(v)};
    } else if (const auto *real = node.as_floating_point()) {
        number = {real->get(), {}};
    } else if (const auto *string = node.as_string()) {
        const QString typed = QString::fromStdString(string->get());
        const QString plain = plainFieldText(typed);
        if (auto fraction = readFraction(plain, at, name)) {
            number = *fraction;
        } else {
            try {
                number = {textToDouble(plain, QLatin1Char('.'), typed), plain.trimmed()};
            } catch (const AppError &) {
                fail(at, tr("%1 は数か分数で書いてください").arg(name));
            }
        }
    } else {
        fail(at, tr("%1 は数か分数で書いてください").arg(name));
    }
    if (!std::isfinite(number.value) || number.value < -planeLimit || number.value > planeLimit)
        fail(at, tr("%1 は -13 から 13 までの数にしてください").arg(name));
    if (number.text.isEmpty())
        number.text = doubleToText(number.value, QLatin1Char('.'));
    return number;
}

CourseProblem readProblem(const toml::table &table, int number)
{
    CourseProblem problem;
    bool hasA = false;
    for (auto &&[key, node] : table) {
        const QString name = keyName(key);
        if (name == QLatin1String("a")) {
            const ReadNumber a = readNumber(node, name);
            problem.constant = a.value;
            problem.constantText = a.text;
            hasA = true;
        } else if (name == QLatin1String("xmin") || name == QLatin1String("xmax")) {
            const ReadNumber end = readNumber(node, name);
            (name == QLatin1String("xmin") ? problem.xmin : problem.xmax) = end.value;
            (name == QLatin1String("xmin") ? problem.xminText : problem.xmaxText) = end.text;
            problem.hasInterval = true;
        } else {
            fail(key.source(),
                 tr("問題に %1 というキーは書けません（a、xmin、xmax のどれかです）").arg(name));
        }
    }
    if (!hasA)
        fail(table.source(), tr("%1 番目の問題に a がありません").arg(number));
    if (problem.xminText.isEmpty())
        problem.xminText = QStringLiteral("-13");
    if (problem.xmaxText.isEmpty())
        problem.xmaxText = QStringLiteral("13");
    if (!(problem.xmin < problem.xmax))
        fail(table.source(), tr("%1 番目の問題の xmin は xmax より小さくしてください").arg(number));
    return problem;
}

std::vector<CourseProblem> readProblems(const toml::node &node)
{
    const toml::array *array = node.as_array();
    if (!array || !array->is_array_of_tables())
        fail(node.source(), tr("問題は [[problem]] の表で書いてください"));
    std::vector<CourseProblem> problems;
    for (const toml::node &element : *array) {
        if (int(problems.size()) == maxCourseProblems)
            fail(element.source(), tr("問題は %1 個までです").arg(maxCourseProblems));
        problems.push_back(readProblem(*element.as_table(), int(problems.size()) + 1));
    }
    return problems;
}

} // namespace

CourseError::CourseError(int line, int column, QString detail)
    : AppError(line > 0 ? placeText(line, column) + QStringLiteral(": ") + detail : detail), m_line(line),
      m_column(column), m_detail(std::move(detail))
{
}

PracticeCourse parseCourse(std::string_view text)
{
    toml::table root;
    try {
        root = toml::parse(text);
    } catch (const toml::parse_error &error) {
        const auto &at = error.source().begin;
        throw CourseError(int(at.line), int(at.column),
                          tr("TOML の書き方に誤りがあります（%1）")
                              .arg(QString::fromStdString(std::string(error.description()))));
    }
    PracticeCourse course;
    bool hasProblems = false;
    for (auto &&[key, node] : root) {
        const QString name = keyName(key);
        if (name == QLatin1String("title")) {
            const auto *title = node.as_string();
            if (!title)
                fail(node.source(), tr("title は \"\" で囲んだ文字で書いてください"));
            course.title = QString::fromStdString(title->get()).simplified();
        } else if (name == QLatin1String("points")) {
            const auto *points = node.as_integer();
            if (!points || points->get() < minCoursePoints || points->get() > maxCoursePoints)
                fail(node.source(), tr("points は 1 から 20 までの整数で書いてください"));
            course.points = int(points->get());
        } else if (name == QLatin1String("problem")) {
            course.problems = readProblems(node);
            hasProblems = true;
        } else {
            fail(key.source(),
                 tr("%1 というキーは書けません（title、points、[[problem]] のどれかです）").arg(name));
        }
    }
    if (!hasProblems)
        throw CourseError(0, 0, tr("問題 [[problem]] が一つもありません"));
    return course;
}

PracticeCourse readCourseFile(const QString &path)
{
    const QString shown = QDir::toNativeSeparators(path);
    auto fileError = [&](const QString &what) {
        return AppError(tr("コースファイル「%1」%2").arg(shown, what));
    };
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly))
        throw fileError(tr("を開けません"));
    // One byte past the limit tells a file that is too large, whatever it is.
    const QByteArray bytes = file.read(maxCourseFileBytes + 1);
    if (bytes.size() > maxCourseFileBytes)
        throw fileError(tr("は大きすぎます（1 MB までです）"));
    if (file.error() != QFileDevice::NoError)
        throw fileError(tr("を読めません"));
    PracticeCourse course;
    try {
        course = parseCourse(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    } catch (const CourseError &error) {
        throw fileError(error.line() > 0
                            ? tr("の %1: %2").arg(placeText(error.line(), error.column()), error.detail())
                            : tr(": %1").arg(error.detail()));
    }
    if (course.title.isEmpty())
        course.title = QFileInfo(path).completeBaseName();
    return course;
}

QString courseEquationText(const CourseProblem &problem)
{
    const QString &a = problem.constantText;
    if (a == QLatin1String("1"))
        return QStringLiteral("y = x");
    if (a == QLatin1String("-1"))
        return QStringLiteral("y = -x");
    return QStringLiteral("y = %1 x").arg(a);
}

QString courseIntervalText(const CourseProblem &problem)
{
    return QStringLiteral("%1 ≦ x ≦ %2").arg(problem.xminText, problem.xmaxText);
}

} // namespace zuvela
