#include "tools/catalog_list.h"

#include <QHeaderView>
#include <QMouseEvent>

namespace tools {

CatalogList::CatalogList(QWidget* parent) : QTreeWidget(parent)
{
    setColumnCount(2);
    setHeaderLabels({QStringLiteral("测试"), QStringLiteral("目录名称")});
    header()->setStretchLastSection(false);
    header()->setSectionsClickable(false);
    header()->setSectionsMovable(false);
    header()->setSectionResizeMode(QHeaderView::Interactive);
    header()->resizeSection(0, 0);
    header()->resizeSection(name_column, name_column_width);
    setColumnHidden(0, true);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection&) {
                if (quiet_ > 0 || selected.isEmpty())
                    return;
                emit current_item_became(selected.indexes().first().row());
            });
}

int CatalogList::count() const { return topLevelItemCount(); }

QString CatalogList::name(int index) const
{
    const QTreeWidgetItem* item = topLevelItem(index);
    return item ? item->text(name_column) : QString();
}

void CatalogList::append(const QString& name)
{
    auto* item = new QTreeWidgetItem;
    item->setText(name_column, name);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren);
    addTopLevelItem(item);
}

void CatalogList::remove_all()
{
    ++quiet_;
    selectionModel()->clear();
    clear();
    --quiet_;
}

int CatalogList::current_index() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void CatalogList::set_current_index(int index)
{
    if (index < 0 || index >= count()) {
        ++quiet_;
        selectionModel()->clear();
        --quiet_;
        return;
    }
    const QModelIndex target = model()->index(index, name_column);
    selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(target);
}

void CatalogList::mousePressEvent(QMouseEvent* event)
{
    if (!indexAt(event->position().toPoint()).isValid()) {
        // Empty space: keep the selection, just take the focus.
        setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    QTreeWidget::mousePressEvent(event);
}

void CatalogList::focusInEvent(QFocusEvent* event)
{
    QTreeWidget::focusInEvent(event);
    // Qt gives a list without a current item one on focus; here the current
    // item is the selected one, so take that back.
    const QModelIndex current = currentIndex();
    if (current.isValid() && !selectionModel()->isSelected(current)) {
        ++quiet_;
        selectionModel()->clearCurrentIndex();
        --quiet_;
    }
}

} // namespace tools
