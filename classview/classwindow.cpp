// SPDX-License-Identifier: GPL-3.0-or-later
#include "classview/classwindow.h"

#include "classview/classexport.h"
#include "classview/classplane.h"
#include "classview/roster.h"
#include "numbers/apperror.h"
#include "platform/dialogfolder.h"
#include "platform/application.h"
#include "platform/guideviewer.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QStandardPaths>
#include <QTableView>
#include <QVBoxLayout>

namespace zuvela {

namespace {

// A folder on a file server tells nothing of other machines' writes; this
// often it is looked at anyway (only what changed is read again), so that a
// student's copy shows within 3 s of landing, and what the share itself
// holds back (folderwatch.h) on top of that.
constexpr int networkIntervalMs = 3'000;

struct Order
{
    int column;
    Qt::SortOrder order;
};
// The orders the chooser offers, in its order.
constexpr Order orders[] = {{ClassTableModel::NameColumn, Qt::AscendingOrder},
                            {ClassTableModel::ProgressColumn, Qt::AscendingOrder},
                            {ClassTableModel::MissesColumn, Qt::DescendingOrder},
                            {ClassTableModel::NumberColumn, Qt::AscendingOrder}};
constexpr int numberOrder = 3;

// The class folder's roster as its bytes; empty when there is none. Read as
// the records are: never through a link, never more than a limit.
QByteArray rosterBytes(const QString &folder, QString &fault)
{
    if (!QFileInfo::exists(QDir(folder).filePath(rosterFileName())))
        return {};
    const FileHandle handle = openFolder(folder);
    FileStatus status;
    const std::optional<QByteArray> bytes =
        handle.isOpen() ? readRecordFile(handle, rosterFileName(), status, fault) : std::nullopt;
    return bytes.value_or(QByteArray());
}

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
        rememberFolder(classFolderPurpose, folder, true);
        if (!folder.isEmpty())
            setFolder(folder);
    });
    folderRow->addWidget(m_folderLabel, 1);
    addPrintButtons(folderRow); // in this row, where there is room
    folderRow->addWidget(chooseFolder);
    // The teacher's guide, on F1 anywhere in the window.
    QAction *guide = guideAction(this);
    addAction(guide);
    auto *guideButton = new QPushButton(tr("手引き(&H)…"), this);
    guideButton->setToolTip(guide->shortcut().toString(QKeySequence::NativeText));
    connect(guideButton, &QPushButton::clicked, guide, &QAction::trigger);
    folderRow->addWidget(guideButton);
    layout->addLayout(folderRow);

    auto *controls = new QHBoxLayout;
    m_courseLabel = new QLabel(tr("コース(&C):"), this);
    m_courses = new QComboBox(this);
    m_courses->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_courseLabel->setBuddy(m_courses);
    connect(m_courses, &QComboBox::activated, this, &ClassWindow::showCourse);
    auto *orderLabel = new QLabel(tr("並べ方(&S):"), this);
    m_order = new QComboBox(this);
    m_order->addItems({tr("名前の順"), tr("解けた問題の少ない順"), tr("ミスの多い順"), tr("出席番号順")});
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
    // For the projector: students as numbers, wherever the window names them.
    m_hideNames = new QCheckBox(tr("名前を隠す(&N)"), this);
    connect(m_hideNames, &QCheckBox::toggled, this, [this] {
        showUnreadable();
        showCourse(m_courses->currentIndex());
    });
    auto *problemLabel = new QLabel(tr("問題の平面(&P):"), this);
    m_problems = new QComboBox(this);
    m_problems->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    problemLabel->setBuddy(m_problems);
    connect(m_problems, &QComboBox::activated, this, [this](int index) { showProblem(index - 1); });
    controls->addSpacing(16);
    controls->addWidget(m_hideNames);
    controls->addSpacing(16);
    controls->addWidget(problemLabel);
    controls->addWidget(m_problems);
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
    // A problem's header, clicked, also shows the class's clicks on its plane.
    connect(m_table->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (column >= ClassTableModel::FirstProblemColumn)
            showProblem(column - ClassTableModel::FirstProblemColumn);
    });
    auto *beside = new QSplitter(Qt::Horizontal, this);
    beside->addWidget(m_table);
    m_problemPanel = new ProblemPanel;
    auto *panelScroll = new QScrollArea;
    panelScroll->setWidget(m_problemPanel);
    panelScroll->setWidgetResizable(true);
    panelScroll->setFrameShape(QFrame::NoFrame);
    beside->addWidget(panelScroll);
    beside->setStretchFactor(0, 1);
    panelScroll->hide();
    m_problemArea = panelScroll;
    layout->addWidget(beside, 1);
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
    setTabOrder(m_printButton, m_pdfButton);
    setTabOrder(m_pdfButton, chooseFolder);
    setTabOrder(chooseFolder, m_courses);
    setTabOrder(m_courses, m_order);
    setTabOrder(m_order, m_hideNames);
    setTabOrder(m_hideNames, m_problems);
    setTabOrder(m_problems, m_csvButton);
    setTabOrder(m_csvButton, m_statementsButton);
    setTabOrder(m_statementsButton, m_table);
    setTabOrder(m_table, m_unreadable);
}

