#pragma once
// Sizes in the window designs are outer sizes, frame included. On Linux the
// window manager draws the frame, so every fixed-size dialog sets its client
// size: the outer size less this one allowance.
#include <QSize>

namespace ui {

inline constexpr int dialog_frame_width = 7;
inline constexpr int dialog_frame_height = 31;

constexpr QSize dialog_client_size(QSize outer)
{
    return {outer.width() - dialog_frame_width, outer.height() - dialog_frame_height};
}

} // namespace ui
