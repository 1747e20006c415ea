// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The class list a school keeps beside the records: 名簿.csv in the class
// folder, as a school's system or Excel writes it. Pure: it reads bytes.
//
// The file: a header row naming the columns 出席番号, 氏名, よみ, アカウント
// (in any order; 番号, 名前, よみがな, ふりがな, ログイン are taken too), then
// one student a row. The account is the login name the student's record is
// written under. UTF-8 with or without a byte-order mark, or Shift_JIS
// (Excel's "CSV" on Japanese Windows); fields may be quoted ("" for a quote
// inside), and a quoted field may hold commas and line breaks; lines end in
// CR LF or LF. Empty rows are left out.

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace zuvela {

/// The roster's name in the class folder.
QString rosterFileName();

struct RosterStudent
{
    QString number;  // 出席番号 as written: "3", "03", "３"; may be empty
    QString name;    // 氏名
    QString reading; // よみ; may be empty
    QString account; // the login name of the student's records
    int line = 0;    // the file's line the row starts on, from 1
};

struct Roster
{
    /// The students in 出席番号 order (by number where it is one, then as
    /// written, those without one last), rows of one number in file order.
    std::vector<RosterStudent> students;
    /// The rows left out and why, translated: "5 行目：アカウントがありません".
    std::vector<QString> problems;
};

struct RosterReading
{
    std::optional<Roster> roster;
    QString fault; // why the file is no roster, translated; empty when it is one
};

/// Reads a roster. A row without an account is left out, and so is a row
/// whose account an earlier row has: one account is one row of the table,
/// since its records cannot tell apart the students who share it.
RosterReading readRoster(const QByteArray &bytes);

/// Splits CSV text into rows of fields, as RFC 4180 and Excel write it.
std::vector<std::vector<QString>> csvRows(const QString &text, std::vector<int> *lines = nullptr);

/// Whether `a` comes before `b` in 出席番号 order.
bool rosterNumberBefore(const QString &a, const QString &b);

} // namespace zuvela
