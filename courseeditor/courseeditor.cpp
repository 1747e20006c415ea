// SPDX-License-Identifier: GPL-3.0-or-later
// The course editor's window: its form, menus and what it shows of the
// verdicts and the picture. Its commands are in courseeditor_commands.cpp.
#include "courseeditor/courseeditor.h"

#include "accessibility/planearea.h"
#include "accessibility/spokennote.h"
#include "courseeditor/folderline.h"
#include "courseeditor/mendedkeys.h"
#include "courseeditor/problemplane.h"
#include "courseeditor/problemtablemodel.h"
#include "platform/guideviewer.h"
#include "platform/dialogfolder.h"
#include "platform/problempicture.h"
#include "zuvela1.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace zuvela {

namespace {

bool sameVerdict(const Verdict &a, const Verdict &b)
{
    return a.severity == b.severity && a.detail == b.detail;
}

/// A name or description changed tells a screen reader; the same one again does not.
void name(QWidget *widget, const QString &name, const QString &description = {})
{
    if (widget->accessibleName() != name)
        widget->setAccessibleName(name);
    if (widget->accessibleDescription() != description)
        widget->setAccessibleDescription(description);
}

// Typing that stops this long is done: a verdict still standing then is spoken.
constexpr int typingPauseMs = 800;

} // namespace

QString CourseEditor::verdictLine(const Verdict &verdict)
{
    return ProblemTableModel::verdictLines({verdict}).front();
}

// A new course is the one problem of newCourseDraft, read back from the text
// it makes, as a file saved and opened again would be: unmodified, with its lines.
CourseDocument CourseEditor::newDocument()
{
    const QByteArray bytes = composeCourse({}, newCourseDraft(), [](int) { return -1; }).bytes();
    return CourseDocument(readCourseSource(std::string_view(bytes.constData(), std::size_t(bytes.size()))));
}

void CourseEditor::showVerdicts(QLabel *label, const std::vector<Verdict> &verdicts)
{
    const QString html = ProblemTableModel::verdictsHtml(verdicts);
    if (label->text() != html)
        label->setText(html);
    name(label, ProblemTableModel::verdictLines(verdicts).join(QLatin1Char('\n')),
         ProblemTableModel::verdictPlaces(verdicts));
}

CourseEditor::CourseEditor(MainWindow mainWindow, QWidget *parent)
    : QMainWindow(parent), m_mainWindow(std::move(mainWindow))
{
    setObjectName(QStringLiteral("courseEditor"));
    installAccessibleFactory(); // the spoken note is a notification, with or without a main window
    m_document = newDocument();
    m_model = new ProblemTableModel(m_document, this);
    setCentralWidget(createForm(createMenus()));
    connectForm();
    m_note = new SpokenNote(this);
    m_pause = new QTimer(this);
    m_pause->setSingleShot(true);
    m_pause->setInterval(typingPauseMs);
    connect(m_pause, &QTimer::timeout, this, &CourseEditor::sayPendingVerdict);

    m_askSave = [this](const QString &question) {
        return QMessageBox::question(this, tr("コースエディター"), question,
                                     QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                     QMessageBox::Save);
    };
    m_ask = [this](const QString &question) {
        return QMessageBox::question(this, tr("コースエディター"), question, QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::No) == QMessageBox::Yes;
    };
    m_choosePath = [this](bool save) {
        // The course's own folder, else where a course was last opened or saved.
        QFileDialog dialog(this, save ? tr("コースファイルを保存") : tr("コースファイルを開く"),
                           firstFolder({m_path.isEmpty() ? QString() : QFileInfo(m_path).absolutePath(),
                                        rememberedFolder(courseFilePurpose)}));
        dialog.setNameFilters({tr("コースファイル (*.zuvela)"), tr("すべてのファイル (*)")});
        dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        dialog.setDefaultSuffix(QStringLiteral("zuvela"));
        const QString chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
                                   ? dialog.selectedFiles().front()
                                   : QString();
        rememberFolder(courseFilePurpose, chosen);
        return chosen;
    };
    m_tell = [this](const QString &text) { QMessageBox::warning(this, tr("コースエディター"), text); };
    m_askDisk = [this](const QString &question, const std::vector<DiskChoice> &choices) {
        QMessageBox box(QMessageBox::Warning, tr("コースエディター"), question, QMessageBox::NoButton, this);
        std::vector<std::pair<QAbstractButton *, DiskAnswer>> buttons;
        for (const DiskChoice &choice : choices) {
            const QMessageBox::ButtonRole role =
                choice.answer == DiskAnswer::Reload      ? QMessageBox::DestructiveRole
                : choice.answer == DiskAnswer::Overwrite ? QMessageBox::AcceptRole
                : choice.answer == DiskAnswer::SaveAs    ? QMessageBox::ActionRole
                                                         : QMessageBox::RejectRole;
            QPushButton *button = box.addButton(choice.label, role);
            buttons.emplace_back(button, choice.answer);
            // Return takes the one choice that loses nothing; Escape cancels.
            if (choice.answer == DiskAnswer::SaveAs)
                box.setDefaultButton(button);
            if (choice.answer == DiskAnswer::Cancel)
                box.setEscapeButton(button);
        }
        box.exec();
        for (const auto &[button, answer] : buttons)
            if (box.clickedButton() == button)
                return answer;
        return DiskAnswer::Cancel;
    };

    refresh();
    selectRow(0);
    showTitle();
    // Room for the plane at its size where the screen has it; a smaller one reduces the plane.
    resize(QSize(1460, 700).boundedTo(screen()->availableGeometry().size()).expandedTo(QSize(980, 600)));
    m_title->setFocus();
}