void ClassWindow::setFolder(const QString &folder)
{
    m_reader = std::make_unique<ClassFolderReader>(QDir::cleanPath(QDir(folder).absolutePath()));
    m_results = {};
    m_rosterBytes.clear();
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
    QString rosterFault;
    QByteArray roster = rosterBytes(m_reader->folder(), rosterFault);
    const bool rosterChanged = roster != m_rosterBytes || !rosterFault.isEmpty();
    if (!changed && !rosterChanged && !m_results.courses.empty())
        return;
    m_rosterBytes = std::move(roster);
    m_results = classResults(groupedFiles());
    labelColumns(m_results, m_groups);
    const RosterReading reading = m_rosterBytes.isEmpty() ? RosterReading() : readRoster(m_rosterBytes);
    if (reading.roster)
        placeOnRoster(m_results, *reading.roster);
    // What of the roster could not be read is listed with the records.
    QStringList rosterProblems = reading.roster ? QStringList(reading.roster->problems.begin(), reading.roster->problems.end())
                                                : QStringList();
    for (const QString &fault : {rosterFault, reading.fault})
        if (!fault.isEmpty())
            rosterProblems << fault;
    for (const QString &problem : rosterProblems)
        m_results.unreadable.insert(m_results.unreadable.begin(), {rosterFileName(), problem});
    std::stable_sort(m_results.unreadable.begin(), m_results.unreadable.end(), [](const auto &a, const auto &b) {
        return (a.fileName == rosterFileName()) > (b.fileName == rosterFileName());
    });
    fillCourseChooser();
    showUnreadable();
    showCourse(m_courses->currentIndex());
}

void ClassWindow::fillCourseChooser()
{
    const QString shown = m_courses->currentData().toString();
    m_courses->clear();
    for (const CourseResults &course : m_results.courses) {
        // Named by its title, date and students; by its key as well where
        // another of the same title has the same date.
        const CourseGroup *group = groupOf(m_groups, course.key);
        bool dateOnly = true;
        for (const CourseGroup &other : m_groups)
            dateOnly = dateOnly && (!group || &other == group || groupText(other) != groupText(*group));
        m_courses->addItem(group ? groupText(*group, dateOnly) : course.title, course.key);
    }
    // The course shown stays, even when a new version of it joined; the
    // first time, the one most students did.
    const CourseGroup *holding = groupHolding(m_groups, shown);
    const int index = m_courses->findData(holding ? holding->key : mostStudied(m_groups));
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

    m_model.setCourse(shownCourse(index));
    if (column >= 0 && column < m_model.columnCount() && m_model.course().key == shownKey) {
        const auto &students = m_model.course().students;
        for (std::size_t row = 0; row < students.size(); ++row)
            if (students[row].login == login && students[row].name == name)
                m_table->setCurrentIndex(m_sorted.mapFromSource(m_model.index(int(row), column)));
    }
    // 出席番号 only where a roster gives them; the first time it does, the
    // table takes the class's own order.
    const bool roster = m_model.hasRoster();
    m_table->setColumnHidden(ClassTableModel::NumberColumn, !roster);
    if (roster && !m_rosterOrdered) {
        m_order->setCurrentIndex(numberOrder);
        applyOrder(numberOrder);
    }
    m_rosterOrdered = roster;
    const bool any = !m_model.course().students.empty();
    m_csvButton->setEnabled(any);
    m_statementsButton->setEnabled(any);
    m_printButton->setEnabled(any);
    m_pdfButton->setEnabled(any);
    QString status = m_reader->folderFault().isEmpty()
                         ? tr("生徒 %1 人、記録 %2 件")
                               .arg(m_model.course().students.size())
                               .arg(m_model.course().files.size())
                         : tr("フォルダーが読めません: %1").arg(m_reader->folderFault());
    if (m_reader->folderFault().isEmpty() && m_results.courses.empty())
        status = tr("このフォルダーにはまだ記録がありません");
    m_status->setText(status);
    fillProblemChooser();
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
    // Record files are named by the student's account: only their count while names are hidden.
    if (m_hideNames->isChecked()) {
        m_unreadable->clear();
        m_unreadable->setVisible(false);
        m_unreadableLabel->setText(tr("読めなかった記録 %1 件（名前を隠しているので一覧は出していません）").arg(count));
    }
}

const std::vector<RecordFileReading> &ClassWindow::groupedFiles()
{
    const std::vector<RecordFileReading> files = m_reader->files();
    m_groups = zuvela::courseGroups(files);
    m_grouped = inGroups(files, m_groups);
    return m_grouped;
}

