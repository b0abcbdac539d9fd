#pragma once
// The record search's result list: a report view of five columns, the first
// 2 pixels wide and carrying only the page picture, then 记录名称, 记录所属,
// 建立日期 and 修改日期. Unsorted: items stay in the order they were added.
// No in-place editing; one item at a time is selected.
#include <QString>
#include <QTreeWidget>

namespace store { struct FoundRecord; }

namespace tools {

class SearchResultList : public QTreeWidget {
    Q_OBJECT
public:
    enum Column { picture_column = 0, title_column, catalog_column, created_column, modified_column };

    explicit SearchResultList(QWidget* parent = nullptr);

    int count() const;
    QString text(int index, int column) const;   // "" out of range
    void append_all(const QList<store::FoundRecord>& records);
    void remove_all();
    int selected_index() const;                   // -1 for none
    void select(int index);
};

} // namespace tools
