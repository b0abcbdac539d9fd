#include "skin_engine/skin_demo_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QSplitter>
#include <QStyle>
#include <QFrame>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace skin_demo {

DemoDialog::DemoDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral(" "));
    auto* layout = new QVBoxLayout(this);
    label = new QLabel(QStringLiteral("备份位置："));
    field = new QLineEdit(QStringLiteral("/home/砚舟/datab/2024-05-01.ewd"));
    group = new QGroupBox(QStringLiteral("字体设置"));
    auto* group_layout = new QVBoxLayout(group);
    ticked = new QCheckBox(QStringLiteral("下次使用现行设置"));
    ticked->setChecked(true);
    unticked = new QCheckBox(QStringLiteral("是否区分大小写"));
    slider = new QSlider(Qt::Horizontal);
    slider->setRange(0, 200);
    slider->setValue(55);
    group_layout->addWidget(ticked);
    group_layout->addWidget(unticked);
    group_layout->addWidget(slider);
    link = new QLabel(QStringLiteral("<a href=\"https://example.org\">作者博客</a>　<a href=\"https://example.org/help\">使用帮助</a>"));
    auto* buttons = new QHBoxLayout;
    ok = new QPushButton(QStringLiteral("确定"));
    cancel = new QPushButton(QStringLiteral("取消"));
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addWidget(label);
    layout->addWidget(field);
    layout->addWidget(group);
    layout->addWidget(link);
    layout->addLayout(buttons);
    resize(300, 260);
}

