#pragma once
// The record list: a one-column report view of the current catalog's titles,
// each with the page icon. Its current item is its selected item. Each item
// also keeps the row (编号) of its record as it was listed, so two records
// that share a title stay two records.
//
// The titles live in one small model (a QStringList and the rows beside it);
// the icon, the flags and the header come from the model. Filling an empty
// list takes the caller's lists as they are (Qt's implicit sharing: nothing
// is copied) and makes no item object per title.
//
// Rules beyond what Qt does by itself:
//  - The current item is the selected item (ui::SingleRowSelection): the user
//    moves it but never empties it (Ctrl+click, Ctrl+Space and a click on
//    empty space keep it).
//  - Every change of the selection to another item - mouse, keyboard or
//    set_current_index() - first asks the before-change hook; when it refuses,
//    the old item stays selected and current. A change that happens fires
//    current_item_became(i) exactly once. Focus, remove_item(), remove_all()
//    and clearing the selection never fire it.
//  - Removing the selected item leaves no item selected (the caller decides
//    what to select next).
//  - Dragging the mouse over the items does not move the selection.
//  - In-place editing (F2, double click, begin_edit) ends by Enter or by
//    leaving the field; the edit handler then accepts or refuses the new
//    text. Esc cancels without calling it. The handler always receives the
//    edited item, even when the edit ended because another item was clicked.
//    end_edit() ends an open edit as Enter does.
#include <QIcon>
#include <QModelIndex>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTreeView>

#include <functional>
#include <optional>

namespace ui {

class RecordTitleModel;
class SingleRowSelection;

class RecordList : public QTreeView {
    Q_OBJECT
public:
    // row, the item's title before the edit, the edited text -> accept?
    using EditHandler = std::function<bool(int row, const QString& old_title, const QString& new_text)>;

    explicit RecordList(QWidget* parent = nullptr);

    int count() const;
    QString title(int index) const;                 // "" for an index out of range
    int index_of(const QString& title) const;       // the first item of a title, or -1
    long long record_row(int index) const;          // the item's record row; 0 out of range
    // `record_row` 0: an item that stands for no stored record.
    void append(const QString& title, long long record_row = 0);
    // One append per title, faster; `record_rows` gives each title's row
    // (missing ones are 0).
    void append_all(const QStringList& titles, const QList<long long>& record_rows = {});
    void remove_item(int index);                    // fires nothing; nothing selected if it was
    void set_title(int index, const QString& text);  // the item keeps its record row
    // Exchanges two items' titles and record rows; the selection stays where it is.
    void swap_items(int a, int b);
    void remove_all();                              // fires nothing
    int current_index() const;                      // the selected item, -1 for none
    // Selects the item (asking the before-change hook and firing
    // current_item_became if it was not selected); true when it is selected
    // afterwards. -1 clears the selection without asking or firing; other
    // indexes out of range do nothing.
    bool set_current_index(int index);
    void scroll_to(int index);
    void begin_edit(int index);
    QString last_edit_text() const;                 // the text of the last ended edit
    bool is_editing() const;
    // Ends an open in-place edit as Enter does: the edit handler decides.
    void end_edit();

    void set_edit_handler(EditHandler handler);
    // from (the selected item, -1 for none), to -> may the selection move?
    void set_before_change(std::function<bool(int from, int to)> hook);

    // Where row index is drawn, in viewport coordinates (empty when out of range).
    QRect row_rect(int index) const;

signals:
    void current_item_became(int index);
    void right_clicked(const QPoint& global_pos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    using QTreeView::edit;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    void cancel_edit();
    QModelIndex row_index(int index) const;         // invalid for an index out of range

    RecordTitleModel* titles_;                      // owned as a child
    SingleRowSelection* selection_ = nullptr;       // owned as a child
    EditHandler edit_handler_;
    QString last_edit_text_;
    QPersistentModelIndex editing_;
    QPointer<QWidget> editor_;
    struct PendingEdit {
        QPersistentModelIndex index;
        QString old_title;
        QString new_text;
    };
    std::optional<PendingEdit> pending_;
};

} // namespace ui
