// The one open/save file dialog that every caller shares. Its settings live
// for the whole run; a use changes only what its caller set, and a choice
// writes back the chosen path and its folder.
#include "platform/dialogs/dialogs.h"
#include "platform/dialogs/file_filter.h"
#include "platform/dialogs/scripted_access.h"

#include <QFileDialog>
#include <QFileInfo>

namespace platform::dialogs {
namespace {

void remember_choice(const QString& path)
{
    FileDialogSettings& settings = file_dialog();
    settings.file_name = path;
    settings.folder = QFileInfo(path).absolutePath();
}

bool show_file_dialog(QWidget* parent, bool save)
{
    std::optional<QString> scripted;
    if (ScriptAccess::file(save, scripted)) {
        if (!scripted)
            return false;
        remember_choice(*scripted);
        return true;
    }

    const FileDialogSettings& settings = file_dialog();
    QString title = settings.title;
    if (title.isEmpty())
        title = save ? QStringLiteral("另存为") : QStringLiteral("打开");
    QFileDialog dialog(parent, title, settings.folder, qt_name_filter(settings.filter));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(clean_suffix(settings.default_suffix));
    if (!settings.file_name.isEmpty())
        dialog.selectFile(settings.file_name);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || chosen.first().isEmpty())
        return false;
    remember_choice(chosen.first());
    return true;
}

} // namespace

FileDialogSettings& file_dialog()
{
    static FileDialogSettings settings;
    return settings;
}

bool show_open_file(QWidget* parent)
{
    return show_file_dialog(parent, false);
}

bool show_save_file(QWidget* parent)
{
    return show_file_dialog(parent, true);
}

} // namespace platform::dialogs
