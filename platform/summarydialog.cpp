// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/summarydialog.h"

#include "accessibility/itemfocus.h"
#include "accessibility/speechtext.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zuvela {

namespace {

QTableWidgetItem *cell(const QString &shown, const QString &spoken)
{
    auto *item = new QTableWidgetItem(shown);
    item->setData(Qt::AccessibleTextRole, spoken);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

QString formulaOf(const ProblemSummary &problem)
{
    return problem.problem.interval.isEmpty()
               ? problem.problem.equation
               : problem.problem.equation + QStringLiteral(", ") + problem.problem.interval;
}

} // namespace

SummaryDialog::SummaryDialog(const CourseSummary &summary, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SummaryDialog"));
    setWindowTitle(tr("%1 の結果").arg(summary.title));
    setAccessibleName(tr("おしまい %1").arg(spokenSummaryHeadline(summary)));

    m_headline = new QLabel(summaryHeadline(summary), this);
    m_headline->setObjectName(QStringLiteral("SummaryHeadline"));
    m_headline->setAccessibleName(spokenSummaryHeadline(summary));
    QFont big = m_headline->font();
    big.setPointSizeF(big.pointSizeF() * 1.3);
    big.setBold(true);
    m_headline->setFont(big);

    m_table = new QTableWidget(int(summary.problems.size()), 4, this);
    m_table->setObjectName(QStringLiteral("SummaryTable"));
    m_table->setAccessibleName(tr("もんだいごとの けっか"));
    m_table->setHorizontalHeaderLabels({tr("問題"), tr("式"), tr("時間"), tr("まちがい")});
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setTabKeyNavigation(false); // Tab goes on to 閉じる
    for (int row = 0; row < int(summary.problems.size()); ++row) {
        const ProblemSummary &p = summary.problems[std::size_t(row)];
        const QString misses = p.misses.empty() ? tr("なし")
                               : p.mistakeCount() == 0 ? tr("なし") + missesText(p)
                                                       : missesText(p);
        m_table->setItem(row, 0,
                         cell(p.solved ? QString::number(p.number) : tr("%1（とけていない）").arg(p.number),
                              spokenProblemSummary(p)));
        m_table->setItem(row, 1, cell(formulaOf(p), spokenFormula(formulaOf(p))));
        m_table->setItem(row, 2, cell(durationText(p.milliseconds), spokenDuration(p.milliseconds)));
        m_table->setItem(row, 3,
                         cell(misses, p.mistakeCount() == 0 ? tr("まちがい なし")
                                                            : tr("まちがい %1 かい").arg(p.mistakeCount())));
    }
    m_table->resizeColumnsToContents();
    m_table->horizontalHeader()->setStretchLastSection(true);
    if (m_table->rowCount() > 0)
        m_table->setCurrentCell(0, 0);

    auto *close = new QPushButton(tr("閉じる"), this);
    close->setObjectName(QStringLiteral("SummaryClose"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_headline);
    layout->addWidget(m_table);
    layout->addLayout(buttons);

    // As large as the table, up to the fifteen problems of the built-in course.
    const int rows = std::min(m_table->rowCount(), 15);
    const int tableHeight = m_table->horizontalHeader()->height() + 2 * m_table->frameWidth() +
                            rows * m_table->verticalHeader()->defaultSectionSize();
    m_table->setMinimumSize(m_table->horizontalHeader()->length() + 2 * m_table->frameWidth() + 40,
                            tableHeight);
    close->setFocus();
    focusCurrentItemOnActivation(this, m_table);
}

void showSummaryDialog(QWidget *window, const CourseSummary &summary)
{
    auto *dialog = new SummaryDialog(summary, window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->show();
}

} // namespace zuvela
