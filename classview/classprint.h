// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The class view on paper: the table of a course, and any one picture (a
// problem's plane), on A4 pages of a printer or a PDF file, each page headed
// by the course's title, the day and the class folder's name. Draws on any
// paged device (QPrinter, QPdfWriter); no window of its own.

#include "classview/classresults.h"

#include <QDate>
#include <QImage>
#include <QStringList>

#include <functional>
#include <vector>

class QAbstractItemModel;
class QImage;
class QPagedPaintDevice;

namespace zuvela {

/// What heads every page.
struct PrintHeading
{
    QString courseTitle;
    QString folderName; // the class folder's own name, without its path
    QDate date;         // the day it is printed
};

/// A table's texts as shown: the header row, then one row a student.
struct PrintedTable
{
    QStringList header;
    std::vector<QStringList> rows;
    QStringList notes;   // lines under the heading on the first page: the problems' equations
    int keptColumns = 1; // the columns at the left (up to the name) that pages of further columns repeat
};

/// The display texts of `model`'s header and cells in its own row order, so
/// that paper shows the rows as the view sorts them and the names as it
/// shows them; only the columns `shown` says are (all without it).
PrintedTable shownTable(const QAbstractItemModel &model, const std::function<bool(int column)> &shown = {});
/// One line a problem: "問1　y = 2 x　(0 ≦ x ≦ 5)".
QStringList problemLines(const CourseResults &course);
/// "2026年12月16日".
QString printedDate(const QDate &date);

/// A4, 12 mm margins, portrait, or landscape where the table needs the width.
void setUpA4(QPagedPaintDevice &device, const PrintedTable &table);
/// Prints `table` on as many pages as it needs: the heading and the header
/// row on each, the rows that do not fit on further pages. Columns too many
/// for one page's width, even in a smaller type, go to pages of their own
/// that repeat the name column. Returns the number of pages.
int printTable(QPagedPaintDevice &device, const PrintHeading &heading, const PrintedTable &table);
/// Prints `picture` on one page below the heading and `caption`, as large as
/// the page allows without changing its proportions. Returns 1.
int printPicture(QPagedPaintDevice &device, const PrintHeading &heading, const QImage &picture,
                 const QString &caption = {});
/// One line of a printed legend: the mark as the plane draws it, and its words.
struct PrintedLegendEntry
{
    QImage swatch;
    QString text;
};
/// A problem's page: the heading, `lines` (the problem, its figures), the
/// plane's own pixels as large as the page allows, and the legend below it,
/// two entries a row. Its texts are the printer's, not pictures of them.
/// Returns 1.
int printProblemPage(QPagedPaintDevice &device, const PrintHeading &heading, const QStringList &lines,
                     const QImage &plane, const std::vector<PrintedLegendEntry> &legend);

/// Writes the table as an A4 PDF file at `path`, never half-written; "" or
/// what went wrong.
QString writeTablePdf(const QString &path, const PrintHeading &heading, const PrintedTable &table);

} // namespace zuvela
