// SPDX-License-Identifier: GPL-3.0-or-later
#include "classview/classwindow.h"

#include "classview/classexport.h"
#include "numbers/apperror.h"
#include "platform/application.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSaveFile>
#include <QShortcut>
#include <QStandardPaths>
#include <QTableView>
#include <QVBoxLayout>

namespace zuvela {

namespace {

// A folder on a file server tells nothing of other machines' writes; this
// often it is looked at anyway (only what changed is read again).
constexpr int networkIntervalMs = 10'000;

struct Order
{
    int column;
    Qt::SortOrder order;
};
// The orders the chooser offers, in its order.
constexpr Order orders[] = {{ClassTableModel::NameColumn, Qt::AscendingOrder},
                            {ClassTableModel::ProgressColumn, Qt::AscendingOrder},
                            {ClassTableModel::MissesColumn, Qt::DescendingOrder}};

QString fileNamePart(QString title)
{
    for (QChar &c : title)
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control || c == u':')
            c = u'_';
    title = title.trimmed();
    return title.isEmpty() || title.startsWith(u'.') ? QStringLiteral("class") : title;
}

} // namespace

ClassWindow::ClassWindow(const QString &folder, QWidget *parent) : QWidget(parent)
{
    m_sorted.setSourceModel(&m_model);
    m_chooseSave = [this](const QString &caption, const QString &suggested, const QString &filter) {
        return QFileDialog::getSaveFileName(this, caption, suggested, filter);
    };
    m_chooseFolder = [this](const QString &caption, const QString &start) {
        return QFileDialog::getExistingDirectory(this, caption, start);
    };
    buildLayout();
    connect(&m_watch, &FolderWatch::changed, this, &ClassWindow::refresh);
    m_watch.setSafetyInterval(networkIntervalMs);
    setFolder(folder);
}

ClassWindow::~ClassWindow() = default;

