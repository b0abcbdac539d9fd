#include "editor/export_content.h"

#include "platform/atomic_file/atomic_file.h"
#include "platform/dialogs/dialogs.h"
#include "platform/rich_edit/rich_edit.h"

namespace editor {

bool export_content(QWidget* parent, const platform::RichEdit& editor)
{
    namespace dialogs = platform::dialogs;
    dialogs::FileDialogSettings& settings = dialogs::file_dialog();
    settings.file_name = QStringLiteral("ZRW");
    settings.filter = QStringLiteral("丰富文本(*.RTF)|*.RTF|所有文件|*.*");
    // The content is RTF: a name typed without an extension gets ".rtf".
    settings.default_suffix = QStringLiteral("rtf");
    if (!dialogs::show_save_file(parent))
        return false;
    // The text is plain 7-bit RTF (other characters as escapes), so these
    // bytes are the code-page text that the notebook stores.
    if (!platform::write_file_atomically(settings.file_name, editor.content_bytes())) {
        dialogs::message(parent, export_failed);
        return false;
    }
    return true;
}

} // namespace editor
