#pragma once
// 字体颜色 and 背景颜色: the colour dialog applied to the selection's text
// colour or to the editor's background.

class QWidget;

namespace platform { class RichEdit; }

namespace editor {

// The chosen colour on every character of the selection (or at the caret);
// each run keeps its font, size, line height and style. False on cancel.
bool choose_text_colour(platform::RichEdit& editor, QWidget* parent);

// The chosen colour as the editor's background. False on cancel.
bool choose_background_colour(platform::RichEdit& editor, QWidget* parent);

} // namespace editor
