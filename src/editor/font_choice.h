#pragma once
// 字体设置: the selection's character format from the font dialog.
class QWidget;

namespace platform { class RichEdit; }

namespace editor {

// Opens the font dialog filled from the selection's format (font, size,
// styles and colour) and, when the user confirms, applies what the dialog
// shows: every member the user changed there goes on every run of the
// selection (or on the caret's format), and the members left as they were
// stay each run's own, so 确定 on an untouched dialog changes nothing and a
// style unticked there is removed. False (nothing changed) on cancel.
bool choose_font(platform::RichEdit& editor, QWidget* parent);

} // namespace editor
