#include "editor/colour_choice.h"
#include "editor/format_commands.h"

#include "platform/dialogs/dialogs.h"
#include "platform/rtf/rtf_format.h"

namespace editor {

namespace {

// The colour dialog, new for this one call. True with the chosen colour
// (0x00BBGGRR) in `colour`; false (and `colour` untouched) on cancel.
bool pick_colour(QWidget* parent, quint32& colour)
{
    const std::optional<QColor> chosen = platform::dialogs::choose_colour(parent);
    if (!chosen || !chosen->isValid())
        return false;
    colour = platform::rtf::bgr_of(*chosen);
    return true;
}

} // namespace

bool choose_text_colour(platform::RichEdit& editor, QWidget* parent)
{
    quint32 colour = 0;
    if (!pick_colour(parent, colour))
        return false;
    // The preset colours' operation: only the colour changes (a fresh record
    // here would turn the text into 宋体 9 without style).
    set_selection_text_colour(editor, colour);
    return true;
}

bool choose_background_colour(platform::RichEdit& editor, QWidget* parent)
{
    quint32 colour = 0;
    if (!pick_colour(parent, colour))
        return false;
    set_editor_background(editor, colour);
    return true;
}

} // namespace editor
