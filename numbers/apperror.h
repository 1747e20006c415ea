// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The errors a command can end with. Each carries the text the error box shows.

#include <QCoreApplication>
#include <QString>

#include <exception>

namespace zuvela {

class AppError : public std::exception
{
public:
    explicit AppError(QString text) : m_text(std::move(text)), m_utf8(m_text.toUtf8()) {}

    const QString &text() const { return m_text; }
    const char *what() const noexcept override { return m_utf8.constData(); }

    /// A real that does not fit a double when stored.
    static AppError overflow()
    {
        return AppError(QCoreApplication::translate("zuvela::AppError", "数が大きすぎて扱えません"));
    }
    /// A rounding whose result lies outside the 64-bit integer range.
    static AppError invalidOperation()
    {
        return AppError(QCoreApplication::translate("zuvela::AppError", "数が大きすぎてグラフの位置を計算できません"));
    }
    /// A field text that is not a number; the text is inserted as plain data.
    static AppError notANumber(const QString &fieldText)
    {
        return AppError(QCoreApplication::translate("zuvela::AppError", "'%1' は数として読めません")
                            .arg(fieldText));
    }

private:
    QString m_text;
    QByteArray m_utf8;
};

/// The message the error box shows for an error text: a "." is appended when
/// the last character sorts after "." by code point (so Japanese text gains one).
QString errorBoxMessage(const QString &text);

} // namespace zuvela
