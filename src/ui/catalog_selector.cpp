#include "ui/catalog_selector.h"

#include <QKeyEvent>
#include <QWheelEvent>

namespace ui {

CatalogSelector::CatalogSelector(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    setInsertPolicy(QComboBox::NoInsert);
    setFont(QFont(QStringLiteral("宋体"), 9));
    connect(this, &QComboBox::activated, this, &CatalogSelector::chosen);
}

int CatalogSelector::count() const { return QComboBox::count(); }

QString CatalogSelector::text(int index) const { return itemText(index); }

void CatalogSelector::append(const QString& text)
{
    const int before = currentIndex();
    addItem(text);
    // QComboBox selects the first item added to an empty list; this one
    // never selects by itself.
    if (currentIndex() != before)
        setCurrentIndex(before);
}

void CatalogSelector::append_all(const QStringList& texts)
{
    if (texts.isEmpty())
        return;
    const int before = currentIndex();
    addItems(texts);
    if (currentIndex() != before)
        setCurrentIndex(before);
}

void CatalogSelector::remove_all() { clear(); }

int CatalogSelector::selected_index() const { return currentIndex(); }

void CatalogSelector::set_selected(int index)
{
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
}

QString CatalogSelector::selected_text() const
{
    return currentIndex() < 0 ? QString() : itemText(currentIndex());
}

void CatalogSelector::set_selection_field_height(int px)
{
    constexpr int border = 3;   // each side of the closed field
    resize(width(), px + 2 * border);
}

void CatalogSelector::set_before_user_change(std::function<bool()> hook)
{
    before_user_change_ = std::move(hook);
}

bool CatalogSelector::user_may_change()
{
    return !before_user_change_ || before_user_change_();
}

void CatalogSelector::showPopup()
{
    if (!user_may_change())
        return;
    QComboBox::showPopup();
}

void CatalogSelector::choose(int index)
{
    setCurrentIndex(index);
    emit chosen(index);
}

void CatalogSelector::keyPressEvent(QKeyEvent* event)
{
    const int current = currentIndex();
    const int last = count() - 1;
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    int target = -2;   // -2: the key moves nothing
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
    case Qt::Key_PageUp:
        if (plain && current > 0)
            target = current - 1;
        break;
    case Qt::Key_Down:
        if (event->modifiers() & Qt::AltModifier) {
            showPopup();
            return;
        }
        [[fallthrough]];
    case Qt::Key_Right:
    case Qt::Key_PageDown:
        if (plain && current < last)
            target = current + 1;
        break;
    case Qt::Key_Home:
        if (plain && last >= 0)
            target = 0;
        break;
    case Qt::Key_End:
        if (plain && last >= 0)
            target = last;
        break;
    case Qt::Key_F4:
    case Qt::Key_Space:
        if (event->modifiers() == Qt::NoModifier) {
            showPopup();
            return;
        }
        break;
    case Qt::Key_Enter:
    case Qt::Key_Return:
    case Qt::Key_Escape:
        event->ignore();
        return;
    default: {
        // A letter picks the next item that starts with it.
        const QString typed = event->text();
        if (plain && !typed.isEmpty() && typed.at(0).isPrint() && last >= 0) {
            for (int step = 1; step <= last + 1; ++step) {
                const int i = (current + step + last + 1) % (last + 1);
                if (itemText(i).startsWith(typed, Qt::CaseInsensitive)) {
                    target = i;
                    break;
                }
            }
        }
        break;
    }
    }
    if (target == -2) {
        event->ignore();
        return;
    }
    event->accept();
    if (target == current || !user_may_change())
        return;
    choose(target);
}

void CatalogSelector::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    if (delta == 0) {
        event->ignore();
        return;
    }
    event->accept();
    const int target = currentIndex() + (delta > 0 ? -1 : 1);
    if (target < 0 || target >= count() || !user_may_change())
        return;
    choose(target);
}

} // namespace ui
