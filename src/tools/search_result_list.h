#pragma once
// The record search's result list: a report view of five columns, the first
// 2 pixels wide and carrying only the page picture, then 记录名称, 记录所属,
// 建立日期 and 修改日期. Unsorted: rows stay in the order they were given.
// No in-place editing; one row at a time is selected. The rows are the found
// records themselves, as the store keeps them (store::FoundRecords), shown
// through a model: a search of many thousands of titles makes no item and no
// string per row, and a text is read only when the list draws its row.
#include "store/found_records.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QList>
#include <QString>
#include <QTreeView>

namespace tools {

// The found records as the list's rows.
class SearchResultModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit SearchResultModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Takes the rows in one pass, replacing the ones before.
    void set_rows(store::FoundRecords rows);
    const store::FoundRecords& rows() const { return rows_; }

private:
    store::FoundRecords rows_;
    QIcon page_;
};

class SearchResultList : public QTreeView {
    Q_OBJECT
public:
    enum Column { picture_column = 0, title_column, catalog_column, created_column, modified_column };

    explicit SearchResultList(QWidget* parent = nullptr);

    int count() const;
    QString text(int index, int column) const;   // "" out of range
    QString caption(int column) const;           // the column's header text
    bool has_picture(int index) const;           // the page picture in column 0
    void append_all(store::FoundRecords records);
    void remove_all();
    int selected_index() const;                   // -1 for none
    void select(int index);

private:
    SearchResultModel* model_;
};

} // namespace tools
