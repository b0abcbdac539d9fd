#include "platform/skin_engine/skin_engine.h"

#include <QApplication>
#include <QPointer>

#include "platform/skin_engine/skin_file.h"
#include "platform/skin_engine/skin_look.h"
#include "platform/skin_engine/skin_sheet.h"
#include "platform/skin_engine/window_alpha.h"

namespace platform::skin {
namespace {

// The engine's state lives as long as the application object.
SkinLook& look()
{
    static QPointer<SkinLook> instance;
    if (!instance)
        instance = new SkinLook(qApp);
    return *instance;
}

WindowAlpha& window_alpha()
{
    static QPointer<WindowAlpha> instance;
    if (!instance)
        instance = new WindowAlpha(qApp);
    return *instance;
}

} // namespace
} // namespace platform::skin

using namespace platform::skin;

int SkinH_AttachEx(const QString& path, const char* /*password*/)
{
    const SkinFileReading file = read_skin_file(path);
    if (file.result != attached)
        return file.result;
    const SheetReading reading = read_skin_sheet(file.bytes, may_read_skin_picture);
    if (reading.fault != SheetFault::none)
        return sheet_invalid;
    look().attach(reading.sheet);
    return attached;
}

int SkinH_Detach()
{
    look().detach();
    return 0;
}

int SkinH_SetAero(int on)
{
    look().set_effects(on != 0);
    return 0;
}

int SkinH_SetWindowAlpha(QWidget* window, int alpha)
{
    if (!window)
        return 1;
    window_alpha().set_window_alpha(window, alpha);
    return 0;
}

int SkinH_SetMenuAlpha(int alpha)
{
    window_alpha().set_menu_alpha(alpha);
    return 0;
}
