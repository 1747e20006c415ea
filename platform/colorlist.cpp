// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/colorlist.h"

#include "accessibility/itemfocus.h"
#include "plane/colornames.h"
#include "platform/imagesurface.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace zuvela {

namespace {

QIcon swatch(const QColor &color)
{
    // The one-pixel pen draws columns and rows 1 to 22 of the 24, one more than the width of 21,
    // so a transparent margin of one pixel stays on every side.
    QPixmap picture(24, 24);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    painter.setBrush(color);
    painter.drawRect(1, 1, 21, 21);
    return QIcon(picture);
}

// The item holds its colour three ways: the name shown, the spoken form for a screen reader, and
// the QColor itself under UserRole, which acceptSelected() and chooseOther() read back. An item
// added without that role would yield an invalid colour.
QListWidgetItem *colorItem(ColorValue value)
{
    auto *item = new QListWidgetItem(swatch(QColor(toQRgb(value))), colorName(value));
    item->setData(Qt::AccessibleTextRole, spokenColorName(value));
    item->setData(Qt::UserRole, QColor(toQRgb(value)));
    return item;
}

} // namespace

ColorListDialog::ColorListDialog(const QColor &initial, std::function<QColorDialog *()> custom, QWidget *parent)
    : QDialog(parent), m_custom(std::move(custom))
{
    setObjectName(QStringLiteral("ColorList"));
    setWindowTitle(tr("色の変更"));
    auto *label = new QLabel(tr("グラフの色(&C):"), this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("ColorListItems"));
    m_list->setAccessibleName(tr("グラフの いろ"));
    label->setBuddy(m_list);
    // The start colour is compared in the list's own value type, so a match means the same
    // ColorValue, whatever form the QColor had.
    const ColorValue wanted = toColorValue(initial);
    for (const ColorValue value : namedColors()) {
        m_list->addItem(colorItem(value));
        if (value == wanted)
            m_list->setCurrentRow(m_list->count() - 1);
    }
    if (!m_list->currentItem()) { // a colour chosen earlier in the toolkit's dialog
        // Put in front as an item of its own, so the dialog opens with a current item even for a
        // colour the list does not name, and OK keeps that colour.
        m_list->insertItem(0, colorItem(wanted));
        m_list->setCurrentRow(0);
    }
    connect(m_list, &QListWidget::itemActivated, this, &ColorListDialog::acceptSelected);

    auto *other = new QPushButton(tr("その他の色(&O)..."), this);
    other->setObjectName(QStringLiteral("ColorListOther"));
    connect(other, &QPushButton::clicked, this, &ColorListDialog::chooseOther);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("キャンセル"));
    connect(buttons, &QDialogButtonBox::accepted, this, &ColorListDialog::acceptSelected);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *row = new QHBoxLayout;
    // The row has no parent until addLayout() below hands it to the dialog's layout.
    row->addWidget(other);
    row->addStretch();
    row->addWidget(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_list);
    layout->addLayout(row);
    buttons->button(QDialogButtonBox::Ok)->setFocus();
    focusCurrentItemOnActivation(this, m_list);
}

// Both OK and activating an item end here. The colour is stored before accept(), because chosen()
// is read once exec() has returned; with no current item the dialog just stays open.
void ColorListDialog::acceptSelected()
{
    if (const QListWidgetItem *item = m_list->currentItem()) {
        m_chosen = item->data(Qt::UserRole).value<QColor>();
        accept();
    }
}

// The toolkit's dialog starts at the colour selected in the list, not at the one this dialog was
// opened with. It is not deleted here, so whoever supplies it through the callback must keep it
// alive during exec() and dispose of it. Cancelling it leads back to the list, with m_chosen
// untouched.
void ColorListDialog::chooseOther()
{
    QColorDialog *dialog = m_custom();
    if (const QListWidgetItem *item = m_list->currentItem())
        dialog->setCurrentColor(item->data(Qt::UserRole).value<QColor>());
    if (dialog->exec() != QDialog::Accepted)
        return;
    m_chosen = dialog->currentColor();
    accept();
}

std::optional<QColor> chooseColor(const QColor &initial, std::function<QColorDialog *()> custom, QWidget *parent)
{
    ColorListDialog dialog(initial, std::move(custom), parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.chosen();
}

} // namespace zuvela
