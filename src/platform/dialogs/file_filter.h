#pragma once
// Filters and extensions as callers write them (the Windows forms) turned into
// what QFileDialog takes.
#include <QString>

namespace platform::dialogs {

// "丰富文本(*.RTF)|*.RTF|所有文件|*.*" -> "丰富文本(*.RTF) (*.RTF);;所有文件 (*)".
// Patterns separated by ";" become space-separated; "*.*" means every file.
// A filter without "|" is taken as Qt's own form and passed through.
QString qt_name_filter(const QString& filter);

// "*.txt", ".txt" or "txt" -> "txt"; anything else without a usable
// extension -> "".
QString clean_suffix(const QString& suffix);

} // namespace platform::dialogs
