#include "editor/font_choice.h"

#include "platform/rich_edit/rich_edit.h"
#include "platform/rtf/rtf_format.h"

namespace editor {

namespace {

// The style bits of a choice: 1 bold, 2 italic, 4 underline, 8 strikeout.
int style_bits_of(const platform::dialogs::FontChoice& c)
{
    return (c.bold ? platform::style_bold : 0) | (c.italic ? platform::style_italic : 0)
           | (c.underline ? platform::style_underline : 0) | (c.strikeout ? platform::style_strikeout : 0);
}

} // namespace

bool choose_font(platform::RichEdit& editor, QWidget* parent, platform::dialogs::FontChoice& last)
{
    platform::CharFormat record = editor.get_selection_char_format();
    const std::optional<platform::dialogs::FontChoice> chosen = platform::dialogs::choose_font_and_colour(parent, last);
    if (!chosen)
        return false;
    last = *chosen;
    record.font_name = chosen->family;
    record.size = chosen->size;
    record.colour = platform::rtf::bgr_of(chosen->colour);
    if (const int bits = style_bits_of(*chosen); bits != 0)
        record.style = bits;
    editor.set_selection_char_format(record);
    return true;
}

} // namespace editor
