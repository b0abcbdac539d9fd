#include "tools/search_result_list.h"

#include "store/records.h"
#include "ui/pictures.h"
#include "ui/row_list_view.h"

#include <QHeaderView>

namespace tools {

SearchResultList::SearchResultList(QWidget* parent) : QTreeWidget(parent)
{
    setColumnCount(5);
    setHeaderLabels({QString(), QStringLiteral("记录名称"), QStringLiteral("记录所属"), QStringLiteral("建立日期"),
                     QStringLiteral("修改日期")});
    ui::set_up_row_list(this);
    header()->setSectionResizeMode(QHeaderView::Interactive);
    header()->setMinimumSectionSize(0);
    const int widths[] = {2, 200, 170, 170, 170};
    for (int column = 0; column < 5; ++column)
        header()->resizeSection(column, widths[column]);
    setIconSize(QSize(24, 24));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

int SearchResultList::count() const { return topLevelItemCount(); }

QString SearchResultList::text(int index, int column) const
{
    const QTreeWidgetItem* item = topLevelItem(index);
    return item ? item->text(column) : QString();
}

void SearchResultList::append_all(const QList<store::FoundRecord>& records)
{
    const QIcon page(ui::pictures::page_icon());
    QList<QTreeWidgetItem*> items;
    items.reserve(records.size());
    for (const store::FoundRecord& r : records) {
        auto* item = new QTreeWidgetItem;
        item->setIcon(picture_column, page);
        item->setText(title_column, r.title);
        item->setText(catalog_column, r.catalog);
        item->setText(created_column, r.created);
        item->setText(modified_column, r.modified);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren);
        items.append(item);
    }
    addTopLevelItems(items);
}

void SearchResultList::remove_all()
{
    selectionModel()->clear();
    clear();
}

int SearchResultList::selected_index() const
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : indexOfTopLevelItem(selected.first());
}

void SearchResultList::select(int index)
{
    QTreeWidgetItem* item = topLevelItem(index);
    if (!item) {
        selectionModel()->clear();
        return;
    }
    setCurrentItem(item);
    item->setSelected(true);
    scrollToItem(item);
}

} // namespace tools
