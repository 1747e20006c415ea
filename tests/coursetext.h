// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A course's text read as the course editor reads it and as the student's
// program reads what the editor writes.

#include "courseeditor/coursesource.h"
#include "practice/coursefile.h"

#include <QByteArray>
#include <QString>

#include <string_view>

namespace zuvela::test {

inline std::string_view viewOf(const QByteArray &bytes)
{
    return std::string_view(bytes.constData(), std::size_t(bytes.size()));
}

inline CourseSource sourceOf(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    return readCourseSource(viewOf(bytes));
}

inline PracticeCourse readBack(const ComposedCourse &composed)
{
    const QByteArray bytes = composed.bytes();
    return parseCourse(viewOf(bytes));
}

} // namespace zuvela::test
