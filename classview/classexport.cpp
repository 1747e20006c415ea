// SPDX-License-Identifier: GPL-3.0-or-later
#include "classview/classexport.h"

#include "classview/classtexts.h"

#include "classview/classviewtext.h"

#include <QCoreApplication>

#include <algorithm>

namespace zuvela {

namespace {

QString seconds(qint64 milliseconds)
{
    return QString::number((std::max<qint64>(milliseconds, 0) + 500) / 1000);
}

// A text field: a leading =, +, -, @, tab or CR would start a formula.
QString text(const QString &value)
{
    if (!value.isEmpty() && QStringLiteral("=+-@\t\r").contains(value.front()))
        return u'\'' + value;
    return value;
}

void appendRow(QByteArray &csv, const QStringList &fields)
{
    QStringList quoted;
    quoted.reserve(fields.size());
    for (const QString &field : fields)
        quoted << u'"' + QString(field).replace(u'"', QStringLiteral("\"\"")) + u'"';
    csv += quoted.join(u',').toUtf8() + "\r\n";
}

// The mistakes a column is kept for: those of lines always, and taking y = a x
// for y = a/x only in a course with a curve (its problems named "y = 6/x"),
// so that a course of lines keeps the columns it always had.
std::vector<Misconception> columnsOf(const CourseResults &course)
{
    const bool hasCurve = std::any_of(course.problemNames.begin(), course.problemNames.end(), [](const QString &name) {
        return name.section(QStringLiteral("　"), 0, 0).endsWith(QLatin1String("/x"));
    });
    std::vector<Misconception> kinds;
    for (int kind = 0; kind < misconceptionCount; ++kind)
        if (hasCurve || Misconception(kind) != Misconception::ProportionConfused)
            kinds.push_back(Misconception(kind));
    return kinds;
}

} // namespace

QByteArray classCsv(const CourseResults &course)
{
    QByteArray csv("\xEF\xBB\xBF");
    // What the table is of, above it: a spreadsheet shows these rows as they
    // are, and the blank row after them ends them, so that the table below
    // is a block of its own (sorting and filtering in Excel and LibreOffice
    // take the block around the cell).
    appendRow(csv, {ClassViewText::tr("コース"), text(course.title)});
    for (int number = 1; number <= course.problemCount(); ++number)
        appendRow(csv, {ClassViewText::tr("問題 %1").arg(number), text(course.problemNames[std::size_t(number - 1)])});
    csv += "\r\n";
    QStringList header{ClassViewText::tr("名前"), ClassViewText::tr("ログイン"), ClassViewText::tr("記録の数"), ClassViewText::tr("解けた問題"),
                       ClassViewText::tr("問題の数"), ClassViewText::tr("時間（秒）"), ClassViewText::tr("ミス"), ClassViewText::tr("多いつまずき")};
    const std::vector<Misconception> columns = columnsOf(course);
    for (Misconception kind : columns)
        header << misconceptionName(kind);
    header << ClassViewText::tr("ほかのミス") << ClassViewText::tr("近すぎ");
    for (int number = 1; number <= course.problemCount(); ++number)
        header << ClassViewText::tr("問%1").arg(number) << ClassViewText::tr("問%1 時間（秒）").arg(number) << ClassViewText::tr("問%1 ミス").arg(number);
    appendRow(csv, header);

    for (const StudentRow &student : course.students) {
        QStringList row{text(student.name),
                        text(student.login),
                        QString::number(student.attempts),
                        QString::number(student.solved),
                        QString::number(course.problemCount()),
                        seconds(student.milliseconds),
                        QString::number(student.misses.total),
                        commonMistakeText(student)};
        for (Misconception kind : columns)
            row << QString::number(student.misses.byKind[std::size_t(kind)]);
        row << QString::number(student.misses.unnamed()) << QString::number(student.misses.tooNear);
        for (const ProblemResult &cell : student.problems) {
            const bool reached = cell.state != ProblemState::NotReached;
            row << (reached ? stateText(cell.state) : QString()) << (reached ? seconds(cell.milliseconds) : QString())
                << (reached ? QString::number(cell.misses.total) : QString());
        }
        appendRow(csv, row);
    }
    return csv;
}

QByteArray statementArray(const std::vector<QByteArray> &statements)
{
    QByteArray json("[");
    for (std::size_t i = 0; i < statements.size(); ++i)
        json += (i == 0 ? "\n" : ",\n") + statements[i];
    return json + "\n]\n";
}

} // namespace zuvela
