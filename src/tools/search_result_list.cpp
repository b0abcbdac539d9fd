#include "tools/search_result_list.h"

#include "ui/pictures.h"
#include "ui/row_list_view.h"

#include <QHeaderView>
#include <QItemSelectionModel>

#include <utility>

namespace tools {

namespace {
constexpr int column_count = 5;
const QString& caption_of(int column)
{
    static const QString captions[column_count] = {QString(), QStringLiteral("记录名称"), QStringLiteral("记录所属"),
                                                   QStringLiteral("建立日期"), QStringLiteral("修改日期")};
    return captions[column];
}
} // namespace

SearchResultModel::SearchResultModel(QObject* parent) : QAbstractTableModel(parent), page_(ui::pictures::page_icon()) {}

int SearchResultModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int SearchResultModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : column_count; }

QVariant SearchResultModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    if (role == Qt::DecorationRole)
        return index.column() == SearchResultList::picture_column ? QVariant(page_) : QVariant();
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    switch (index.column()) {
    case SearchResultList::title_column: return rows_.text(index.row(), store::FoundRecords::title);
    case SearchResultList::catalog_column: return rows_.text(index.row(), store::FoundRecords::catalog);
    case SearchResultList::created_column: return rows_.text(index.row(), store::FoundRecords::created);
    case SearchResultList::modified_column: return rows_.text(index.row(), store::FoundRecords::modified);
    default: return QString();
    }
}

QVariant SearchResultModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= column_count)
        return {};
    return caption_of(section);
}

Qt::ItemFlags SearchResultModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}

void SearchResultModel::set_rows(store::FoundRecords rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

SearchResultList::SearchResultList(QWidget* parent) : QTreeView(parent), model_(new SearchResultModel(this))
{
    setModel(model_);
    ui::set_up_row_list(this);
    header()->setSectionResizeMode(QHeaderView::Interactive);
    header()->setMinimumSectionSize(0);
    const int widths[column_count] = {2, 200, 170, 170, 170};
    for (int column = 0; column < column_count; ++column)
        header()->resizeSection(column, widths[column]);
    setIconSize(QSize(24, 24));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

int SearchResultList::count() const { return model_->rowCount(); }

QString SearchResultList::text(int index, int column) const
{
    if (index < 0 || index >= count() || column < 0 || column >= column_count)
        return QString();
    return model_->data(model_->index(index, column), Qt::DisplayRole).toString();
}

QString SearchResultList::caption(int column) const
{
    return model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

bool SearchResultList::has_picture(int index) const
{
    return index >= 0 && index < count()
           && !model_->data(model_->index(index, picture_column), Qt::DecorationRole).value<QIcon>().isNull();
}

void SearchResultList::append_all(store::FoundRecords records)
{
    if (records.isEmpty())
        return;
    if (model_->rowCount() > 0) {
        store::FoundRecords rows = model_->rows();
        rows.append(records);
        records = std::move(rows);
    }
    model_->set_rows(std::move(records));
}

void SearchResultList::remove_all()
{
    selectionModel()->clear();
    model_->set_rows({});
}

int SearchResultList::selected_index() const
{
    const QModelIndexList selected = selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void SearchResultList::select(int index)
{
    if (index < 0 || index >= count()) {
        selectionModel()->clear();
        return;
    }
    const QModelIndex row = model_->index(index, title_column);
    selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(row);
}

} // namespace tools
