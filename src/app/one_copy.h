#pragma once
// One copy of the program per program folder. Two copies on one folder would
// each save over the other's edits, so a start on a folder whose program is
// running writes nothing: it asks the running copy to bring its main window
// forward and ends, or, where that copy does not answer, says so and ends.
// Copies on different folders know nothing of each other.
#include "platform/single_instance/single_instance.h"

#include <QString>

#include <functional>

class QWidget;

namespace app {

class MainWindow;

// The program's name for the socket of its running copy (the folder's hash follows it).
inline const QString one_copy_socket_name = QStringLiteral("yanzhou-notebook");

class OneCopy {
public:
    // Names the program folder (as platform::program_folder() gives it).
    OneCopy();

    // Takes the program folder for this process; call it before anything
    // is written. True: start (the folder is this process's, or it cannot be
    // locked at all). False: another copy runs there; it was asked to come
    // forward (`answer_wait_ms` at most) or the user was told; end now.
    bool claim_program_folder(int answer_wait_ms = 3000);

    // From now on, a later start brings the main window that `window`
    // gives forward; while it gives none (start-up, the login), the window
    // in front of the user.
    void serve(std::function<MainWindow*()> window);

private:
    platform::SingleInstance instance_;
};

// What a later start does to the running copy: the main window comes out of
// the floating icon and the tray and forward, as the tray menu's 显示 does;
// while a modal window is open (the login, a question), that window comes
// forward instead.
void come_forward(MainWindow* window);

} // namespace app
