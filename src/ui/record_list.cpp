#include "ui/record_list.h"

#include "ui/pictures.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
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

QTreeWidgetItem* make_item(const QString& title)
{
    auto* item = new QTreeWidgetItem(QStringList{title});
    item->setIcon(0, page_icon());
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemNeverHasChildren);
    return item;
}

QString editor_text(QWidget* editor)
{
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        return line->text();
    return editor ? editor->property("text").toString() : QString();
}

} // namespace

RecordList::RecordList(QWidget* parent) : QTreeWidget(parent)
{
    setColumnCount(1);
    setHeaderLabels({QStringLiteral("记录列表")});
    header()->setStretchLastSection(false);
    header()->setSectionsClickable(false);
    header()->setSectionsMovable(false);
    header()->setSectionResizeMode(0, QHeaderView::Interactive);
    header()->resizeSection(0, 150);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setIconSize(QSize(24, 24));
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::DoubleClicked);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection&) { on_selection_changed(selected); });
}

int RecordList::count() const { return topLevelItemCount(); }

QString RecordList::title(int index) const
{
    const QTreeWidgetItem* item = topLevelItem(index);
    return item ? item->text(0) : QString();
}

void RecordList::append(const QString& title) { addTopLevelItem(make_item(title)); }

void RecordList::append_all(const QStringList& titles)
{
    QList<QTreeWidgetItem*> items;
    items.reserve(titles.size());
    for (const QString& t : titles)
        items << make_item(t);
    addTopLevelItems(items);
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
    ++quiet_;
    // Qt would move the current item, and with it the selection, to a
    // neighbour; the caller decides what comes next, so clear both first.
    const QModelIndex current = currentIndex();
    if (current_index() == index || (current.isValid() && current.row() == index))
        selectionModel()->clear();
    delete takeTopLevelItem(index);
    --quiet_;
}

void RecordList::set_title(int index, const QString& text)
{
    if (QTreeWidgetItem* item = topLevelItem(index))
        item->setText(0, text);
}

void RecordList::remove_all()
{
    cancel_edit();
    ++quiet_;
    selectionModel()->clear();
    clear();
    --quiet_;
}

int RecordList::current_index() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void RecordList::set_current_index(int index)
{
    if (index == -1) {
        ++quiet_;
        selectionModel()->clear();
        --quiet_;
        return;
    }
    if (index < 0 || index >= count())
        return;
    selectionModel()->setCurrentIndex(model()->index(index, 0),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void RecordList::scroll_to(int index)
{
    if (QTreeWidgetItem* item = topLevelItem(index))
        scrollToItem(item);
}

void RecordList::begin_edit(int index)
{
    if (QTreeWidgetItem* item = topLevelItem(index)) {
        scrollToItem(item);
        editItem(item, 0);
    }
}

QString RecordList::last_edit_text() const { return last_edit_text_; }

bool RecordList::is_editing() const { return editing_.isValid() && editor_; }

void RecordList::set_edit_handler(EditHandler handler) { edit_handler_ = std::move(handler); }

void RecordList::on_selection_changed(const QItemSelection& selected)
{
    if (quiet_ > 0 || selected.isEmpty())
        return;
    const QModelIndexList indexes = selected.indexes();
    if (!indexes.isEmpty())
        emit current_item_became(indexes.first().row());
}

void RecordList::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid()) {
        // Empty space: keep the selection, just take the focus.
        setFocus(Qt::MouseFocusReason);
        event->accept();
    } else {
        QTreeWidget::mousePressEvent(event);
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
    QTreeWidget::mouseMoveEvent(event);
}

void RecordList::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!indexAt(event->position().toPoint()).isValid()) {
        event->accept();
        return;
    }
    QTreeWidget::mouseDoubleClickEvent(event);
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
    if (QTreeWidgetItem* item = topLevelItem(current_index()))
        at = visualItemRect(item).center();
    emit right_clicked(viewport()->mapToGlobal(at));
    event->accept();
}

void RecordList::focusInEvent(QFocusEvent* event)
{
    QTreeWidget::focusInEvent(event);
    // Qt gives an empty-handed list a current item on focus; here the current
    // item is the selected one, so take that back.
    const QModelIndex current = currentIndex();
    if (current.isValid() && !selectionModel()->isSelected(current)) {
        ++quiet_;
        selectionModel()->clearCurrentIndex();
        --quiet_;
    }
}

bool RecordList::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    const bool started = QTreeWidget::edit(index, trigger, event);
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
        QTreeWidget::closeEditor(editor, hint);
        return;
    }
    std::optional<PendingEdit> pending = std::exchange(pending_, std::nullopt);
    editing_ = QPersistentModelIndex();
    editor_ = nullptr;
    // Tab in the field ends the edit; it never moves on to another item.
    if (hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem)
        hint = QAbstractItemDelegate::NoHint;
    QTreeWidget::closeEditor(editor, hint);
    if (!pending || !pending->index.isValid())
        return;
    const bool accepted = edit_handler_ ? edit_handler_(pending->index.row(), pending->old_title, pending->new_text)
                                        : true;
    if (accepted && pending->index.isValid())
        if (QTreeWidgetItem* item = topLevelItem(pending->index.row()))
            item->setText(0, pending->new_text);
}

} // namespace ui
