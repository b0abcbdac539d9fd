#pragma once
// The catalog manager's list: a report view whose first column ("测试") is
// hidden and always empty, and whose second column ("目录名称") holds the
// catalog names; each item also keeps the row (编号) of its catalog as it was
// listed, so two catalogs of one name stay two. No in-place editing. Its current item is its selected item
// (ui::SingleRowSelection): current_item_became(i) fires whenever the
// selection changes to item i, by the user or by set_current_index();
// emptying the list or the focus never fires it, and neither a click on empty
// space nor Ctrl+click or Ctrl+Space empties the selection.
#include <QString>
#include <QTreeWidget>

namespace ui { class SingleRowSelection; }

namespace tools {

class CatalogList : public QTreeWidget {
    Q_OBJECT
public:
    static constexpr int name_column = 1;
    static constexpr int name_column_width = 187;

    explicit CatalogList(QWidget* parent = nullptr);

    int count() const;
    QString name(int index) const;      // "" for an index out of range
    long long catalog_row(int index) const;   // 0 for an index out of range
    void append(const QString& name, long long catalog_row = 0);
    void remove_all();                  // fires nothing
    int current_index() const;          // -1 for none
    // Selects the item, firing current_item_became; -1 or an index out of
    // range clears the selection without firing.
    void set_current_index(int index);

signals:
    void current_item_became(int index);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    ui::SingleRowSelection* selection_ = nullptr;   // owned as a child
};

} // namespace tools
