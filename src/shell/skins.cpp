#include "shell/skins.h"

#include "platform/program_folder/config.h"
#include "platform/program_folder/program_folder.h"
#include "platform/skin_engine/skin_engine.h"

namespace shell {

QString builtin_skin_path(int n)
{
    return platform::in_program_folder(QStringLiteral("skin/%1.she").arg(n));
}

void apply_builtin_skin(int n)
{
    SkinH_Detach();
    SkinH_AttachEx(builtin_skin_path(n), nullptr);
    platform::write_config(QStringLiteral("PFSZ"), QStringLiteral("PF"), QString::number(n));
}

void apply_skin_2() { apply_builtin_skin(2); }

} // namespace shell
