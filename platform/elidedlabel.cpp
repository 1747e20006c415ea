// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/elidedlabel.h"

#include <QFontMetrics>
#include <QLabel>
#include <QString>
#include <QTextDocument>

#include <algorithm>

namespace zuvela {

void showElided(QLabel &label, const QString &fullText, int room)
{
    room = std::max(room, 0);
    const QFontMetrics metrics(label.font());
    QString shown = fullText;
    label.setText(shown);
    // The label's own measure may round a pixel above the font's advance:
    // the text is shortened until the label, not the font, says it fits.
    for (int width = room; !fullText.isEmpty() && label.sizeHint().width() > room && width > 0; --width) {
        shown = metrics.elidedText(fullText, Qt::ElideRight, width);
        label.setText(shown);
    }
    if (label.accessibleName() != fullText)
        label.setAccessibleName(fullText);
    // A title is plain text: one that looks like markup is shown as written.
    const QString tip = shown == fullText ? QString()
                        : Qt::mightBeRichText(fullText)
                            ? QStringLiteral("<p style='white-space:pre'>") + fullText.toHtmlEscaped() +
                                  QStringLiteral("</p>")
                            : fullText;
    label.setToolTip(tip);
    label.resize(std::min(label.sizeHint().width(), room), label.height());
}

} // namespace zuvela
