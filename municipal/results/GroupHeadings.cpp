/*
 * Lays out boxed labels over a table view's columns, one row per group level. Each label spans
 * from the left edge of its first column to the right edge of its last. place recomputes every
 * label's geometry from the header's section positions. It is called on construction, on resize,
 * when sections resize, when the header's geometry changes and on horizontal scroll.
 */
#include "municipal/results/GroupHeadings.h"

#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableView>

GroupHeadings::GroupHeadings(QTableView *grid, const QVector<Group> &groups, QWidget *parent)
    : QWidget(parent), m_grid(grid), m_groups(groups), m_rowHeight(fontMetrics().height() + 6)
{
    int levels = 0;
    for (const Group &g : groups) {
        auto *label = new QLabel(g.text, this);
        label->setAlignment(Qt::AlignCenter);
        label->setFrameShape(QFrame::Box);
        m_labels.append(label);
        // The widget's height is fixed at one row per level, up to the highest level used.
        levels = std::max(levels, g.level + 1);
    }
    setFixedHeight(levels * m_rowHeight);
    QHeaderView *header = grid->horizontalHeader();
    connect(header, &QHeaderView::sectionResized, this, &GroupHeadings::place);
    connect(header, &QHeaderView::geometriesChanged, this, &GroupHeadings::place);
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, &GroupHeadings::place);
    place();
    // Accessible names are set once, from the model the grid has when this widget is built.
    nameRepeatedHeadings();
}

// A heading that stands in the grid more than once ("TB", "Total") is read
// by a screen reader with the innermost group over it: "Ae. aegypti TB".
void GroupHeadings::nameRepeatedHeadings()
{
    QAbstractItemModel *model = m_grid->model();
    if (!model)
        return;
    const int columns = model->columnCount();
    QHash<QString, int> uses;
    for (int c = 0; c < columns; ++c)
        ++uses[model->headerData(c, Qt::Horizontal).toString()];
    for (int c = 0; c < columns; ++c) {
        const QString title = model->headerData(c, Qt::Horizontal).toString();
        if (uses.value(title) < 2)
            continue;
        const Group *inner = nullptr;
        // The innermost group is the one with the highest level that covers the column. A repeated
        // heading with no group over it keeps its plain name.
        for (const Group &g : m_groups)
            if (g.first <= c && c <= g.last && (!inner || g.level > inner->level))
                inner = &g;
        if (inner)
            model->setHeaderData(c, Qt::Horizontal, inner->text + QLatin1Char(' ') + title, Qt::AccessibleTextRole);
    }
}

void GroupHeadings::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void GroupHeadings::place()
{
    QHeaderView *header = m_grid->horizontalHeader();
    // The grid's columns start after its frame and its row numbers.
    const QPoint origin = m_grid->mapTo(parentWidget(), QPoint(m_grid->frameWidth(), 0)) - pos();
    const int left = origin.x() + m_grid->verticalHeader()->width();
    for (int i = 0; i < m_groups.size(); ++i) {
        const Group &g = m_groups[i];
        // sectionViewportPosition follows horizontal scrolling, so the labels move with their
        // columns.
        const int x = header->sectionViewportPosition(g.first);
        const int right = header->sectionViewportPosition(g.last) + header->sectionSize(g.last);
        m_labels[i]->setGeometry(left + x, g.level * m_rowHeight, right - x, m_rowHeight);
    }
}
