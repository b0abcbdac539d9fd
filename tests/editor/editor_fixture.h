#pragma once
// The main window on a notebook with one catalog 笔记, and helpers that look
// at the editor's formats character by character.
#include "app/app_fixture.h"
#include "platform/rich_edit/rich_edit.h"
#include "support/qstring_printer.h"

#include <QTest>

namespace editor_test {

// An RTF note with a font table (宋体, Arial) and a colour table (red, green).
QString note(const QString& body);

// The character format of the one character at `position`.
platform::CharFormat format_at(platform::RichEdit& editor, int position);
// The paragraph format of the paragraph holding `position`.
platform::ParaFormat para_at(platform::RichEdit& editor, int position);

class EditorWindowTest : public test_support::AppTest {
protected:
    // Seeds 笔记 with the given notes (titles n1, n2, ...), starts the window
    // and opens 笔记 with nothing loaded.
    void open_notes(const QStringList& contents);
    platform::RichEdit& editor() { return window().editor(); }
    QString status(int part) { return window().controls().status_bar->text(part); }
    // A click on a toolbar entry as with the mouse; for a drop-down button
    // on its body, or on its arrow.
    void click_toolbar(int index);
    void click_toolbar_arrow(int index);
    // Text typed as an input method commits it (Chinese included), at the caret.
    void commit_text(const QString& text);
    // Saves and reads the stored note back into a fresh editor.
    platform::RichEdit& saved_note(const QString& title);

    std::unique_ptr<platform::RichEdit> reread_;
};

} // namespace editor_test
