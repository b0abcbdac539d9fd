#include "shell/tray_event.h"

namespace shell {

int tray_event_code(QSystemTrayIcon::ActivationReason reason)
{
    switch (reason) {
    case QSystemTrayIcon::Trigger: return tray_code_nothing;
    case QSystemTrayIcon::DoubleClick: return tray_code_toggle;
    case QSystemTrayIcon::Context: return tray_code_menu;
    default: return 0;
    }
}

} // namespace shell
