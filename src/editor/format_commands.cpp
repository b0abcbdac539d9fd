#include "editor/format_commands.h"

#include "platform/rich_edit/formats.h"
#include "platform/rich_edit/rich_edit.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace editor {

void flip_selection_style(platform::RichEdit& editor, int bit)
{
    // The bit the selection's format reports, flipped, goes on every run as
    // one member: each run keeps its own font, size, colour and other bits.
    const bool set = (editor.get_selection_char_format().style & bit) == 0;
    editor.change_selection_char_format([bit, set](platform::CharFormat& format) {
        format.style = set ? (format.style | bit) : (format.style & ~bit);
    });
}

void align_selection(platform::RichEdit& editor, int alignment)
{
    // The alignment as the format records give it; nothing else of a
    // paragraph's format is read back and written again.
    QTextBlockFormat aligned;
    platform::ParaFormat record;
    record.alignment = alignment;
    platform::formats::apply_para_record(aligned, record);

    QTextDocument* doc = editor.document();
    const QTextCursor selection = editor.textCursor();
    const QTextBlock last = doc->findBlock(selection.selectionEnd());
    QTextCursor edit(doc);
    edit.beginEditBlock();
    for (QTextBlock block = doc->findBlock(selection.selectionStart()); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        format.setAlignment(aligned.alignment());
        edit.setPosition(block.position());
        edit.setBlockFormat(format);
        if (block == last)
            break;
    }
    edit.endEditBlock();
}

void set_selection_font_size(platform::RichEdit& editor, int points)
{
    editor.change_selection_char_format([points](platform::CharFormat& format) { format.size = points; });
}

void set_selection_text_colour(platform::RichEdit& editor, quint32 bgr)
{
    editor.change_selection_char_format([bgr](platform::CharFormat& format) { format.colour = bgr; });
}

void set_editor_background(platform::RichEdit& editor, quint32 bgr) { editor.set_background_colour(bgr); }

} // namespace editor