void ClassWindow::buildLayout()
{
    resize(1000, 640);
    auto *layout = new QVBoxLayout(this);

    auto *folderRow = new QHBoxLayout;
    m_folderLabel = new QLabel(this);
    m_folderLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_folderLabel->setTextFormat(Qt::PlainText);
    auto *chooseFolder = new QPushButton(tr("フォルダーを選ぶ(&F)…"), this);
    connect(chooseFolder, &QPushButton::clicked, this, [this] {
        const QString folder =
            m_chooseFolder(tr("クラスの記録のフォルダーを選んでください"), m_reader ? m_reader->folder() : QString());
        if (!folder.isEmpty())
            setFolder(folder);
    });
    folderRow->addWidget(m_folderLabel, 1);
    folderRow->addWidget(chooseFolder);
    layout->addLayout(folderRow);

    auto *controls = new QHBoxLayout;
    m_courseLabel = new QLabel(tr("コース(&C):"), this);
    m_courses = new QComboBox(this);
    m_courses->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_courseLabel->setBuddy(m_courses);
    connect(m_courses, &QComboBox::activated, this, &ClassWindow::showCourse);
    auto *orderLabel = new QLabel(tr("並べ方(&S):"), this);
    m_order = new QComboBox(this);
    m_order->addItems({tr("名前の順"), tr("解けた問題の少ない順"), tr("ミスの多い順")});
    orderLabel->setBuddy(m_order);
    connect(m_order, &QComboBox::activated, this, &ClassWindow::applyOrder);
    m_csvButton = new QPushButton(tr("CSV に書き出す(&E)…"), this);
    connect(m_csvButton, &QPushButton::clicked, this, &ClassWindow::exportCsv);
    m_statementsButton = new QPushButton(tr("xAPI の文を書き出す(&X)…"), this);
    connect(m_statementsButton, &QPushButton::clicked, this, &ClassWindow::exportStatements);
    controls->addWidget(m_courseLabel);
    controls->addWidget(m_courses);
    controls->addSpacing(16);
    controls->addWidget(orderLabel);
    controls->addWidget(m_order);
    controls->addStretch(1);
    controls->addWidget(m_csvButton);
    controls->addWidget(m_statementsButton);
    layout->addLayout(controls);

    m_table = new QTableView(this);
    m_table->setModel(&m_sorted);
    m_table->setSortingEnabled(true);
    m_table->sortByColumn(ClassTableModel::NameColumn, Qt::AscendingOrder);
    m_table->verticalHeader()->hide();
    m_table->setAlternatingRowColors(false);
    m_table->setWordWrap(false);
    m_table->setAccessibleName(tr("クラスの結果"));
    m_table->setAccessibleDescription(
        tr("一行に一人、一列に一問。○ 解けた、△ とちゅう、× 解けなかった。時間とミスの数"));
    connect(m_table->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this, [this](int column, Qt::SortOrder order) {
        int chosen = -1;
        for (int i = 0; i < int(std::size(orders)); ++i) {
            // A header clicked first sorts as the chooser does: most misses first.
            if (orders[i].column == column && column != m_sortedColumn && orders[i].order != order) {
                m_sortedColumn = column;
                m_table->sortByColumn(column, orders[i].order);
                return;
            }
            if (orders[i].column == column && orders[i].order == order)
                chosen = i;
        }
        m_sortedColumn = column;
        m_order->setCurrentIndex(chosen);
    });
    layout->addWidget(m_table, 1);
    connect(&m_model, &QAbstractItemModel::modelReset, this, [this] { fitColumns(false); });
    connect(&m_model, &QAbstractItemModel::dataChanged, this, [this] { fitColumns(true); });

    m_unreadableLabel = new QLabel(this);
    m_unreadable = new QListWidget(this);
    m_unreadable->setMaximumHeight(fontMetrics().height() * 6);
    m_unreadableLabel->setBuddy(m_unreadable);
    m_unreadable->setAccessibleName(tr("読めなかった記録"));
    layout->addWidget(m_unreadableLabel);
    layout->addWidget(m_unreadable);

    m_status = new QLabel(this);
    m_status->setTextFormat(Qt::PlainText);
    layout->addWidget(m_status);
    // A window of its own, closed from the keyboard as any other.
    for (QKeySequence::StandardKey key : {QKeySequence::Close, QKeySequence::Quit})
        connect(new QShortcut(key, this), &QShortcut::activated, this, &QWidget::close);
    setTabOrder(chooseFolder, m_courses);
    setTabOrder(m_courses, m_order);
    setTabOrder(m_order, m_csvButton);
    setTabOrder(m_csvButton, m_statementsButton);
    setTabOrder(m_statementsButton, m_table);
    setTabOrder(m_table, m_unreadable);
}

void ClassWindow::setFolder(const QString &folder)
{
    m_reader = std::make_unique<ClassFolderReader>(QDir::cleanPath(QDir(folder).absolutePath()));
    m_results = {};
    m_model.setCourse({});
    m_courses->clear();
    m_folderLabel->setText(tr("フォルダー: %1").arg(QDir::toNativeSeparators(m_reader->folder())));
    setWindowTitle(tr("クラスの結果 - %1").arg(QDir(m_reader->folder()).dirName()));
    m_watch.watch({}, {});
    refresh();
}

void ClassWindow::refresh()
{
    if (!m_reader)
        return;
    const bool changed = m_reader->refresh();
    m_watch.watch(QFileInfo(m_reader->folder()).isDir() ? m_reader->folder() : QString(), m_reader->openedFiles());
    if (!changed && !m_results.courses.empty())
        return;
    m_results = classResults(m_reader->files());
    fillCourseChooser();
    showUnreadable();
    showCourse(m_courses->currentIndex());
}

void ClassWindow::fillCourseChooser()
{
    const QString shown = m_courses->currentData().toString();
    m_courses->clear();
    for (const CourseResults &course : m_results.courses) {
        int sameTitle = 0;
        for (const CourseResults &other : m_results.courses)
            sameTitle += other.title == course.title;
        QString label = tr("%1（%2 人）").arg(course.title, QString::number(course.students.size()));
        if (sameTitle > 1)
            label += u' ' + course.key.left(8);
        m_courses->addItem(label, course.key);
    }
    const int index = m_courses->findData(shown);
    m_courses->setCurrentIndex(index >= 0 ? index : 0);
    const bool several = m_results.courses.size() > 1;
    m_courseLabel->setVisible(several);
    m_courses->setVisible(several);
}

