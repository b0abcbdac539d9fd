#include "app/one_copy.h"
#include "app/main_window.h"
#include "app/texts.h"
#include "platform/dialogs/dialogs.h"
#include "platform/program_folder/program_folder.h"

#include <QApplication>
#include <QDeadlineTimer>

#include <algorithm>

namespace app {

OneCopy::OneCopy() : instance_(one_copy_socket_name, platform::program_folder()) {}

bool OneCopy::claim_program_folder(int answer_wait_ms)
{
    using Claim = platform::SingleInstance::Claim;
    const QDeadlineTimer deadline(answer_wait_ms);
    for (;;) {
        // A folder that cannot be locked at all leaves every start free, as
        // before there was a guard.
        if (instance_.claim() != Claim::held_elsewhere)
            return true;
        // Asked in short turns, so that a copy that is just ending (its
        // socket gone, its lock not yet) lets this one start.
        const int turn = static_cast<int>(std::clamp<qint64>(deadline.remainingTime(), 1, 500));
        if (instance_.ask_holder_to_come_forward(turn))
            return false;
        if (deadline.hasExpired())
            break;
    }
    platform::dialogs::message(nullptr, texts::already_running);
    return false;
}

void OneCopy::serve(std::function<MainWindow*()> window)
{
    instance_.listen([window = std::move(window)] { come_forward(window()); });
}

void come_forward(MainWindow* window)
{
    if (window && window->takes_floating_commands()) {
        window->show_main_window();
        return;
    }
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
    }
}

} // namespace app
