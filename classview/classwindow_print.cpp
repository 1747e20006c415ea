// SPDX-License-Identifier: GPL-3.0-or-later
// The class window's printing: the table on paper or as PDF, and any page
// another part of the window draws (a problem's plane).
#include "classview/classwindow.h"

#include "classview/classexport.h"
#include "classview/classplane.h"
#include "classview/classprint.h"
#include "numbers/apperror.h"
#include "platform/application.h"
#include "platform/dialogfolder.h"

#include <QDir>
#include <QHBoxLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>

namespace zuvela {

namespace {

// The rows in the order, the columns and the names the table shows, and the problems' equations.
PrintedTable tableShown(const QTableView &view, const CourseResults &course)
{
    PrintedTable table =
        shownTable(*view.model(), [&view](int column) { return !view.isColumnHidden(column); });
    // Counts the visible columns up to and including NameColumn, each adding 1 or 0. Hiding one of
    // them lowers the count by one, so it stays in step with the columns shownTable() was told to
    // take.
    table.keptColumns = 0;
    for (int column = 0; column <= ClassTableModel::NameColumn; ++column)
        table.keptColumns += !view.isColumnHidden(column);
    table.notes = problemLines(course);
    return table;
}

} // namespace

void ClassWindow::addPrintButtons(QHBoxLayout *controls)
{
    // The default chooser. It works on the caller's own printer, so what is picked in the dialog
    // applies to the pages drawn afterwards; setPrintChooser() replaces it.
    m_choosePrint = [this](QPrinter &printer) {
        QPrintDialog dialog(&printer, this);
        dialog.setWindowTitle(tr("表を印刷"));
        return dialog.exec() == QDialog::Accepted;
    };
    m_printButton = new QPushButton(tr("印刷(&R)…"), this);
    connect(m_printButton, &QPushButton::clicked, this, &ClassWindow::printTable);
    // The shortcut belongs to the window, not the button, so a disabled button would not stop it
    // without this check.
    connect(new QShortcut(QKeySequence::Print, this), &QShortcut::activated, this, [this] {
        if (m_printButton->isEnabled())
            printTable();
    });
    m_pdfButton = new QPushButton(tr("PDF に書き出す(&D)…"), this);
    connect(m_pdfButton, &QPushButton::clicked, this, &ClassWindow::exportPdf);
    m_planePrintButton = new QPushButton(tr("平面を印刷(&L)…"), this);
    m_planePrintButton->hide();
    connect(m_planePrintButton, &QPushButton::clicked, this, &ClassWindow::printProblem);
    controls->addWidget(m_printButton);
    controls->addWidget(m_pdfButton);
    controls->addWidget(m_planePrintButton);
}

bool ClassWindow::printProblem()
{
    // Problems count from 0, so 0 is the first problem and only a negative value means none.
    if (m_problemShown < 0)
        return false;
    return printPages([this](QPagedPaintDevice &device) {
        return printProblemPage(device, printHeading(), m_problemPanel->printedLines(),
                                m_problemPanel->printedPlane(), m_problemPanel->printedLegend());
    });
}

QByteArray ClassWindow::tableCsv() const
{
    // Takes the course with its names even while the table hides them; tablePrinted() follows the
    // table instead.
    return classCsv(chosenCourse());
}

PrintedTable ClassWindow::tablePrinted() const
{
    return tableShown(*m_table, m_model.course());
}

QString ClassWindow::folderFault() const
{
    return m_reader ? m_reader->folderFault() : QString();
}

PrintHeading ClassWindow::printHeading() const
{
    // Only the last part of the folder's path is used: "/school/class1" gives "class1".
    return {m_model.course().title, m_reader ? QDir(m_reader->folder()).dirName() : QString(),
            QDate::currentDate()};
}

bool ClassWindow::printPages(const std::function<int(QPagedPaintDevice &device)> &draw)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_model.course().title);
    // Set before the chooser runs, so A4 is the starting choice and can still be changed there.
    printer.setPageSize(QPageSize(QPageSize::A4));
    if (!m_choosePrint(printer))
        return false;
    // Cancelling above returns false silently; a result of 0 or less from `draw` is a failure and
    // is reported.
    if (draw(printer) > 0)
        return true;
    reportError(std::make_exception_ptr(AppError(tr("印刷できませんでした"))));
    return false;
}

bool ClassWindow::printTable()
{
    // Taken before the chooser, because setUpA4() needs it and a refresh while the dialog is open
    // must not change the rows being printed.
    const PrintedTable table = tablePrinted();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_model.course().title);
    setUpA4(printer, table);
    if (!m_choosePrint(printer))
        return false;
    // The qualifier is needed: inside the class, plain printTable would find this member function.
    if (zuvela::printTable(printer, printHeading(), table) > 0)
        return true;
    reportError(std::make_exception_ptr(AppError(tr("印刷できませんでした"))));
    return false;
}

bool ClassWindow::exportPdf()
{
    const QString path = m_chooseSave(tr("表を PDF に書き出す"), suggestedPath(QStringLiteral(".pdf")),
                                      tr("PDF ファイル (*.pdf)"));
    if (path.isEmpty())
        return false;
    const QString fault = writeTablePdf(path, printHeading(), tablePrinted());
    if (fault.isEmpty()) {
        // Remembered only once the file is written, so a failed path leaves the remembered folder
        // alone.
        rememberFolder(classExportPurpose, path);
        return true;
    }
    // Both values go into one arg() call, so a "%2" within the path is not taken for the second
    // placeholder.
    reportError(std::make_exception_ptr(
        AppError(tr("「%1」に書き出せませんでした（%2）").arg(QDir::toNativeSeparators(path), fault))));
    return false;
}

} // namespace zuvela
