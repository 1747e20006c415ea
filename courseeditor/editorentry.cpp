// SPDX-License-Identifier: GPL-3.0-or-later
#include "courseeditor/editorentry.h"

#include "courseeditor/courseeditor.h"
#include "zuvela1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QShortcut>

#include <memory>

namespace zuvela {

namespace {

QKeySequence editorKey()
{
    return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E);
}

class EditorEntry : public QObject
{
public:
    explicit EditorEntry(TForm1 &form) : QObject(&form), m_form(form)
    {
        setObjectName(QStringLiteral("courseEditorEntry"));
        // Buttons have no menu of their own, and the window's direct
        // children keep their events from it: each is watched itself.
        m_form.installEventFilter(this);
        m_form.Panel1->installEventFilter(this);
        for (QAbstractButton *button : m_form.findChildren<QAbstractButton *>())
            button->installEventFilter(this);
        connect(new QShortcut(editorKey(), &m_form), &QShortcut::activated, this, &EditorEntry::openEditor);
        // Shift+F10 as the menu key: to whatever has the focus, so a field shows its own menu.
        connect(new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), &m_form), &QShortcut::activated, this, [this] {
            QWidget *focus = QApplication::focusWidget();
            if (!focus || focus->window() != &m_form)
                focus = &m_form;
            const QPoint at = focus->rect().center();
            QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, focus->mapToGlobal(at));
            QApplication::sendEvent(focus, &menu);
        });
    }
    ~EditorEntry() override { delete m_editor; }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ContextMenu)
            return false;
        auto *menu = static_cast<QContextMenuEvent *>(event);
        // The right button on the plane is a point checked; on the panel it
        // was nothing.
        const auto *widget = qobject_cast<QWidget *>(watched);
        const bool onPanel = widget && (widget == m_form.Panel1 || m_form.Panel1->isAncestorOf(widget));
        if (menu->reason() == QContextMenuEvent::Mouse && !onPanel)
            return false;
        showMenu(menu->globalPos(), menu->reason() == QContextMenuEvent::Keyboard);
        menu->accept();
        return true;
    }

private:
    /// Opened from the keyboard, its item is chosen already: Return takes it,
    /// and a screen reader reads it.
    void showMenu(QPoint at, bool fromKeyboard)
    {
        auto *menu = new QMenu(&m_form);
        menu->setObjectName(QStringLiteral("teacherMenu"));
        menu->setAttribute(Qt::WA_DeleteOnClose);
        QAction *open = menu->addAction(CourseEditor::tr("コースエディター(&E)..."));
        open->setShortcut(editorKey());
        connect(open, &QAction::triggered, this, &EditorEntry::openEditor);
        menu->popup(at, fromKeyboard ? open : nullptr);
        if (fromKeyboard)
            menu->setActiveAction(open);
    }

    /// The editor opens on the course at hand: the loaded file, or a copy of
    /// the built-in problems; one already open keeps what it holds.
    void openEditor()
    {
        if (!m_editor) {
            m_editor = new CourseEditor([this]() -> TForm1 & { return m_form; });
            m_editor->setAttribute(Qt::WA_DeleteOnClose);
            if (!m_form.loadedCourseFile().isEmpty())
                m_editor->openFile(m_form.loadedCourseFile());
            else if (!m_form.loadedCourse())
                m_editor->openBuiltInCopy();
        }
        m_editor->show();
        m_editor->raise();
        m_editor->activateWindow();
    }

    TForm1 &m_form;
    QPointer<CourseEditor> m_editor;
};

} // namespace

void addCourseEditorEntry(TForm1 &form)
{
    new EditorEntry(form);
}

int runCourseEditor(const QString &path)
{
    // The teacher's desktop entry names these windows.
    QGuiApplication::setDesktopFileName(QStringLiteral(ZUVELA_APP_ID ".Editor"));
    std::unique_ptr<TForm1> student;
    CourseEditor editor([&student]() -> TForm1 & {
        if (!student) {
            student = std::make_unique<TForm1>();
            if (const QScreen *screen = student->screen())
                student->move(screen->availableGeometry().center() - student->rect().center());
        }
        return *student;
    });
    if (!path.isEmpty())
        editor.openFile(path);
    editor.show();
    return QApplication::exec();
}

} // namespace zuvela