DemoWindow::DemoWindow()
{
    setWindowTitle(QStringLiteral("砚舟记事本V2.5"));

    auto* file_menu = menuBar()->addMenu(QStringLiteral("文件相关"));
    file_menu->addAction(QStringLiteral("新建"), QKeySequence(QStringLiteral("Ctrl+N")));
    file_menu->addAction(QStringLiteral("保存"), QKeySequence(QStringLiteral("Ctrl+S")));
    edit_menu = menuBar()->addMenu(QStringLiteral("编辑相关"));
    edit_menu->addAction(QStringLiteral("撤销"), QKeySequence(QStringLiteral("Ctrl+Z")));
    edit_menu->addSeparator();
    edit_menu->addAction(QStringLiteral("剪切"), QKeySequence(QStringLiteral("Ctrl+X")));
    edit_menu->addAction(QStringLiteral("复制"), QKeySequence(QStringLiteral("Ctrl+C")));
    edit_menu->addAction(QStringLiteral("粘贴"), QKeySequence(QStringLiteral("Ctrl+V")))->setEnabled(false);
    edit_menu->addSeparator();
    auto* wrap = edit_menu->addAction(QStringLiteral("自动换行"));
    wrap->setCheckable(true);
    wrap->setChecked(true);
    edit_menu->addAction(QStringLiteral("查找"), QKeySequence(QStringLiteral("Ctrl+F")));
    menuBar()->addMenu(QStringLiteral("文本设置"));
    skin_menu = menuBar()->addMenu(QStringLiteral("皮肤设置"));
    auto* choose = skin_menu->addMenu(QStringLiteral("皮肤选择"));
    for (const char* name : {"黑炫静目", "和谐健康", "华夏之心", "色彩缤纷", "积木依然"})
        choose->addAction(QString::fromUtf8(name));
    skin_menu->addMenu(QStringLiteral("皮肤透明"))->addAction(QStringLiteral("透明设置"));
    menuBar()->addMenu(QStringLiteral("记录查找"));
    menuBar()->addMenu(QStringLiteral("关于"));

    toolbar = addToolBar(QStringLiteral("main"));
    toolbar->setMovable(false);
    toolbar->setIconSize(QSize(20, 20));
    const auto add_button = [this](QStyle::StandardPixmap pixmap, const QString& tip) {
        return toolbar->addAction(style()->standardIcon(pixmap), tip);
    };
    add_button(QStyle::SP_FileIcon, QStringLiteral("新建"));
    add_button(QStyle::SP_DialogSaveButton, QStringLiteral("保存"));
    toolbar->addSeparator();
    add_button(QStyle::SP_ArrowUp, QStringLiteral("向上"));
    add_button(QStyle::SP_ArrowDown, QStringLiteral("向下"));
    toolbar->addSeparator();
    auto* bold = add_button(QStyle::SP_DialogApplyButton, QStringLiteral("粗体"));
    bold->setCheckable(true);
    bold->setChecked(true);
    auto* size_button = new QToolButton;
    size_button->setText(QStringLiteral("字体大小"));
    size_button->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    size_button->setPopupMode(QToolButton::MenuButtonPopup);
    auto* size_menu = new QMenu(size_button);
    for (const char* size : {"小六", "六号", "小五", "五号"})
        size_menu->addAction(QString::fromUtf8(size));
    size_button->setMenu(size_menu);
    toolbar->addWidget(size_button);
    add_button(QStyle::SP_BrowserReload, QStringLiteral("刷新"));

    auto* client = new QWidget;
    auto* client_layout = new QVBoxLayout(client);
    client_layout->setContentsMargins(1, 1, 1, 0);
    client_layout->setSpacing(1);
    auto* tab_container = new QFrame;
    tab_container->setObjectName(QStringLiteral("tab_container"));
    tab_container->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    auto* page_layout = new QHBoxLayout(tab_container);
    page_layout->setContentsMargins(8, 8, 8, 8);
    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->setHandleWidth(8);
    page_layout->addWidget(splitter);

    editor = new QTextEdit;
    editor->setObjectName(QStringLiteral("editor"));
    QPalette palette = editor->palette();
    palette.setColor(QPalette::Base, editor_background);
    editor->setPalette(palette);
    editor->setHtml(QStringLiteral(
        "<p>今天去了西湖，断桥边的柳树已经发芽。</p>"
        "<p><b>待办：</b>整理上个月的读书笔记，备份数据。</p>"
        "<p>The quick brown fox jumps over the lazy dog. 1234567890</p>"));
    for (int i = 0; i < 40; ++i)
        editor->append(QStringLiteral("第%1行 ——记事本的正文").arg(i + 1));
    editor->moveCursor(QTextCursor::Start);
    splitter->addWidget(editor);

    auto* column = new QWidget;
    auto* column_layout = new QVBoxLayout(column);
    column_layout->setContentsMargins(0, 0, 0, 0);
    catalog_selector = new QComboBox;
    catalog_selector->addItems({QStringLiteral("日记"), QStringLiteral("读书笔记"), QStringLiteral("工作")});
    record_list = new QTreeWidget;
    record_list->setHeaderLabel(QStringLiteral("记录列表"));
    record_list->setRootIsDecorated(false);
    for (const char* title : {"西湖游记", "三月计划", "读《红楼梦》", "购物清单", "旅行预算", "会议纪要", "周末菜谱",
                              "英语单词", "电影清单", "健身记录", "年度总结", "杂记"})
        new QTreeWidgetItem(record_list, {QString::fromUtf8(title)});
    record_list->setCurrentItem(record_list->topLevelItem(1));
    move_panel = new QGroupBox;
    auto* move_layout = new QHBoxLayout(move_panel);
    move_up = new QPushButton(QStringLiteral("向上"));
    move_layout->addWidget(move_up);
    move_layout->addWidget(new QPushButton(QStringLiteral("向下")));
    column_layout->addWidget(catalog_selector);
    column_layout->addWidget(record_list);
    column_layout->addWidget(move_panel);
    splitter->addWidget(column);
    splitter->setSizes({520, 180});
    client_layout->addWidget(tab_container, 1);

    auto* status_bar = new QWidget;
    status_bar->setObjectName(QStringLiteral("status_bar"));
    status_bar->setFixedHeight(20);
    auto* status_layout = new QHBoxLayout(status_bar);
    status_layout->setContentsMargins(0, 0, 0, 0);
    status_layout->setSpacing(2);
    for (const char* text : {"当前位置：  三月计划", "当前行号：1", "共计字数：386", "当前日期：   2024-05-01"}) {
        auto* label = new QLabel(QString::fromUtf8(text));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        status_layout->addWidget(label, 1);
        status_labels.append(label);
    }
    client_layout->addWidget(status_bar);
    setCentralWidget(client);

    resize(760, 540);
}

QImage render_all(DemoWindow& window)
{
    DemoDialog demo_dialog(&window);
    window.show();
    demo_dialog.show();
    QApplication::processEvents();
    const QImage main = window.grab().toImage();
    const QImage dialog = demo_dialog.grab().toImage();
    window.edit_menu->popup(QPoint(0, 0));
    QApplication::processEvents();
    const QImage menu = window.edit_menu->grab().toImage();
    window.edit_menu->hide();

    const int gap = 12;
    QImage all(main.width() + dialog.width() + 3 * gap,
               qMax(main.height(), dialog.height() + menu.height() + gap) + 2 * gap, QImage::Format_RGB32);
    all.fill(QColor(0x80, 0x80, 0x80));
    QPainter painter(&all);
    painter.drawImage(gap, gap, main);
    painter.drawImage(main.width() + 2 * gap, gap, dialog);
    painter.drawImage(main.width() + 2 * gap, dialog.height() + 2 * gap, menu);
    return all;
}

} // namespace skin_demo
