// SPDX-License-Identifier: GPL-3.0-or-later
#include "classview/classprint.h"

#include "classview/classviewtext.h"
#include "platform/fonts.h"

#include <QAbstractItemModel>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>
#include <numeric>

namespace zuvela {

namespace {

// Every length below is in the device's pixels (its resolution's dots),
// measured from the top-left corner of the page's printable rectangle.

constexpr qreal tablePoints = 9;    // the table's type
constexpr qreal smallestPoints = 6; // the smallest type a crowded table is set in
constexpr qreal titlePoints = 13;   // the course's title in the heading
// A4 is 210 mm wide upright and 297 mm on its side, so these margins leave 186 mm or 273 mm for
// the table.
constexpr qreal marginMillimetres = 12;

// Sizes are in points, so a text comes out equally large on paper at any resolution. Metrics of
// such a font must be taken with the device that is drawn on, as is done below, or the widths
// would not be in its pixels.
QFont printFont(qreal points, bool bold = false)
{
    QFont font;
    font.setFamilies(layoutFamilies(pGothic, machineHasFamily(pGothic)));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// The fonts and column widths of a table in one type size on one device.
struct TableMeasure
{
    QFont font, bold;
    qreal padding = 0;
    qreal rowHeight = 0;
    // One entry for each header column, padding on both sides included. width() indexes it
    // unchecked, so column numbers must come from the same table.
    std::vector<qreal> widths;
    qreal width(const std::vector<int> &columns) const
    {
        return std::accumulate(columns.begin(), columns.end(), qreal(0),
                               [this](qreal sum, int column) { return sum + widths[std::size_t(column)]; });
    }
};

// Works out the layout for one type size without drawing, so that setUpA4() and printTable() can
// try sizes before a painter exists.
TableMeasure measure(const PrintedTable &table, qreal points, QPaintDevice *device)
{
    TableMeasure m;
    m.font = printFont(points);
    m.bold = printFont(points, true);
    const QFontMetricsF metrics(m.font, device), boldMetrics(m.bold, device);
    m.padding = metrics.averageCharWidth() * 0.6;
    m.rowHeight = metrics.height() * 1.45;
    m.widths.assign(std::size_t(table.header.size()), 0);
    // Header texts are measured in bold because drawRow() sets them in bold; the regular font's
    // metrics could leave them too narrow a column.
    for (int column = 0; column < table.header.size(); ++column)
        m.widths[std::size_t(column)] = boldMetrics.horizontalAdvance(table.header[column]);
    // The header decides how many columns there are: cells beyond it are not measured, and a row
    // shorter than it is read only to its end.
    for (const QStringList &row : table.rows)
        for (int column = 0; column < std::min(row.size(), table.header.size()); ++column)
            m.widths[std::size_t(column)] =
                std::max(m.widths[std::size_t(column)], metrics.horizontalAdvance(row[column]));
    for (qreal &width : m.widths)
        width += 2 * m.padding;
    return m;
}

// The table's width in its full type, before any shrinking; setUpA4() turns the paper by it.
qreal naturalWidth(const PrintedTable &table, QPaintDevice *device)
{
    const TableMeasure m = measure(table, tablePoints, device);
    return std::accumulate(m.widths.begin(), m.widths.end(), qreal(0));
}

QRectF paintRect(const QPagedPaintDevice &device)
{
    // Only the size of the printable rectangle is kept. Its own offset is the margin, which the
    // painter's origin already includes, so adding it here would shift everything twice.
    return QRectF(QPointF(0, 0), device.pageLayout().paintRectPixels(device.logicalDpiX()).size());
}

// The heading: the title and the day on the first line, the class folder
// and the page's number on the second, a rule under both; its height.
qreal drawHeading(QPainter &painter, const QRectF &page, const PrintHeading &heading, int pageNumber,
                  int pageCount)
{
    const QFont title = printFont(titlePoints, true), small = printFont(tablePoints);
    const QFontMetricsF titleMetrics(title, painter.device()), smallMetrics(small, painter.device());
    const QString date = printedDate(heading.date);
    const qreal dateWidth = smallMetrics.horizontalAdvance(date);
    qreal y = 0;
    painter.setFont(title);
    // The title gives way to the date: it is cut with an ellipsis so that two average characters
    // stay free between them.
    painter.drawText(
        QRectF(0, y, page.width() - dateWidth - smallMetrics.averageCharWidth() * 2, titleMetrics.height()),
        Qt::AlignLeft | Qt::AlignVCenter,
        titleMetrics.elidedText(heading.courseTitle, Qt::ElideRight,
                                page.width() - dateWidth - smallMetrics.averageCharWidth() * 2));
    painter.setFont(small);
    painter.drawText(QRectF(0, y, page.width(), titleMetrics.height()), Qt::AlignRight | Qt::AlignVCenter,
                     date);
    y += titleMetrics.height() * 1.15;
    const QString pages = ClassViewText::tr("%1 / %2 ページ").arg(pageNumber).arg(pageCount);
    const qreal pagesWidth = smallMetrics.horizontalAdvance(pages);
    // Cut in the middle, so that a long folder name keeps both its beginning and its end.
    painter.drawText(
        QRectF(0, y, page.width() - pagesWidth - smallMetrics.averageCharWidth() * 2, smallMetrics.height()),
        Qt::AlignLeft | Qt::AlignVCenter,
        smallMetrics.elidedText(ClassViewText::tr("クラス: %1").arg(heading.folderName), Qt::ElideMiddle,
                                page.width() - pagesWidth - smallMetrics.averageCharWidth() * 2));
    painter.drawText(QRectF(0, y, page.width(), smallMetrics.height()), Qt::AlignRight | Qt::AlignVCenter,
                     pages);
    y += smallMetrics.height() * 1.3;
    painter.setPen(QPen(Qt::black, smallMetrics.height() / 20));
    painter.drawLine(QPointF(0, y), QPointF(page.width(), y));
    // In all this is 1.15 title lines and 1.3 + 0.6 = 1.9 small lines. printTable() counts its
    // rows with the same figures, so a change here must be made there too.
    return y + smallMetrics.height() * 0.6;
}

// The notes' lines, each within the page's width; their height.
qreal notesHeight(const QStringList &notes, const QRectF &page, QPaintDevice *device)
{
    if (notes.isEmpty())
        return 0;
    const QFontMetricsF metrics(printFont(tablePoints), device);
    qreal height = 0;
    // The height of 1e9 is a bound no note reaches, so only the page's width decides where the
    // lines wrap.
    for (const QString &note : notes)
        height += metrics.boundingRect(QRectF(0, 0, page.width(), 1e9), Qt::TextWordWrap, note).height();
    return height + metrics.height() * 0.6;
}

// Must wrap and space the notes exactly as notesHeight() measures them, or the first page's rows
// would run past its end. The font it sets stays on the painter, even without notes, and
// printProblemPage() goes on with it.
qreal drawNotes(QPainter &painter, const QStringList &notes, const QRectF &page, qreal y)
{
    painter.setFont(printFont(tablePoints));
    const QFontMetricsF metrics(painter.font(), painter.device());
    for (const QString &note : notes) {
        const QRectF box = metrics.boundingRect(QRectF(0, y, page.width(), 1e9), Qt::TextWordWrap, note);
        painter.drawText(QRectF(0, y, page.width(), box.height()), Qt::TextWordWrap, note);
        y += box.height();
    }
    return y + (notes.isEmpty() ? 0 : metrics.height() * 0.6);
}

void drawRow(QPainter &painter, const TableMeasure &m, const std::vector<int> &columns,
             const QStringList &texts, qreal y, bool header)
{
    // `x` follows the order of `columns`, while `column` is the index in the whole table; on a
    // page of further columns the two part.
    qreal x = 0;
    painter.setFont(header ? m.bold : m.font);
    const qreal width = m.width(columns);
    // Filled first, so that the text and the lines drawn next lie on top of the grey.
    if (header)
        painter.fillRect(QRectF(0, y, width, m.rowHeight), QColor(230, 230, 230));
    painter.setPen(QPen(Qt::black, m.rowHeight / 60));
    for (int column : columns) {
        const qreal w = m.widths[std::size_t(column)];
        // Takes off the padding that measure() added, which leaves the widest text of the column
        // just its own width. A row with too few texts gives an empty cell, since value() returns
        // an empty string past the end.
        painter.drawText(QRectF(x + m.padding, y, w - 2 * m.padding, m.rowHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, texts.value(column));
        painter.drawLine(QPointF(x, y), QPointF(x, y + m.rowHeight));
        x += w;
    }
    // The loop draws each cell's left edge only; this closes the last one on the right.
    painter.drawLine(QPointF(x, y), QPointF(x, y + m.rowHeight));
    painter.drawLine(QPointF(0, y), QPointF(width, y));
    painter.drawLine(QPointF(0, y + m.rowHeight), QPointF(width, y + m.rowHeight));
}

// The columns that go on one page's width together: as many as fit, and on
// pages after the first group the kept columns (up to the name) again
// before them; at least one more column a page.
std::vector<std::vector<int>> columnGroups(const TableMeasure &m, int kept, qreal pageWidth)
{
    // Keeps the count within the columns there are, so a table narrower than its kept columns
    // gives one group of them all.
    kept = std::clamp(kept, 0, int(m.widths.size()));
    std::vector<int> keptColumns;
    for (int column = 0; column < kept; ++column)
        keptColumns.push_back(column);
    std::vector<std::vector<int>> groups{keptColumns};
    for (int column = kept; column < int(m.widths.size()); ++column) {
        std::vector<int> &group = groups.back();
        // A group must hold a column of its own before it can be closed, so one too wide for the
        // page still gets placed. With one kept column 40 wide, others of 50 and a page of 150,
        // the first group takes two (140), and the third (190) starts a new group with the kept
        // column.
        if (group.size() > keptColumns.size() && m.width(group) + m.widths[std::size_t(column)] > pageWidth)
            groups.push_back(keptColumns);
        // Taken anew from `groups`, because the push_back() above may have moved the vector's
        // elements and left `group` dangling.
        groups.back().push_back(column);
    }
    return groups;
}

// One sheet: a group of columns and a run of rows. The run is empty for a table without rows.
struct Page
{
    std::size_t group;
    int firstRow, rowCount;
};

} // namespace

// Columns left out close up, so keptColumns counts shown columns, not the model's. The notes stay
// empty and keptColumns keeps its default until the caller sets them.
PrintedTable shownTable(const QAbstractItemModel &model, const std::function<bool(int column)> &shown)
{
    std::vector<int> columns;
    for (int column = 0; column < model.columnCount(); ++column)
        if (!shown || shown(column))
            columns.push_back(column);
    PrintedTable table;
    for (int column : columns)
        table.header << model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList texts;
        for (int column : columns)
            texts << model.index(row, column).data(Qt::DisplayRole).toString();
        table.rows.push_back(texts);
    }
    return table;
}

QStringList problemLines(const CourseResults &course)
{
    QStringList lines;
    // A problem without a name gets no line but keeps its number: with the second unnamed, the
    // lines are 1 and 3.
    for (int number = 1; number <= course.problemCount(); ++number) {
        const QString &name = course.problemNames[std::size_t(number - 1)];
        // Both texts go into one arg() call, so a "%1" within a name is left as it is.
        if (!name.isEmpty())
            lines << ClassViewText::tr("問%1　%2").arg(QString::number(number), name);
    }
    return lines;
}

QString printedDate(const QDate &date)
{
    return ClassViewText::tr("%1年%2月%3日").arg(date.year()).arg(date.month()).arg(date.day());
}

// Has to run before printTable(), which reads the printable rectangle once and lays out all pages
// by it.
void setUpA4(QPagedPaintDevice &device, const PrintedTable &table)
{
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageOrientation(QPageLayout::Portrait);
    device.setPageMargins(
        QMarginsF(marginMillimetres, marginMillimetres, marginMillimetres, marginMillimetres),
        QPageLayout::Millimeter);
    // Compared with the upright page's width, as the orientation was set to portrait just above.
    // The type is not shrunk first: a table too wide at full size turns the paper.
    if (naturalWidth(table, &device) > paintRect(device).width())
        device.setPageOrientation(QPageLayout::Landscape);
}

int printTable(QPagedPaintDevice &device, const PrintHeading &heading, const PrintedTable &table)
{
    const QRectF page = paintRect(device);
    // The type shrinks, down to a size still read at arm's length, before
    // columns go to pages of their own.
    TableMeasure m = measure(table, tablePoints, &device);
    // Tries 8.5, 8 and so on down to 6 points and stops at the first size that fits. Half points
    // are exact in binary, so 6 itself is reached; if even that is too wide, columnGroups() splits
    // the columns.
    for (qreal points = tablePoints - 0.5;
         points >= smallestPoints &&
         std::accumulate(m.widths.begin(), m.widths.end(), qreal(0)) > page.width();
         points -= 0.5)
        m = measure(table, points, &device);
    const std::vector<std::vector<int>> groups = columnGroups(m, table.keptColumns, page.width());

    // The pages: the heading's height is the same on each; the notes take
    // room on the first page only.
    // As drawHeading() lays it out.
    const qreal headingHeight = [&] {
        const QFontMetricsF titleMetrics(printFont(titlePoints, true), &device),
            smallMetrics(printFont(tablePoints), &device);
        return titleMetrics.height() * 1.15 + smallMetrics.height() * 1.9;
    }();
    const qreal firstNotes = notesHeight(table.notes, page, &device);
    // One row is taken off for the header. With 900 pixels left under the heading and rows of 30,
    // 30 fit and 29 are students. At least one row goes on a page, however little room there is,
    // or the loop below would never advance.
    const int rowsOnPage = std::max(1, int((page.height() - headingHeight) / m.rowHeight) - 1);
    const int rowsOnFirstPage =
        std::max(1, int((page.height() - headingHeight - firstNotes) / m.rowHeight) - 1);
    std::vector<Page> pages;
    // All rows of one group of columns come before the next group starts, so the sheets of a group
    // lie together.
    for (std::size_t group = 0; group < groups.size(); ++group) {
        int row = 0;
        // Runs at least once, so a table without students still prints its heading and header row.
        do {
            // True for the very first page only; later groups start on pages without notes and
            // have the full room.
            const int room = pages.empty() ? rowsOnFirstPage : rowsOnPage;
            const int count = std::min(room, int(table.rows.size()) - row);
            pages.push_back({group, row, count});
            row += count;
        } while (row < int(table.rows.size()));
    }

    // Opened after the pages are counted, since each heading names their total.
    QPainter painter(&device);
    // No page is reported when the device cannot be drawn on; writeTablePdf() takes 0 as its
    // failure.
    if (!painter.isActive())
        return 0;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // The painter starts on a page already, so a new one is asked for only from the second on.
        if (i > 0)
            device.newPage();
        painter.setPen(Qt::black);
        qreal y = drawHeading(painter, page, heading, int(i + 1), int(pages.size()));
        if (i == 0)
            y = drawNotes(painter, table.notes, page, y);
        const std::vector<int> &columns = groups[pages[i].group];
        drawRow(painter, m, columns, table.header, y, true);
        y += m.rowHeight;
        for (int row = pages[i].firstRow; row < pages[i].firstRow + pages[i].rowCount; ++row) {
            drawRow(painter, m, columns, table.rows[std::size_t(row)], y, false);
            y += m.rowHeight;
        }
    }
    return int(pages.size());
}

namespace {

// One page's heading and caption; where the page's picture may start.
qreal headOnePage(QPainter &painter, const QRectF &page, const PrintHeading &heading, const QString &caption)
{
    const qreal y = drawHeading(painter, page, heading, 1, 1);
    // An empty caption is passed as no notes at all, because one empty note would still take up
    // the gap below the notes.
    return drawNotes(painter, caption.isEmpty() ? QStringList() : QStringList{caption}, page, y);
}

} // namespace

int printPicture(QPagedPaintDevice &device, const PrintHeading &heading, const QImage &picture,
                 const QString &caption)
{
    const QRectF page = paintRect(device);
    QPainter painter(&device);
    if (!painter.isActive())
        return 0;
    const qreal y = headOnePage(painter, page, heading, caption);
    const QSizeF room(page.width(), page.height() - y);
    // Enlarges as well as shrinks: a picture of 400 × 300 in a room of 1000 × 600 becomes 800 ×
    // 600, and is then centred with 100 on each side.
    const QSizeF size = QSizeF(picture.size()).scaled(room, Qt::KeepAspectRatio);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF((page.width() - size.width()) / 2, y), size), picture);
    return 1;
}

