#pragma once
// 字体设置: the selection's character format from the font dialog.
#include "platform/dialogs/dialogs.h"

class QWidget;

namespace platform { class RichEdit; }

namespace editor {

// Reads the selection's format, opens the font dialog at `last` and, when
// the user confirms, applies the chosen font name, size and colour; the
// ticked styles replace the style bits, and with none ticked the style bits
// stay as read. `last` becomes the choice, so the dialog opens there next
// time. False (nothing changed) on cancel.
bool choose_font(platform::RichEdit& editor, QWidget* parent, platform::dialogs::FontChoice& last);

} // namespace editor
