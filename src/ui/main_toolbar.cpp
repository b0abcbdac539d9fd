#include "ui/main_toolbar.h"

#include "ui/hover_watch.h"
#include "ui/pictures.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QLayout>
#include <QTimer>
#include <QToolButton>

namespace ui {
namespace {

struct Entry {
    const char16_t* tooltip;   // null: a separator
    int picture;
};

constexpr Entry entries[MainToolbar::entry_count] = {
    {u"新建", 0},   {u"打开", 1},   {u"保存", 2},     {nullptr, -1},
    {u"剪切", 3},   {u"复制", 4},   {u"粘贴", 5},     {nullptr, -1},
    {u"查找", 6},   {u"刷新", 7},   {nullptr, -1},
    {u"加粗", 8},   {u"倾斜", 9},   {u"下划线", 10},  {nullptr, -1},
    {u"居左", 11},  {u"居中", 12},  {u"居右", 13},    {nullptr, -1},
    {u"字体大小", 14}, {u"文本颜色", 15}, {u"背景颜色", 16},
};

// A tool button with a drop-down arrow that pops up nothing by itself: a
// press on the arrow is reported, the owner decides what to show.
class DropDownButton : public QToolButton {
public:
    using QToolButton::QToolButton;
    std::function<void()> on_arrow;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton) {
            QStyleOptionToolButton option;
            initStyleOption(&option);
            const QRect arrow = style()->subControlRect(QStyle::CC_ToolButton, &option,
                                                        QStyle::SC_ToolButtonMenu, this);
            if (arrow.isValid() && arrow.contains(event->position().toPoint())) {
                event->accept();
                if (isEnabled() && on_arrow)
                    on_arrow();
                return;
            }
        }
        QToolButton::mousePressEvent(event);
    }
};

// The toolbar packs its 22 entries tight, without frame or gaps, so that
// they fit the design width of 624 pixels.
class TightToolbarStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        switch (metric) {
        case PM_ToolBarItemMargin:
        case PM_ToolBarFrameWidth:
        case PM_ToolBarItemSpacing:
            return 0;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }
};

} // namespace

bool MainToolbar::is_separator(int index)
{
    return index >= 0 && index < entry_count && entries[index].tooltip == nullptr;
}

bool MainToolbar::is_dropdown(int index) { return index >= 19 && index <= 21; }

MainToolbar::MainToolbar(QWidget* parent) : QToolBar(parent)
{
    setMovable(false);
    setFloatable(false);
    setIconSize(QSize(24, 24));
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    auto* tight = new TightToolbarStyle;
    tight->setParent(this);
    setStyle(tight);

    for (int i = 0; i < entry_count; ++i) {
        const Entry& e = entries[i];
        if (!e.tooltip) {
            entries_ << addSeparator();
            continue;
        }
        const QString tip = QString::fromUtf16(e.tooltip);
        auto* action = new QAction(QIcon(pictures::toolbar_picture(e.picture)), tip, this);
        action->setToolTip(tip);
        action->setObjectName(QStringLiteral("toolbar_%1").arg(i));
        connect(action, &QAction::triggered, this, [this, i] { emit button_clicked(i); });
        if (is_dropdown(i)) {
            auto* button = new DropDownButton(this);
            button->setDefaultAction(action);
            button->setMenu(new QMenu(button));   // only so that the arrow is drawn
            button->setPopupMode(QToolButton::MenuButtonPopup);
            button->setIconSize(iconSize());
            button->setAutoRaise(true);
            button->setAccessibleName(tip);
            button->on_arrow = [this, i] { emit dropdown_clicked(i); };
            addWidget(button);
            watch_hover(button);
        } else {
            addAction(action);
            if (auto* button = qobject_cast<QToolButton*>(widgetForAction(action))) {
                button->setAccessibleName(tip);
                // Its raised frame under the mouse ends when the mouse is gone,
                // after dialogs and menus too.
                watch_hover(button);
            }
        }
        entries_ << action;
    }
}

QAction* MainToolbar::entry(int index) const
{
    return index >= 0 && index < entries_.size() ? entries_[index] : nullptr;
}

QList<QAction*> MainToolbar::button_actions() const
{
    QList<QAction*> buttons;
    for (int i = 0; i < entries_.size(); ++i)
        if (!is_separator(i))
            buttons << entries_[i];
    return buttons;
}

QWidget* MainToolbar::entry_widget(int index) const
{
    if (is_separator(index) || index < 0 || index >= entries_.size())
        return nullptr;
    if (is_dropdown(index)) {
        for (QToolButton* b : findChildren<QToolButton*>())
            if (b->defaultAction() == entries_[index])
                return b;
        return nullptr;
    }
    return widgetForAction(entries_[index]);
}

bool MainToolbar::event(QEvent* event)
{
    const bool handled = QToolBar::event(event);
    switch (event->type()) {
    case QEvent::LayoutRequest:
        // An entry's size changed (a new skin restyles every button).
        fit_entries();
        break;
    case QEvent::StyleChange:
    case QEvent::FontChange:
    case QEvent::Show:
        // The entries take their new sizes once the style has been applied.
        QTimer::singleShot(0, this, &MainToolbar::fit_entries);
        break;
    default:
        break;
    }
    return handled;
}

int MainToolbar::needed_width() const
{
    // The layout's size hint lays every entry out in one row, as if none
    // went into the overflow button.
    const QLayout* entries = layout();
    return entries ? entries->sizeHint().width() : width();
}

void MainToolbar::set_design_width(int width)
{
    design_width_ = width;
    fit_entries();
}

void MainToolbar::fit_entries()
{
    if (fitting_)
        return;
    fitting_ = true;
    const int wanted = std::max(design_width_, needed_width());
    if (wanted != width())
        resize(wanted, height());
    fitting_ = false;
}

} // namespace ui
