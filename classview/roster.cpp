// SPDX-License-Identifier: GPL-3.0-or-later
#include "classview/roster.h"

#include "classview/classviewtext.h"
#include "classview/codepage932.h"
#include "practice/textencoding.h"

#include <QCoreApplication>

#include <algorithm>
#include <map>

namespace zuvela {

namespace {

// A roster is some hundred rows; far more is no roster.
constexpr qsizetype rosterSizeLimit = 1024 * 1024;

// Decides the encoding in a fixed order: the byte-order mark, then valid UTF-8, then a guess at
// Shift_JIS. Plain ASCII already passes as UTF-8, so the guess is asked only about bytes that are
// not valid UTF-8. Nothing comes back when no step matches, which readRoster turns into its
// encoding fault.
std::optional<QString> rosterText(QByteArray bytes)
{
    // With the mark the bytes skip the validity check, so a broken sequence is replaced in the
    // text rather than making the file unreadable.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    const std::string_view view(bytes.constData(), std::size_t(bytes.size()));
    if (isUtf8(view))
        return QString::fromUtf8(bytes);
    if (guessTextEncoding(view) == TextEncoding::ShiftJis)
        return fromCodePage932(bytes);
    return std::nullopt;
}

// The column of each kind, by the header's names.
struct Columns
{
    int number = -1, name = -1, reading = -1, account = -1;
};

// Names must match exactly. A column not found stays -1, and of two columns of one kind the first
// wins: in "番号,氏名,出席番号" the number is column 0.
Columns columnsOf(const std::vector<QString> &header)
{
    static const std::pair<QStringList, int Columns::*> kinds[] = {
        {{QStringLiteral("出席番号"), QStringLiteral("番号")}, &Columns::number},
        {{QStringLiteral("氏名"), QStringLiteral("名前")}, &Columns::name},
        {{QStringLiteral("よみ"), QStringLiteral("よみがな"), QStringLiteral("ふりがな"), QStringLiteral("読み")},
         &Columns::reading},
        {{QStringLiteral("アカウント"), QStringLiteral("ログイン"), QStringLiteral("ログイン名")}, &Columns::account},
    };
    Columns columns;
    for (int i = 0; i < int(header.size()); ++i)
        for (const auto &[names, column] : kinds)
            if (names.contains(header[std::size_t(i)]) && columns.*column < 0)
                columns.*column = i;
    return columns;
}

// The number a 出席番号 is, full-width digits too; nothing for another text.
std::optional<qint64> numberOf(const QString &text)
{
    // Nine digits at most, so the value stays below 1,000,000,000; a longer text counts as no
    // number and is ordered as text.
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
    qint64 value = 0;
    for (QChar c : text) {
        const int digit = c.digitValue();
        if (digit < 0)
            return std::nullopt;
        // "０３" gives 0, then 0 * 10 + 3 = 3, the same as "3".
        value = value * 10 + digit;
    }
    return value;
}

} // namespace

QString rosterFileName()
{
    return QStringLiteral("名簿.csv");
}

// Walks the text once, a character at a time, then drops the rows whose fields are all empty.
// `lines` must come in empty, since its entries are matched to the rows by index.
std::vector<std::vector<QString>> csvRows(const QString &text, std::vector<int> *lines)
{
    std::vector<std::vector<QString>> rows;
    std::vector<QString> row;
    QString field;
    // `quoted` is true between the quotes, `wasQuoted` until that field ends, and `any` once the
    // row has a comma, a quote or a character that is not a space.
    bool quoted = false, wasQuoted = false, any = false;
    int line = 1, rowLine = 1;
    const auto endField = [&] {
        // Blanks around a plain field go; those inside quotes are part of the value.
        row.push_back(wasQuoted ? field : field.trimmed());
        field.clear();
        wasQuoted = false;
    };
    const auto endRow = [&] {
        endField();
        if (any) {
            rows.push_back(std::move(row));
            if (lines)
                lines->push_back(rowLine);
        }
        // The row may have been moved from, so it is cleared before it is filled again.
        row.clear();
        any = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // A doubled quote is looked for before a closing one, or "a""b" would end at its
            // second quote instead of giving a"b.
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                if (c == u'\n')
                    ++line;
                field += c;
            }
            continue;
        }
        // A quote opens a quoted field only where nothing but blanks came before; in 5" it is an
        // ordinary character.
        if (c == u'"' && field.trimmed().isEmpty()) {
            field.clear();
            quoted = wasQuoted = any = true;
        } else if (c == u',') {
            endField();
            any = true;
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            endRow();
            rowLine = ++line;
        } else {
            field += c;
            any = any || !c.isSpace();
        }
    }
    // Ends a last row that has no line break. After a final break there is nothing in the row,
    // `any` is false and no row is added.
    endRow();
    // A row of commas alone is an empty row too.
    std::vector<std::vector<QString>> kept;
    std::vector<int> keptLines;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (std::all_of(rows[r].begin(), rows[r].end(), [](const QString &f) { return f.isEmpty(); }))
            continue;
        kept.push_back(std::move(rows[r]));
        if (lines)
            keptLines.push_back((*lines)[r]);
    }
    if (lines)
        *lines = std::move(keptLines);
    return kept;
}

