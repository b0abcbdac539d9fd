#pragma once
// The values that live for the whole run and are never stored.
#include "editor/last_find_position.h"

namespace app {

struct SharedState {
    // List index of the record whose content the editor holds, or -1.
    int current_record_index = 0;
    // Cleared by the login gate, set by a correct password.
    int login_passed = 0;
    // On while the floating icon window exists: closing the main window hides it.
    int floating_mode = 0;
    // On while a move button is held down.
    int move_repeat = 0;
    // Where the last find stopped (the find dialog's): empty until a first
    // search finds something.
    editor::LastFindPosition last_find_position;
};

// What the question "当前内容已被修改 是否进行保存" came to.
enum class SavePrompt { not_asked, declined, saved, save_failed };

} // namespace app
