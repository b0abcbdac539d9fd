#include "editor/editor_fixture.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QToolButton>

namespace editor_test {

QString note(const QString& body)
{
    return QStringLiteral("{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}"
                          "{\\f1\\fswiss Arial;}}{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green128\\blue0;}"
                          "\\f0\\fs18 ")
         + body + QStringLiteral("\\par}");
}

platform::CharFormat format_at(platform::RichEdit& editor, int position)
{
    const QTextCursor keep = editor.textCursor();
    editor.set_selection(position, 1);
    const platform::CharFormat format = editor.get_selection_char_format();
    editor.setTextCursor(keep);
    return format;
}

platform::ParaFormat para_at(platform::RichEdit& editor, int position)
{
    const QTextCursor keep = editor.textCursor();
    editor.set_selection(position, 0);
    const platform::ParaFormat format = editor.get_selection_para_format();
    editor.setTextCursor(keep);
    return format;
}

void EditorWindowTest::open_notes(const QStringList& contents)
{
    seed_catalogs({QStringLiteral("笔记")});
    QList<test_support::SeedRecord> records;
    for (int i = 0; i < contents.size(); ++i)
        records.append({QStringLiteral("笔记"), QString::number(i + 1), QStringLiteral("n%1").arg(i + 1), contents[i]});
    seed_records(records);
    start();
    choose_catalog(QStringLiteral("笔记"));
}

void EditorWindowTest::click_toolbar(int index)
{
    QWidget* button = window().controls().toolbar->entry_widget(index);
    ASSERT_NE(button, nullptr) << index;
    const QPoint at = ui::MainToolbar::is_dropdown(index) ? QPoint(6, button->height() / 2) : button->rect().center();
    QTest::mouseClick(button, Qt::LeftButton, {}, at);
}

void EditorWindowTest::click_toolbar_arrow(int index)
{
    QWidget* button = window().controls().toolbar->entry_widget(index);
    ASSERT_NE(button, nullptr) << index;
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() - 3, button->height() / 2));
}

void EditorWindowTest::commit_text(const QString& text)
{
    editor().setFocus();
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(&editor(), &event);
}

platform::RichEdit& EditorWindowTest::saved_note(const QString& title)
{
    EXPECT_TRUE(window().save_record());
    reread_ = std::make_unique<platform::RichEdit>();
    reread_->set_content(content_of(QStringLiteral("笔记"), title));
    return *reread_;
}

} // namespace editor_test