void ClassWindow::showCourse(int index)
{
    // The current cell stays with its student and problem across a refresh.
    const QModelIndex current = m_sorted.mapToSource(m_table->currentIndex());
    QString login, name;
    if (current.isValid()) {
        const StudentRow &student = m_model.course().students[std::size_t(current.row())];
        login = student.login;
        name = student.name;
    }
    const int column = current.isValid() ? current.column() : -1;
    const QString shownKey = m_model.course().key;

    m_model.setCourse(index >= 0 && index < int(m_results.courses.size()) ? m_results.courses[std::size_t(index)]
                                                                          : CourseResults{});
    if (column >= 0 && column < m_model.columnCount() && m_model.course().key == shownKey) {
        const auto &students = m_model.course().students;
        for (std::size_t row = 0; row < students.size(); ++row)
            if (students[row].login == login && students[row].name == name)
                m_table->setCurrentIndex(m_sorted.mapFromSource(m_model.index(int(row), column)));
    }
    const bool any = !m_model.course().students.empty();
    m_csvButton->setEnabled(any);
    m_statementsButton->setEnabled(any);
    QString status = m_reader->folderFault().isEmpty()
                         ? tr("生徒 %1 人、記録 %2 件")
                               .arg(m_model.course().students.size())
                               .arg(m_model.course().files.size())
                         : tr("フォルダーが読めません: %1").arg(m_reader->folderFault());
    if (m_reader->folderFault().isEmpty() && m_results.courses.empty())
        status = tr("このフォルダーにはまだ記録がありません");
    m_status->setText(status);
}

// Each column as wide as its widest text and a little more; a table changed
// in place only widens, so that columns do not jump under the teacher's eyes.
void ClassWindow::fitColumns(bool widenOnly)
{
    const int room = fontMetrics().averageCharWidth();
    const QAbstractItemView *view = m_table; // QTableView hides what its base class offers
    for (int column = 0; column < m_model.columnCount(); ++column) {
        const int wanted = std::max(view->sizeHintForColumn(column),
                                    m_table->horizontalHeader()->sectionSizeHint(column)) + room;
        if (!widenOnly || wanted > m_table->columnWidth(column))
            m_table->setColumnWidth(column, wanted);
    }
}

void ClassWindow::applyOrder(int index)
{
    if (index >= 0 && index < int(std::size(orders)))
        m_table->sortByColumn(orders[index].column, orders[index].order);
}

void ClassWindow::showUnreadable()
{
    m_unreadable->clear();
    for (const UnreadableRecord &record : m_results.unreadable)
        m_unreadable->addItem(tr("%1：%2").arg(record.fileName, record.reason));
    const int count = int(m_results.unreadable.size());
    m_unreadableLabel->setText(tr("読めなかった記録（%1 件）(&U):").arg(count));
    m_unreadableLabel->setVisible(count > 0);
    m_unreadable->setVisible(count > 0);
}

QString ClassWindow::suggestedPath(const QString &suffix) const
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return QDir(folder).filePath(fileNamePart(m_model.course().title) + suffix);
}

bool ClassWindow::writeFile(const QString &path, const QByteArray &content)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.commit())
        return true;
    reportError(std::make_exception_ptr(
        AppError(tr("「%1」に書き出せませんでした（%2）").arg(QDir::toNativeSeparators(path), file.errorString()))));
    return false;
}

bool ClassWindow::exportCsv()
{
    const QString path = m_chooseSave(tr("表を CSV に書き出す"), suggestedPath(QStringLiteral(".csv")),
                                      tr("CSV ファイル (*.csv)"));
    return !path.isEmpty() && writeFile(path, classCsv(m_model.course()));
}

bool ClassWindow::exportStatements()
{
    const QString path = m_chooseSave(tr("記録を xAPI の文として書き出す"), suggestedPath(QStringLiteral(".json")),
                                      tr("JSON ファイル (*.json)"));
    return !path.isEmpty() && writeFile(path, statementArray(m_reader->statementsOf(m_model.course())));
}

} // namespace zuvela