int printProblemPage(QPagedPaintDevice &device, const PrintHeading &heading, const QStringList &lines,
                     const QImage &plane, const std::vector<PrintedLegendEntry> &legend)
{
    const QRectF page = paintRect(device);
    QPainter painter(&device);
    if (!painter.isActive())
        return 0;
    qreal y = drawNotes(painter, lines, page, drawHeading(painter, page, heading, 1, 1));
    // The font is the one drawNotes() left set, so the legend is in the same type as the lines
    // above the plane.
    const QFontMetricsF metrics(painter.font(), painter.device());
    const qreal line = metrics.height() * 1.3;
    // Two entries a line, rounded up: five entries take three lines.
    const qreal legendHeight = line * qreal((legend.size() + 1) / 2);
    // Besides the legend, one more line is kept free; half of it becomes the gap under the plane.
    const QSizeF size = QSizeF(plane.size()).scaled(QSizeF(page.width(), page.height() - y - legendHeight - line),
                                                    Qt::KeepAspectRatio);
    // Scaled without smoothing: the plane's pixels, each a square of ink.
    painter.drawImage(QRectF(QPointF((page.width() - size.width()) / 2, y), size), plane);
    y += size.height() + line * 0.5;
    for (std::size_t i = 0; i < legend.size(); ++i) {
        // Even entries start at the left edge, odd ones at the middle of the page.
        const qreal x = (i % 2) * page.width() / 2;
        const qreal top = y + line * qreal(i / 2);
        const qreal side = metrics.height();
        painter.drawImage(QRectF(x, top, side, side), legend[i].swatch);
        painter.drawText(QRectF(x + side * 1.4, top, page.width() / 2 - side * 1.4, side),
                         Qt::AlignLeft | Qt::AlignVCenter, legend[i].text);
    }
    return 1;
}

QString writeTablePdf(const QString &path, const PrintHeading &heading, const PrintedTable &table)
{
    // Writes to a temporary file that replaces `path` only on commit(). Every return before that
    // leaves a file already there as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    {
        // The inner block destroys the writer before commit(), so nothing still holds the file
        // when it is renamed.
        QPdfWriter writer(&file);
        writer.setTitle(heading.courseTitle);
        writer.setCreator(QStringLiteral("zuvela"));
        setUpA4(writer, table);
        if (printTable(writer, heading, table) == 0)
            return ClassViewText::tr("PDF を描けませんでした");
    }
    // Errors while writing, such as a full disk, also surface here, since commit() fails after a
    // failed write.
    if (!file.commit())
        return file.errorString();
    return {};
}

} // namespace zuvela
