#include "ui/record_list.h"

#include "ui/pictures.h"
#include "ui/row_list_view.h"
#include "ui/single_row_selection.h"

#include <QAbstractListModel>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>

#include <utility>

namespace ui {

namespace {

const QIcon& page_icon()
{
    static const QIcon icon(pictures::page_icon());
    return icon;
}

QString editor_text(QWidget* editor)
{
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        return line->text();
    return editor ? editor->property("text").toString() : QString();
}

} // namespace

// The titles in list order. Every row shows the one shared page icon; the
// view asks for it when it draws the row.
class RecordTitleModel final : public QAbstractListModel {
public:
    explicit RecordTitleModel(QObject* parent) : QAbstractListModel(parent) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(titles_.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!has_row(index))
            return {};
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return titles_.at(index.row());
        case Qt::DecorationRole:
            return page_icon();
        default:
            return {};
        }
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (role != Qt::EditRole || !has_row(index))
            return false;
        set_title(index.row(), value.toString());
        return true;
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!has_row(index))
            return Qt::NoItemFlags;
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemNeverHasChildren;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return QStringLiteral("记录列表");
        return {};
    }

    QString title(int row) const { return row >= 0 && row < titles_.size() ? titles_.at(row) : QString(); }
    long long record_row(int row) const { return row >= 0 && row < records_.size() ? records_.at(row) : 0; }
    int row_of(const QString& title) const { return int(titles_.indexOf(title)); }

    void append(const QStringList& titles, const QList<long long>& records)
    {
        if (titles.isEmpty())
            return;
        const int first = int(titles_.size());
        beginInsertRows(QModelIndex(), first, first + int(titles.size()) - 1);
        if (titles_.isEmpty())
            titles_ = titles;   // shares the caller's list, no copy
        else
            titles_ += titles;
        if (records_.isEmpty() && records.size() == titles.size()) {
            records_ = records;
        } else {
            records_.reserve(titles_.size());
            for (qsizetype i = 0; i < titles.size(); ++i)
                records_.append(i < records.size() ? records.at(i) : 0);
        }
        endInsertRows();
    }

    void remove(int row)
    {
        beginRemoveRows(QModelIndex(), row, row);
        titles_.removeAt(row);
        records_.removeAt(row);
        endRemoveRows();
    }

    void swap(int a, int b)
    {
        titles_.swapItemsAt(a, b);
        records_.swapItemsAt(a, b);
        for (const int row : {a, b}) {
            const QModelIndex at = index(row, 0);
            emit dataChanged(at, at, {Qt::DisplayRole, Qt::EditRole});
        }
    }

    void set_title(int row, const QString& text)
    {
        titles_[row] = text;
        const QModelIndex at = index(row, 0);
        emit dataChanged(at, at, {Qt::DisplayRole, Qt::EditRole});
    }

    void clear()
    {
        beginResetModel();
        titles_.clear();
        records_.clear();
        endResetModel();
    }

private:
    bool has_row(const QModelIndex& index) const
    {
        return index.isValid() && index.model() == this && index.row() < titles_.size() && index.column() == 0;
    }

    QStringList titles_;
    QList<long long> records_;   // each title's record row, 0 for none
};

RecordList::RecordList(QWidget* parent)
    : QTreeView(parent), titles_(new RecordTitleModel(this))
{
    setModel(titles_);
    selection_ = new SingleRowSelection(this, 0);
    set_up_row_list(this);
    header()->setSectionResizeMode(0, QHeaderView::Interactive);
    header()->resizeSection(0, 150);
    setIconSize(QSize(24, 24));
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::DoubleClicked);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    connect(selection_, &SingleRowSelection::row_became, this, &RecordList::current_item_became);
}

int RecordList::count() const { return titles_->rowCount(); }

QString RecordList::title(int index) const { return titles_->title(index); }

int RecordList::index_of(const QString& title) const { return titles_->row_of(title); }

long long RecordList::record_row(int index) const { return titles_->record_row(index); }

void RecordList::append(const QString& title, long long record_row)
{
    titles_->append(QStringList{title}, QList<long long>{record_row});
}

void RecordList::append_all(const QStringList& titles, const QList<long long>& record_rows)
{
    titles_->append(titles, record_rows);
}

QModelIndex RecordList::row_index(int index) const
{
    return index >= 0 && index < count() ? titles_->index(index, 0) : QModelIndex();
}

QRect RecordList::row_rect(int index) const
{
    const QModelIndex row = row_index(index);
    return row.isValid() ? visualRect(row) : QRect();
}

void RecordList::cancel_edit()
{
    pending_.reset();
    if (QWidget* editor = editor_.data()) {
        editing_ = QPersistentModelIndex();
        editor_ = nullptr;
        QAbstractItemView::closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    }
}

