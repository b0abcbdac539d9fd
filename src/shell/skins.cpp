#include "shell/skins.h"

#include "platform/dialogs/dialogs.h"
#include "platform/program_folder/program_folder.h"
#include "platform/skin_engine/skin_engine.h"
#include "store/config.h"

namespace shell {

namespace {
const QString skin_filter = QStringLiteral("皮肤文件(.she)|*.she");
const QString skin_refused = QStringLiteral("皮肤文件无法使用 请检查文件");
const QString skin_not_stored = QStringLiteral("皮肤路径无法保存到设置文件 本次运行有效");
} // namespace

QString builtin_skin_path(int n)
{
    return platform::in_program_folder(QStringLiteral("skin/%1.she").arg(n));
}

void apply_builtin_skin(int n)
{
    SkinH_Detach();
    SkinH_AttachEx(builtin_skin_path(n), nullptr);
    store::write_config(store::settings::skin, QString::number(n));
}

void apply_skin_2() { apply_builtin_skin(2); }

void choose_custom_skin(QWidget* parent)
{
    auto& dialog = platform::dialogs::file_dialog();
    dialog.filter = skin_filter;
    dialog.file_name.clear();
    dialog.folder = platform::in_program_folder(QStringLiteral("skin/s/"));
    if (!platform::dialogs::show_open_file(parent))
        return;
    const QString path = dialog.file_name;

    // The engine replaces the attached skin only when it accepts the new
    // file, so attaching without a detach first keeps the current look when
    // the file is refused.
    if (SkinH_AttachEx(path, nullptr) != platform::skin::attached) {
        platform::dialogs::message(parent, skin_refused);
        return;
    }
    if (!store::write_config(store::settings::skin, path))
        platform::dialogs::message(parent, skin_not_stored);
}

void enable_skin_effects()
{
    SkinH_SetAero(1);
    store::write_config(store::settings::skin_effects, QStringLiteral("1"));
}

void disable_skin_effects()
{
    SkinH_SetAero(0);
    store::write_config(store::settings::skin_effects, QStringLiteral("0"));
}

} // namespace shell
