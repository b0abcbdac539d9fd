#include "editor/font_choice.h"

#include "platform/dialogs/dialogs.h"
#include "platform/rich_edit/rich_edit.h"
#include "platform/rtf/rtf_format.h"

namespace editor {

namespace {

using platform::dialogs::FontChoice;

constexpr int style_bits[] = {platform::style_bold, platform::style_italic, platform::style_underline,
                              platform::style_strikeout};

// The style bits of a choice: 1 bold, 2 italic, 4 underline, 8 strikeout.
int style_bits_of(const FontChoice& c)
{
    return (c.bold ? platform::style_bold : 0) | (c.italic ? platform::style_italic : 0)
           | (c.underline ? platform::style_underline : 0) | (c.strikeout ? platform::style_strikeout : 0);
}

// What the dialog shows for a format; the automatic colour is no colour.
FontChoice choice_of(const platform::CharFormat& format)
{
    FontChoice c;
    c.family = format.font_name;
    c.size = format.size;
    c.bold = format.style & platform::style_bold;
    c.italic = format.style & platform::style_italic;
    c.underline = format.style & platform::style_underline;
    c.strikeout = format.style & platform::style_strikeout;
    c.colour = format.colour == platform::automatic_colour ? QColor() : platform::rtf::colour_of_bgr(format.colour);
    return c;
}

} // namespace

bool choose_font(platform::RichEdit& editor, QWidget* parent)
{
    const FontChoice shown = choice_of(editor.get_selection_char_format());
    const std::optional<FontChoice> chosen = platform::dialogs::choose_font_and_colour(parent, shown);
    if (!chosen)
        return false;
    const int shown_style = style_bits_of(shown);
    const int chosen_style = style_bits_of(*chosen);
    const bool font_changed = chosen->family != shown.family;
    const bool size_changed = chosen->size != shown.size;
    const bool colour_changed = chosen->colour != shown.colour;
    if (!font_changed && !size_changed && !colour_changed && shown_style == chosen_style)
        return true;   // confirmed as it opened: every run stays as it is
    const quint32 colour = chosen->colour.isValid() ? platform::rtf::bgr_of(chosen->colour) : platform::automatic_colour;
    editor.change_selection_char_format([&](platform::CharFormat& format) {
        if (font_changed)
            format.font_name = chosen->family;
        if (size_changed)
            format.size = chosen->size;
        if (colour_changed)
            format.colour = colour;
        for (const int bit : style_bits)
            if ((shown_style & bit) != (chosen_style & bit))
                format.style = (chosen_style & bit) ? (format.style | bit) : (format.style & ~bit);
    });
    return true;
}

} // namespace editor
