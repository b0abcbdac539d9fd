#include "ui/single_row_selection.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QPointer>
#include <utility>

namespace ui {

SingleRowSelection::SingleRowSelection(QAbstractItemView* view, int column)
    : QItemSelectionModel(view->model(), view), column_(column)
{
    QItemSelectionModel* made_by_qt = view->selectionModel();
    view->setSelectionModel(this);
    if (made_by_qt != this)
        delete made_by_qt;
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
}

bool SingleRowSelection::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        ++gesture_;
        break;
    default:
        break;
    }
    return QItemSelectionModel::eventFilter(watched, event);
}

void SingleRowSelection::set_before_change(BeforeChange hook) { before_change_ = std::move(hook); }

QModelIndex SingleRowSelection::at(int row) const
{
    const QAbstractItemModel* m = model();
    if (!m || row < 0 || row >= m->rowCount())
        return {};
    return m->index(row, column_);
}

int SingleRowSelection::selected_row() const
{
    const QModelIndexList indexes = selectedIndexes();
    return indexes.isEmpty() ? -1 : indexes.first().row();
}

bool SingleRowSelection::select_row(int row)
{
    ++gesture_;
    if (!at(row).isValid())
        return false;
    if (row == selected_row()) {
        keep_current_on_selected();
        return true;
    }
    return change_to(row);
}

void SingleRowSelection::clear_quietly()
{
    ++quiet_;
    QItemSelectionModel::clear();
    --quiet_;
}

void SingleRowSelection::select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command)
{
    if (quiet_ > 0) {
        QItemSelectionModel::select(selection, command);
        return;
    }
    const int from = selected_row();
    int to = from;
    if (!selection.isEmpty() && (command & (Select | Toggle))) {
        const int row = selection.indexes().isEmpty() ? -1 : selection.indexes().first().row();
        // Toggling the selected row would empty the selection: it stays.
        if (row >= 0 && !((command & Toggle) && row == from))
            to = row;
    }
    // Deselect, Clear alone, Toggle of the selected row: the selection never
    // empties by the user's hand, so those leave it as it is.
    if (to == from || !at(to).isValid()) {
        keep_current_on_selected();
        return;
    }
    change_to(to);
}

void SingleRowSelection::setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command)
{
    if (quiet_ > 0) {
        QItemSelectionModel::setCurrentIndex(index, command);
        return;
    }
    if (command & (Select | Toggle | Deselect | Clear)) {
        select(index.isValid() ? QItemSelection(index, index) : QItemSelection(), command);
        return;
    }
    // A move of the current index alone (a click's first step, the focus, a
    // key with Ctrl): the current index stays with the selected row.
    keep_current_on_selected();
}

void SingleRowSelection::clear()
{
    // Views call this for a click on nothing; only an empty selection may go.
    if (quiet_ > 0 || selected_row() < 0) {
        clear_quietly();
        return;
    }
    keep_current_on_selected();
}

void SingleRowSelection::clearCurrentIndex()
{
    if (quiet_ > 0 || selected_row() < 0) {
        ++quiet_;
        QItemSelectionModel::clearCurrentIndex();
        --quiet_;
    }
}

bool SingleRowSelection::change_to(int row)
{
    // A second request while the hook is still asking about the first (its
    // message box is open) is not a change the user has settled yet.
    if (asking_ || gesture_ == refused_gesture_) {
        keep_current_on_selected();
        return false;
    }
    const int from = selected_row();
    if (before_change_) {
        asking_ = true;
        const QPointer<SingleRowSelection> alive(this);
        const bool allowed = before_change_(from, row);
        if (!alive)
            return false;
        asking_ = false;
        if (!allowed) {
            refused_gesture_ = gesture_;
            keep_current_on_selected();
            return false;
        }
    }
    // The hook may have run anything; the row must still be there.
    const QModelIndex target = at(row);
    if (!target.isValid())
        return false;
    ++quiet_;
    QItemSelectionModel::setCurrentIndex(target, ClearAndSelect | Rows);
    --quiet_;
    emit row_became(row);
    return true;
}

void SingleRowSelection::keep_current_on_selected()
{
    const int row = selected_row();
    const QModelIndex current = currentIndex();
    ++quiet_;
    if (row < 0) {
        if (current.isValid())
            QItemSelectionModel::clearCurrentIndex();
    } else if (!current.isValid() || current.row() != row) {
        QItemSelectionModel::setCurrentIndex(at(row), NoUpdate);
    }
    --quiet_;
}

} // namespace ui