// A cell still being typed into would hand its text on to the document
// when it loses the focus as the window goes: the table lets go of it first.
CourseEditor::~CourseEditor()
{
    m_table->setModel(nullptr);
}

QList<QAction *> CourseEditor::createMenus()
{
    const auto action = [this](QMenu *menu, const QString &text, const QKeySequence &key, auto slot) {
        QAction *a = menu->addAction(text);
        a->setShortcut(key);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    QMenu *file = menuBar()->addMenu(tr("ファイル(&F)"));
    action(file, tr("新規(&N)"), QKeySequence::New, [this] { newCourse(); });
    action(file, tr("開く(&O)..."), QKeySequence::Open, [this] { open(); });
    action(file, tr("保存(&S)"), QKeySequence::Save, [this] { save(); });
    action(file, tr("名前を付けて保存(&A)..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] { saveAs(); });
    file->addSeparator();
    action(file, tr("閉じる(&C)"), QKeySequence(Qt::CTRL | Qt::Key_W), [this] { close(); });

    QMenu *edit = menuBar()->addMenu(tr("編集(&E)"));
    m_undo = action(edit, tr("元に戻す(&U)"), QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { undo(); });
    // Both of the desktops' keys, whatever the platform's theme says.
    m_redo = action(edit, tr("やり直す(&R)"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), [this] { redo(); });
    m_redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});

    QMenu *problems = menuBar()->addMenu(tr("問題(&P)"));
    QList<QAction *> commands{
        action(problems, tr("追加(&A)"), QKeySequence(Qt::CTRL | Qt::Key_Return), [this] { addProblem(); }),
        action(problems, tr("複製(&D)"), QKeySequence(Qt::CTRL | Qt::Key_D), [this] { duplicateProblem(); }),
        action(problems, tr("削除(&X)"), QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { deleteProblem(); }),
        action(problems, tr("上へ(&U)"), QKeySequence(Qt::ALT | Qt::Key_Up), [this] { moveProblem(-1); }),
        action(problems, tr("下へ(&W)"), QKeySequence(Qt::ALT | Qt::Key_Down), [this] { moveProblem(1); }),
    };
    problems->addSeparator();
    commands << action(problems, tr("試す(&Y)"), QKeySequence(Qt::Key_F5), [this] { tryCourse(); });

    menuBar()->addMenu(tr("ヘルプ(&H)"))->addAction(guideAction(this));
    return commands;
}

QWidget *CourseEditor::createForm(const QList<QAction *> &commands)
{
    auto *form = new QWidget(this);
    auto *columns = new QHBoxLayout(form);
    auto *left = new QVBoxLayout;
    columns->addLayout(left, 1);

    auto *header = new QFormLayout;
    m_title = new QLineEdit(form);
    m_title->setObjectName(QStringLiteral("title"));
    m_title->setAccessibleName(tr("題名"));
    m_title->setPlaceholderText(tr("空欄ならファイルの名前"));
    m_points = new QSpinBox(form);
    m_points->setObjectName(QStringLiteral("points"));
    m_points->setAccessibleName(tr("一問を解く点の数"));
    m_points->setRange(minCoursePoints, maxCoursePoints);
    m_points->setValue(defaultCoursePoints);
    m_results = new QLineEdit(form);
    m_results->setObjectName(QStringLiteral("results"));
    m_results->setAccessibleName(tr("提出先フォルダー"));
    m_results->setPlaceholderText(tr("なし（/ か ~/ で始まるフォルダー）"));
    header->addRow(tr("題名(&T):"), m_title);
    header->addRow(tr("一問を解く点の数(&P):"), m_points);
    header->addRow(tr("提出先フォルダー(&R):"), m_results);
    m_folderLine = new ClassFolderLine(form);
    header->addRow(QString(), m_folderLine);
    left->addLayout(header);
    m_headerVerdicts = new QLabel(form);
    m_headerVerdicts->setObjectName(QStringLiteral("courseVerdicts"));
    m_headerVerdicts->setWordWrap(true);
    m_headerVerdicts->setTextFormat(Qt::RichText);
    m_headerVerdicts->hide();
    left->addWidget(m_headerVerdicts);

    auto *tableLabel = new QLabel(tr("問題(&L):"), form);
    m_table = new QTableView(form);
    m_table->setObjectName(QStringLiteral("problems"));
    m_table->setAccessibleName(tr("問題"));
    m_table->setAccessibleDescription(
        tr("一行に一問。反比例の欄はスペースキーで y = a x と y = a/x が、読み取りの欄は点を打つ問題とグラフから"
           "式を読む問題が切り替わります。a と変域の両端を打つと、判定の列にコースを読んだときの誤りと注意が出ます"));
    tableLabel->setBuddy(m_table);
    m_table->setModel(m_model);
    m_table->setItemDelegate(new LiveEditDelegate(m_table));
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    // Tab leaves the table; while a cell is typed into, it goes on to the next cell.
    m_table->setTabKeyNavigation(false);
    // Rows of one line each, whatever their verdicts say (whole in the
    // tooltip and beside the picture): the cell under the mouse stays put.
    m_table->setWordWrap(false);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // One line of type, or the check and the verdict's icon where they are taller.
    const int rowHeight = std::max({m_table->fontMetrics().height(), style()->pixelMetric(QStyle::PM_IndicatorHeight),
                                    style()->pixelMetric(QStyle::PM_SmallIconSize)}) + 6;
    m_table->verticalHeader()->setMinimumSectionSize(rowHeight);
    m_table->verticalHeader()->setDefaultSectionSize(rowHeight);
    // A row's header selects its problem, as a click in the row does (the
    // view's own selects no single cell).
    connect(m_table->verticalHeader(), &QHeaderView::sectionClicked, this, [this](int row) {
        m_table->setFocus();
        selectRow(row);
    });
    m_table->setColumnWidth(ProblemTableModel::Kind, 72);
    m_table->setColumnWidth(ProblemTableModel::Task, 84);
    for (int column = ProblemTableModel::A; column <= ProblemTableModel::Xmax; ++column)
        m_table->setColumnWidth(column, 96);
    left->addWidget(tableLabel);
    left->addWidget(m_table, 1);

    // The problems' commands again under the table, for the mouse; 試す apart.
    auto *buttons = new QHBoxLayout;
    for (QAction *command : commands) {
        if (command == commands.back())
            buttons->addStretch(1);
        static const QRegularExpression mnemonic(QStringLiteral("\\(&.\\)|&"));
        auto *button = new QPushButton(QString(command->text()).remove(mnemonic), form);
        button->setToolTip(command->shortcut().toString(QKeySequence::NativeText));
        button->setAccessibleDescription(button->toolTip());
        connect(button, &QPushButton::clicked, command, &QAction::trigger);
        buttons->addWidget(button);
    }
    left->addLayout(buttons);

    auto *right = new QVBoxLayout;
    columns->addLayout(right);
    m_picture = new QLabel(form);
    m_picture->setObjectName(QStringLiteral("picture"));
    // The place the practice panel gives the picture; it is drawn at its top left.
    m_picture->setFixedSize(TForm1::coursePicturePlace.size());
    m_picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_picture->setWordWrap(true);
    m_problemVerdicts = new QLabel(form);
    m_problemVerdicts->setObjectName(QStringLiteral("problemVerdicts"));
    m_problemVerdicts->setWordWrap(true);
    m_problemVerdicts->setTextFormat(Qt::RichText);
    m_problemVerdicts->setFixedWidth(280);
    m_problemVerdicts->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    right->addWidget(new QLabel(tr("生徒に見える絵:"), form));
    right->addWidget(m_picture);
    right->addWidget(m_problemVerdicts);
    right->addStretch(1);

    // Beside the picture, the problem's graph on the student's plane.
    auto *planeColumn = new QVBoxLayout;
    columns->addLayout(planeColumn);
    m_plane = new ProblemPlane(form);
    m_planeNote = new QLabel(form);
    m_planeNote->setObjectName(QStringLiteral("planeNote"));
    m_planeNote->setWordWrap(true);
    planeColumn->addWidget(new QLabel(tr("生徒に見える座標平面:"), form));
    planeColumn->addWidget(m_plane);
    planeColumn->addWidget(m_planeNote);
    planeColumn->addStretch(1);
    return form;
}

// What is typed into the form goes into the document as an edit; a verdict
// that comes with it is spoken once the typing pauses.
void CourseEditor::connectForm()
{
    connect(m_title, &QLineEdit::textEdited, this, [this](const QString &text) {
        const std::vector<Verdict> before = verdictsOf(courseRow);
        m_document.setTitle(text);
        refresh();
        announceNew(courseRow, before);
    });
    connect(m_points, &QSpinBox::valueChanged, this, [this](int points) {
        const std::vector<Verdict> before = verdictsOf(allRows);
        m_document.setPoints(points);
        refresh();
        announceNew(allRows, before);
    });
    connect(m_results, &QLineEdit::textEdited, this, [this](const QString &text) {
        const std::vector<Verdict> before = verdictsOf(courseRow);
        m_document.setResults(text);
        refresh();
        announceNew(courseRow, before);
    });
    connect(m_model, &ProblemTableModel::edited, this, [this](int row) {
        const std::vector<Verdict> before = verdictsOf(row);
        refresh();
        announceNew(row, before);
    });
    connect(m_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { showPicture(); });
}

int CourseEditor::currentRow() const
{
    const QModelIndex current = m_table->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void CourseEditor::selectRow(int row, int column)
{
    if (row < 0 || row >= m_model->rowCount()) {
        m_table->setCurrentIndex({});
        showPicture();
        return;
    }
    if (column < 0)
        column = m_table->currentIndex().isValid() ? m_table->currentIndex().column() : int(ProblemTableModel::A);
    m_table->setCurrentIndex(m_model->index(row, column));
    showPicture();
}

std::vector<Verdict> CourseEditor::verdictsOf(int row) const
{
    if (row == allRows)
        return m_verdicts.all();
    if (row >= 0)
        return row < int(m_verdicts.problems.size()) ? m_verdicts.problems[std::size_t(row)].verdicts
                                                     : std::vector<Verdict>();
    std::vector<Verdict> verdicts = m_verdicts.header;
    verdicts.insert(verdicts.end(), m_verdicts.file.begin(), m_verdicts.file.end());
    return verdicts;
}

void CourseEditor::refresh()
{
    m_composed = m_document.compose();
    m_verdicts = m_judge.judge(m_composed, m_document.draft());
    addMendedKeyVerdicts(m_verdicts, m_document, m_composed);
    m_folderLine->look(m_document.draft().results);
    m_model->setVerdicts(m_verdicts, m_composed);
    const std::vector<Verdict> header = verdictsOf(courseRow);
    showVerdicts(m_headerVerdicts, header);
    m_headerVerdicts->setVisible(!header.empty());
    showPicture();
    setWindowModified(m_document.isModified());
    m_undo->setEnabled(m_document.canUndo());
    m_redo->setEnabled(m_document.canRedo());
}

void CourseEditor::announceNew(int row, const std::vector<Verdict> &before)
{
    // Every verdict the typing brought, not only the first: a new constant
    // can bring a warning about the interval along with its own.
    m_pendingVerdicts.clear();
    for (const Verdict &v : verdictsOf(row))
        if (std::none_of(before.begin(), before.end(), [&](const Verdict &b) { return sameVerdict(b, v); }))
            m_pendingVerdicts.push_back(v);
    if (m_pendingVerdicts.empty())
        return;
    m_pendingRow = row;
    m_pause->start();
}

void CourseEditor::sayPendingVerdict()
{
    QStringList lines;
    for (const Verdict &v : verdictsOf(m_pendingRow))
        if (std::any_of(m_pendingVerdicts.begin(), m_pendingVerdicts.end(),
                        [&](const Verdict &p) { return sameVerdict(v, p); }))
            lines << verdictLine(v);
    if (!lines.isEmpty())
        m_note->say(lines.join(QChar(0x3000))); // one line, read as one
}

// The picture the student sees, drawn by the window's own renderer at this
// screen's resolution, in the place the practice panel gives it.
void CourseEditor::showPicture()
{
    const int row = currentRow();
    const ProblemVerdicts *problem =
        row >= 0 && row < int(m_verdicts.problems.size()) ? &m_verdicts.problems[std::size_t(row)] : nullptr;
    showVerdicts(m_problemVerdicts, problem ? problem->verdicts : std::vector<Verdict>());
    showPlane(problem ? problem->problem : std::nullopt);
    if (!problem || !problem->problem) {
        const QString why = problem ? tr("この問題の絵は、誤りを直すと出ます") : tr("問題を選ぶと、その絵が出ます");
        // Broken between its phrases only, not a letter on a line of its own.
        if (m_picture->text() != pictureNote(why))
            m_picture->setText(pictureNote(why));
        m_shownPicture.clear();
        name(m_picture, why, problem ? tr("問題 %1 の絵").arg(row + 1) : QString());
        return;
    }
    // Named as the student's window names it: a problem to read with its box.
    const CourseProblem &p = *problem->problem;
    const QString equation =
        p.hasInterval ? courseQuestionText(p) + QStringLiteral(", ") + courseIntervalText(p) : courseQuestionText(p);
    const QString shown = equation + QStringLiteral("@%1").arg(devicePixelRatio());
    if (shown != m_shownPicture) {
        m_picture->setPixmap(coursePicture(p, TForm1::coursePicturePlace.size(), devicePixelRatio()));
        m_shownPicture = shown;
    }
    name(m_picture, equation, tr("問題 %1 の絵").arg(row + 1));
}

// Marked as many points that can count as the editor's warning of few
// points looks for: the ones the student has to choose from.
void CourseEditor::showPlane(const std::optional<CourseProblem> &problem)
{
    const int marks = 2 * m_document.draft().points;
    m_plane->showProblem(problem, marks);
    QString note;
    if (problem && problem->task == ProblemTask::Read)
        note = tr("グラフから式を読む問題: このグラフが最初から見えます");
    else if (problem && m_plane->preview().marked == 0)
        note = tr("数えられる点がありません");
    else if (problem)
        note = tr("赤い丸は、数えられる点の一例です（%1 個）").arg(m_plane->preview().marked);
    if (m_planeNote->text() != note)
        m_planeNote->setText(note);
    name(m_plane, tr("生徒に見える座標平面"), note);
}

void CourseEditor::showDraft()
{
    const CourseDraft &draft = m_document.draft();
    if (m_title->text() != draft.title)
        m_title->setText(draft.title);
    const QSignalBlocker quiet(m_points);
    m_points->setValue(draft.points);
    if (m_results->text() != draft.results)
        m_results->setText(draft.results);
}

void CourseEditor::showTitle()
{
    setWindowTitle(tr("コースエディター") + QStringLiteral(" — ") + fileName() + QStringLiteral("[*]"));
    setWindowModified(m_document.isModified());
}

QString CourseEditor::fileName() const
{
    return m_path.isEmpty() ? tr("新しいコース") : QFileInfo(m_path).fileName();
}

bool CourseEditor::event(QEvent *event)
{
    if (event->type() == QEvent::ScreenChangeInternal
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
        || event->type() == QEvent::DevicePixelRatioChange
#endif
    )
        showPicture(); // again at the new screen's resolution
    // Another program may have changed the file while the teacher was away;
    // looked at once the activation is done, as a question may follow.
    if (event->type() == QEvent::WindowActivate)
        QMetaObject::invokeMethod(this, &CourseEditor::checkDiskOnReturn, Qt::QueuedConnection);
    return QMainWindow::event(event);
}

} // namespace zuvela
