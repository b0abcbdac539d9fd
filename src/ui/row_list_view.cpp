#include "ui/row_list_view.h"

#include <QHeaderView>
#include <QTreeView>

namespace ui {

void set_up_row_list(QTreeView* view)
{
    QHeaderView* header = view->header();
    header->setStretchLastSection(false);
    header->setSectionsClickable(false);
    header->setSectionsMovable(false);
    view->setSortingEnabled(false);
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    view->setUniformRowHeights(true);
    view->setAllColumnsShowFocus(true);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setDragDropMode(QAbstractItemView::NoDragDrop);
}

} // namespace ui