void RecordList::remove_item(int index)
{
    if (index < 0 || index >= count())
        return;
    if (editing_.isValid() && editing_.row() == index)
        cancel_edit();
    // Qt would move the current item, and with it the selection, to a
    // neighbour; the caller decides what comes next, so clear both first.
    if (current_index() == index)
        selection_->clear_quietly();
    titles_->remove(index);
}

void RecordList::set_title(int index, const QString& text)
{
    if (row_index(index).isValid())
        titles_->set_title(index, text);
}

void RecordList::swap_items(int a, int b)
{
    if (row_index(a).isValid() && row_index(b).isValid() && a != b)
        titles_->swap(a, b);
}

void RecordList::remove_all()
{
    cancel_edit();
    selection_->clear_quietly();
    titles_->clear();
}

int RecordList::current_index() const { return selection_->selected_row(); }

bool RecordList::set_current_index(int index)
{
    if (index == -1) {
        selection_->clear_quietly();
        return true;
    }
    return selection_->select_row(index);
}

void RecordList::set_before_change(std::function<bool(int from, int to)> hook)
{
    selection_->set_before_change(std::move(hook));
}

void RecordList::scroll_to(int index)
{
    const QModelIndex at = row_index(index);
    if (at.isValid())
        scrollTo(at);
}

void RecordList::begin_edit(int index)
{
    const QModelIndex at = row_index(index);
    if (at.isValid()) {
        scrollTo(at);
        edit(at);
    }
}

QString RecordList::last_edit_text() const { return last_edit_text_; }

bool RecordList::is_editing() const { return editing_.isValid() && editor_; }

void RecordList::end_edit()
{
    QWidget* editor = editor_.data();
    if (!editing_.isValid() || !editor)
        return;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void RecordList::set_edit_handler(EditHandler handler) { edit_handler_ = std::move(handler); }

void RecordList::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid()) {
        // Empty space: keep the selection, just take the focus.
        setFocus(Qt::MouseFocusReason);
        event->accept();
    } else {
        QTreeView::mousePressEvent(event);
    }
    if (event->button() == Qt::RightButton)
        emit right_clicked(event->globalPosition().toPoint());
}

void RecordList::mouseMoveEvent(QMouseEvent* event)
{
    // Dragging with a button held does not carry the selection along.
    if (event->buttons() != Qt::NoButton) {
        event->accept();
        return;
    }
    QTreeView::mouseMoveEvent(event);
}

void RecordList::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!indexAt(event->position().toPoint()).isValid()) {
        event->accept();
        return;
    }
    QTreeView::mouseDoubleClickEvent(event);
}

void RecordList::contextMenuEvent(QContextMenuEvent* event)
{
    // Mouse right clicks are reported on the press; the menu key reports at
    // the selected item.
    if (event->reason() == QContextMenuEvent::Mouse) {
        event->accept();
        return;
    }
    QPoint at = viewport()->rect().topLeft();
    const QModelIndex selected = row_index(current_index());
    if (selected.isValid())
        at = visualRect(selected).center();
    emit right_clicked(viewport()->mapToGlobal(at));
    event->accept();
}

bool RecordList::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // The user edits the selected title only: a double click on an item the
    // selection could not move to (its before-change hook refused) opens nothing.
    if (trigger != AllEditTriggers && index.isValid() && index.row() != current_index())
        return false;
    const bool started = QTreeView::edit(index, trigger, event);
    if (started && index.isValid()) {
        editing_ = index;
        editor_ = indexWidget(index);
    }
    return started;
}

void RecordList::commitData(QWidget* editor)
{
    // The text is not written here: the edit handler decides once the editor
    // has closed.
    if (!editing_.isValid() || editor != editor_)
        return;
    pending_ = PendingEdit{editing_, editing_.data(Qt::DisplayRole).toString(), editor_text(editor)};
    last_edit_text_ = pending_->new_text;
}

void RecordList::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (editor != editor_) {
        QTreeView::closeEditor(editor, hint);
        return;
    }
    std::optional<PendingEdit> pending = std::exchange(pending_, std::nullopt);
    editing_ = QPersistentModelIndex();
    editor_ = nullptr;
    // Tab in the field ends the edit; it never moves on to another item.
    if (hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem)
        hint = QAbstractItemDelegate::NoHint;
    QTreeView::closeEditor(editor, hint);
    if (!pending || !pending->index.isValid())
        return;
    const bool accepted = edit_handler_ ? edit_handler_(pending->index.row(), pending->old_title, pending->new_text)
                                        : true;
    if (accepted && pending->index.isValid())
        titles_->set_title(pending->index.row(), pending->new_text);
}

} // namespace ui
