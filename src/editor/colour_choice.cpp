#include "editor/colour_choice.h"

#include "platform/dialogs/dialogs.h"
#include "platform/rich_edit/rich_edit.h"
#include "platform/rtf/rtf_format.h"

namespace editor {

bool pick_colour(QWidget* parent, quint32& colour)
{
    const std::optional<QColor> chosen = platform::dialogs::choose_colour(parent);
    if (!chosen || !chosen->isValid())
        return false;
    colour = platform::rtf::bgr_of(*chosen);
    return true;
}

bool choose_text_colour(platform::RichEdit& editor, QWidget* parent)
{
    quint32 colour = 0;
    if (!pick_colour(parent, colour))
        return false;
    // Only the colour changes, as with the preset colours: a fresh record
    // here would turn the text into 宋体 9 without style.
    editor.change_selection_char_format([colour](platform::CharFormat& f) { f.colour = colour; });
    return true;
}

bool choose_background_colour(platform::RichEdit& editor, QWidget* parent)
{
    quint32 colour = 0;
    if (!pick_colour(parent, colour))
        return false;
    editor.set_background_colour(colour);
    return true;
}

} // namespace editor