// Three groups in order: numbers, other texts, empty ones. "2" comes before "10", then "A3", then
// "". Equal values must give false both ways, as the sort in readRoster requires.
bool rosterNumberBefore(const QString &a, const QString &b)
{
    const std::optional<qint64> x = numberOf(a), y = numberOf(b);
    if (x && y)
        return *x < *y;
    if (x || y)
        return x.has_value(); // numbers first
    if (a.isEmpty() || b.isEmpty())
        return !a.isEmpty() && b.isEmpty(); // those without one last
    return a < b;
}

RosterReading readRoster(const QByteArray &bytes)
{
    // Checked before anything is decoded, so an oversized file costs no conversion or parsing.
    if (bytes.size() > rosterSizeLimit)
        return {std::nullopt, ClassViewText::tr("名簿が大きすぎます（%1 KB まで）").arg(rosterSizeLimit / 1024)};
    const std::optional<QString> text = rosterText(bytes);
    if (!text)
        return {std::nullopt, ClassViewText::tr("名簿の文字コードが読めません（UTF-8 か Shift_JIS で保存してください）")};
    std::vector<int> lines;
    const std::vector<std::vector<QString>> rows = csvRows(*text, &lines);
    if (rows.empty())
        return {std::nullopt, ClassViewText::tr("名簿が空です")};
    const Columns columns = columnsOf(rows.front());
    // Only these two columns are required; without the others, number and reading are left empty.
    if (columns.account < 0 || columns.name < 0)
        return {std::nullopt, ClassViewText::tr("名簿の 1 行目に「氏名」と「アカウント」の列がありません")};

    Roster roster;
    std::map<QString, int> lineOfAccount;
    // A row may be shorter than the header, and a column may be -1; both give an empty field.
    const auto field = [](const std::vector<QString> &row, int column) {
        return column >= 0 && column < int(row.size()) ? row[std::size_t(column)] : QString();
    };
    // Row 0 is the header. A file with nothing more gives a roster without students, not a fault.
    for (std::size_t r = 1; r < rows.size(); ++r) {
        RosterStudent student{field(rows[r], columns.number), field(rows[r], columns.name),
                              field(rows[r], columns.reading), field(rows[r], columns.account), lines[r]};
        const QString where = ClassViewText::tr("%1 行目：").arg(student.line);
        if (student.account.isEmpty()) {
            roster.problems.push_back(where + ClassViewText::tr("アカウントがないので表に入れていません"));
            continue;
        }
        if (const auto [seen, first] = lineOfAccount.try_emplace(student.account, student.line); !first) {
            // Both values go in with one arg call, so a "%2" within an account is not taken for a
            // placeholder.
            roster.problems.push_back(
                where + ClassViewText::tr("アカウント「%1」は %2 行目にもあります（記録は %2 行目の生徒に数えます）")
                            .arg(student.account, QString::number(seen->second)));
            continue;
        }
        if (student.name.isEmpty())
            student.name = student.account;
        roster.students.push_back(std::move(student));
    }
    // "3" and "03" compare equal, so the sort has to be stable to keep them as the file has them.
    // The problems are not sorted and stay in file order.
    std::stable_sort(roster.students.begin(), roster.students.end(),
                     [](const RosterStudent &a, const RosterStudent &b) { return rosterNumberBefore(a.number, b.number); });
    return {std::move(roster), {}};
}

} // namespace zuvela
