#pragma once
// Between the dialog functions and the scripted stand-in: each call returns
// true when a stand-in is installed and has taken (and recorded) the question.
#include "platform/dialogs/dialogs.h"

namespace platform::dialogs {

struct ScriptAccess {
    static bool message(const QString& text);
    static bool yes_no(const QString& text, bool& answer);
    static bool file(const FileDialogSettings& settings, bool save, std::optional<QString>& answer);
    static bool font(const QFont& initial, std::optional<QFont>& answer);
    static bool colour(std::optional<QColor>& answer);
    static bool font_choice(const FontChoice& initial, std::optional<FontChoice>& answer);
};

} // namespace platform::dialogs