CourseResults ClassWindow::chosenCourse() const
{
    const int index = m_courses->currentIndex();
    if (!m_hideNames->isChecked() || index < 0 || index >= int(m_results.courses.size()))
        return m_model.course();
    // The table's rows in the table's order, each with its names back.
    const CourseResults &named = m_results.courses[std::size_t(index)];
    const std::vector<QString> hidden = hiddenNames(m_grouped, named);
    std::map<QString, const StudentRow *> byHiddenName;
    for (std::size_t i = 0; i < hidden.size(); ++i)
        byHiddenName[hidden[i]] = &named.students[i];
    CourseResults course = m_model.course();
    for (StudentRow &student : course.students)
        if (const auto found = byHiddenName.find(student.name); found != byHiddenName.end())
            student = *found->second;
    return course;
}

CourseResults ClassWindow::shownCourse(int index) const
{
    if (index < 0 || index >= int(m_results.courses.size()))
        return {};
    const CourseResults &course = m_results.courses[std::size_t(index)];
    return m_hideNames->isChecked() ? withNamesHidden(course, hiddenNames(m_grouped, course)) : course;
}

void ClassWindow::fillProblemChooser()
{
    const CourseResults &course = m_model.course();
    m_problems->clear();
    m_problems->addItem(tr("（表だけ）"));
    for (int column = 0; column < course.problemCount(); ++column) {
        const QString label = m_model.headerData(ClassTableModel::FirstProblemColumn + column, Qt::Horizontal,
                                                 Qt::DisplayRole).toString();
        const QString &name = course.problemNames[std::size_t(column)];
        m_problems->addItem(name.isEmpty() ? label : tr("%1　%2").arg(label, name));
    }
    showProblem(m_problemShown < course.problemCount() ? m_problemShown : -1);
}

void ClassWindow::showProblem(int column)
{
    const CourseResults &course = m_model.course();
    m_problemShown = column >= 0 && column < course.problemCount() ? column : -1;
    m_problems->setCurrentIndex(m_problemShown + 1);
    QWidget *scroll = m_problemArea;
    m_planePrintButton->setVisible(m_problemShown >= 0);
    if (m_problemShown < 0) {
        scroll->hide();
        return;
    }
    const QString label = m_model.headerData(ClassTableModel::FirstProblemColumn + m_problemShown, Qt::Horizontal,
                                             Qt::DisplayRole).toString();
    m_problemPanel->showProblem(course, m_grouped, m_problemShown, label);
    if (scroll->isHidden()) {
        scroll->show();
        // Room for the plane at its own size beside the table, as far as the screen allows.
        const int panelWidth = m_problemPanel->sizeHint().width() + style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        const int tableWidth = m_table->horizontalHeader()->length() + 2 * m_table->frameWidth();
        QRect wanted(pos(), QSize(std::max(width(), tableWidth + panelWidth + 40),
                                  std::max(height(), m_problemPanel->sizeHint().height() + 200)));
        if (const QScreen *screen = this->screen()) {
            const QRect room = screen->availableGeometry();
            wanted.setSize(wanted.size().boundedTo(room.size() - (frameGeometry().size() - size())));
            wanted.moveLeft(std::clamp(wanted.left(), room.left(), std::max(room.left(), room.right() - frameGeometry().width() - (wanted.width() - width()))));
            wanted.moveTop(std::clamp(wanted.top(), room.top(), std::max(room.top(), room.bottom() - frameGeometry().height() - (wanted.height() - height()))));
        }
        resize(wanted.size());
        move(wanted.topLeft());
        if (auto *beside = qobject_cast<QSplitter *>(scroll->parentWidget()))
            beside->setSizes({std::max(0, wanted.width() - panelWidth), panelWidth});
    }
}

QString ClassWindow::suggestedPath(const QString &suffix) const
{
    // Where the teacher last put an export, else the class folder.
    const QString folder = firstFolder({rememberedFolder(classExportPurpose), m_reader ? m_reader->folder() : QString()});
    return QDir(folder).filePath(fileNamePart(m_model.course().title) + suffix);
}

bool ClassWindow::writeFile(const QString &path, const QByteArray &content)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.commit()) {
        rememberFolder(classExportPurpose, path);
        return true;
    }
    reportError(std::make_exception_ptr(
        AppError(tr("「%1」に書き出せませんでした（%2）").arg(QDir::toNativeSeparators(path), file.errorString()))));
    return false;
}

bool ClassWindow::exportCsv()
{
    const QString path = m_chooseSave(tr("表を CSV に書き出す"), suggestedPath(QStringLiteral(".csv")),
                                      tr("CSV ファイル (*.csv)"));
    return !path.isEmpty() && writeFile(path, classCsv(chosenCourse()));
}

bool ClassWindow::exportStatements()
{
    const QString path = m_chooseSave(tr("記録を xAPI の文として書き出す"), suggestedPath(QStringLiteral(".json")),
                                      tr("JSON ファイル (*.json)"));
    if (path.isEmpty())
        return false;
    // A file holds one version of the course: each version's files by its own key.
    CourseResults version = chosenCourse();
    const CourseGroup *group = groupOf(m_groups, version.key);
    std::vector<QByteArray> statements;
    for (const QString &key : group ? group->versions : std::vector<QString>{version.key}) {
        version.key = key;
        for (QByteArray &line : m_reader->statementsOf(version))
            statements.push_back(std::move(line));
    }
    return writeFile(path, statementArray(statements));
}

} // namespace zuvela
