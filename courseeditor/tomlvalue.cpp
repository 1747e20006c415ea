// SPDX-License-Identifier: GPL-3.0-or-later
#include "courseeditor/tomlvalue.h"

#include <QRegularExpression>

namespace zuvela {

QString tomlString(const QString &text)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'"':
            out += QLatin1String("\\\"");
            break;
        case u'\\':
            out += QLatin1String("\\\\");
            break;
        case u'\t':
            out += QLatin1String("\\t");
            break;
        case u'\n':
            out += QLatin1String("\\n");
            break;
        case u'\r':
            out += QLatin1String("\\r");
            break;
        default:
            if (c.unicode() < 0x20 || c.unicode() == 0x7f)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    return out + u'"';
}

QString tomlNumber(const QString &typed)
{
    // At most two digits before the point: nothing bare can overflow, and
    // the reader's range check reads the same value either way.
    static const QRegularExpression bare(QStringLiteral("\\A-?(0|[1-9][0-9]?)(\\.[0-9]{1,8})?\\z"));
    return bare.match(typed).hasMatch() ? typed : tomlString(typed);
}

} // namespace zuvela
