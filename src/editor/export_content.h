#pragma once
// Writing the editor's content to a file of the user's choice (文件相关 > 另存为...).
#include <QString>

class QWidget;

namespace platform { class RichEdit; }

namespace editor {

inline const QString export_failed = QStringLiteral("导出失败 请检查文件路径");

// Asks for a file through the shared save dialog (file name "ZRW", RTF or
// all files, suffix "rtf" added to a name typed without one) and writes the
// editor's content there: the same RTF text a save stores in the notebook.
// The file is written whole or not at all; a failure says so. The editor,
// its modified flag and the notebook are left as they are. False when
// nothing was written (cancelled or failed).
bool export_content(QWidget* parent, const platform::RichEdit& editor);

} // namespace editor
