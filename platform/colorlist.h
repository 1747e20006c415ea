// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The colour choice of 色の変更: the program's named colours as a list whose
// items a screen reader reads by name, and, for any other colour, the
// toolkit's colour dialog behind "その他の色...".

#include <QColor>
#include <QDialog>

#include <functional>
#include <optional>

class QColorDialog;
class QListWidget;

namespace zuvela {

class ColorListDialog : public QDialog
{
    Q_OBJECT

public:
    /// `custom` gives the toolkit's dialog, made when it is first asked for.
    ColorListDialog(const QColor &initial, std::function<QColorDialog *()> custom, QWidget *parent);

    QListWidget *list() const { return m_list; }
    /// The colour chosen, once the dialog is accepted.
    QColor chosen() const { return m_chosen; }

private:
    void acceptSelected();
    void chooseOther();

    QListWidget *m_list;
    std::function<QColorDialog *()> m_custom;
    QColor m_chosen;
};

/// Asks for a colour, starting at `initial`; nothing when cancelled.
std::optional<QColor> chooseColor(const QColor &initial, std::function<QColorDialog *()> custom, QWidget *parent);

} // namespace zuvela
