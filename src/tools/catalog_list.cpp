#include "tools/catalog_list.h"

#include "ui/row_list_view.h"
#include "ui/single_row_selection.h"

#include <QHeaderView>
#include <QMouseEvent>

namespace tools {

namespace {
constexpr int row_role = Qt::UserRole;
} // namespace

CatalogList::CatalogList(QWidget* parent) : QTreeWidget(parent)
{
    setColumnCount(2);
    setHeaderLabels({QStringLiteral("测试"), QStringLiteral("目录名称")});
    ui::set_up_row_list(this);
    header()->setSectionResizeMode(QHeaderView::Interactive);
    header()->resizeSection(0, 0);
    header()->resizeSection(name_column, name_column_width);
    setColumnHidden(0, true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    selection_ = new ui::SingleRowSelection(this, name_column);
    connect(selection_, &ui::SingleRowSelection::row_became, this, &CatalogList::current_item_became);
}

int CatalogList::count() const { return topLevelItemCount(); }

QString CatalogList::name(int index) const
{
    const QTreeWidgetItem* item = topLevelItem(index);
    return item ? item->text(name_column) : QString();
}

long long CatalogList::catalog_row(int index) const
{
    const QTreeWidgetItem* item = topLevelItem(index);
    return item ? item->data(name_column, row_role).toLongLong() : 0;
}

void CatalogList::append(const QString& name, long long catalog_row)
{
    auto* item = new QTreeWidgetItem;
    item->setText(name_column, name);
    item->setData(name_column, row_role, catalog_row);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren);
    addTopLevelItem(item);
}

void CatalogList::remove_all()
{
    selection_->clear_quietly();
    clear();
}

int CatalogList::current_index() const { return selection_->selected_row(); }

void CatalogList::set_current_index(int index)
{
    if (index < 0 || index >= count()) {
        selection_->clear_quietly();
        return;
    }
    if (selection_->select_row(index))
        scrollTo(model()->index(index, name_column));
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

} // namespace tools
