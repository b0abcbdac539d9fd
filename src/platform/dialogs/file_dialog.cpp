// The one open/save file dialog that every caller shares. Its settings live
// for the whole run; a use changes only what its caller set, and a choice
// writes back the chosen path and its folder.
#include "platform/dialogs/dialogs.h"
#include "platform/dialogs/file_filter.h"
#include "platform/dialogs/file_list_model.h"
#include "platform/dialogs/scripted_access.h"

#include <QFileDialog>
#include <QFileInfo>

namespace platform::dialogs {
namespace {

void remember_choice(FileDialogSettings& settings, const QString& path)
{
    settings.file_name = path;
    settings.folder = QFileInfo(path).absolutePath();
}

bool show_file_dialog(QWidget* parent, bool save, FileDialogSettings& settings)
{
    std::optional<QString> scripted;
    if (ScriptAccess::file(settings, save, scripted)) {
        if (!scripted)
            return false;
        remember_choice(settings, *scripted);
        return true;
    }

    QFileDialog dialog(parent, file_dialog_title(settings, save), settings.folder, qt_name_filter(settings.filter));
    // Qt's own dialog, so that it speaks Chinese everywhere; each file type
    // shows its description alone, as the callers wrote it.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setProxyModel(new FileListModel(&dialog));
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
    remember_choice(settings, chosen.first());
    return true;
}

} // namespace

FileDialogSettings& file_dialog()
{
    static FileDialogSettings settings;
    return settings;
}

QString file_dialog_title(const FileDialogSettings& settings, bool save)
{
    if (!settings.title.isEmpty())
        return settings.title;
    return save ? QStringLiteral("另存为") : QStringLiteral("打开");
}

bool show_open_file(QWidget* parent) { return show_file_dialog(parent, false, file_dialog()); }
bool show_save_file(QWidget* parent) { return show_file_dialog(parent, true, file_dialog()); }
bool show_open_file(QWidget* parent, FileDialogSettings& own) { return show_file_dialog(parent, false, own); }
bool show_save_file(QWidget* parent, FileDialogSettings& own) { return show_file_dialog(parent, true, own); }

} // namespace platform::dialogs
