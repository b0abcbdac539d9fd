#pragma once
// The selection rule of the program's lists: the current row is the selected
// row. At most one row is selected and the current index always stands on it
// (nowhere while none is), so what the list shows, what the keyboard moves
// from and what the program reads are one and the same row.
//
//  - The user moves the selection from row to row (mouse, keyboard) but never
//    empties it: Ctrl+click, Ctrl+Space and clicks on empty space leave the
//    selected row selected.
//  - Every change to another row, whoever asks for it (a click, a key, the
//    program), first asks the before-change hook. When it refuses, nothing
//    changes: the old row stays selected and current.
//  - One key press or click asks at most once: Qt's views ask the selection
//    model more than once per input event, and a refused change is not asked
//    again until the next event.
//  - A change that happens fires row_became(row) once. Emptying the selection
//    from the program (clear_quietly), a model reset and removed rows fire
//    nothing and ask nothing.
#include <QItemSelectionModel>

class QAbstractItemView;

#include <functional>

namespace ui {

class SingleRowSelection : public QItemSelectionModel {
    Q_OBJECT
public:
    // from: the selected row (-1 for none); to: the row asked for. False keeps from.
    using BeforeChange = std::function<bool(int from, int to)>;

    // Becomes the selection model of view (over the view's model, which must
    // be set), as its child. column: the column whose index stands for a row
    // (the list's visible one).
    SingleRowSelection(QAbstractItemView* view, int column);

    void set_before_change(BeforeChange hook);

    int selected_row() const;                 // -1 for none
    // Moves the selection to row, asking the hook; true when row is selected
    // afterwards. An index out of range changes nothing (false).
    bool select_row(int row);
    // Empties the selection and the current index without asking or firing.
    void clear_quietly();

    using QItemSelectionModel::select;
    void select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command) override;
    void setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override;
    void clear() override;
    void clearCurrentIndex() override;

signals:
    void row_became(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool change_to(int row);
    void keep_current_on_selected();
    QModelIndex at(int row) const;

    int column_;
    BeforeChange before_change_;
    bool asking_ = false;   // the hook is running (it may show a modal box)
    int quiet_ = 0;         // > 0 while this class changes the base state itself
    quint64 gesture_ = 0;           // counts the view's input events and the program's requests
    quint64 refused_gesture_ = ~0ull;  // the one in which a change was refused
};

} // namespace ui
