// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The student's summary when a course is over: the headline (problems
// solved, the time, the misses) and a table of the problems, each with its
// equation, its time and its misses by reason. A table a screen reader walks
// cell by cell, each cell named in words a voice reads well.

#include "record/attemptsummary.h"

#include <QDialog>

class QLabel;
class QTableWidget;

namespace zuvela {

class SummaryDialog : public QDialog
{
    Q_OBJECT

public:
    SummaryDialog(const CourseSummary &summary, QWidget *parent);

    QLabel *headline() const { return m_headline; }
    QTableWidget *table() const { return m_table; }

private:
    QLabel *m_headline;
    QTableWidget *m_table;
};

/// Opens the summary over `window`, which waits for it to close (Return,
/// Escape or 閉じる); the dialog deletes itself then.
void showSummaryDialog(QWidget *window, const CourseSummary &summary);

} // namespace zuvela
