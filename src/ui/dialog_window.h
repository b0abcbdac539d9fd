#pragma once
// What every dialog of the program shares: the frame allowance between the
// designs' outer sizes and the client size the program sets, the fixed frame
// with a close box and no minimise or maximise button, the program icon, the
// dialog font, what Esc does, and where a dialog opens (in the middle of the
// screen, or over the window it belongs to; Qt centres a dialog with a
// parent over it by itself). Message boxes and their rules are the dialogs
// layer's (platform/dialogs/dialogs.h).
#include <QPoint>
#include <Qt>
#include <QSize>
#include <QString>

#include <functional>

class QWidget;

namespace ui {

// Sizes in the window designs are outer sizes, frame included. On Linux the
// window manager draws the frame, so every fixed-size dialog sets its client
// size: the outer size less this one allowance.
inline constexpr int dialog_frame_width = 7;
inline constexpr int dialog_frame_height = 31;

constexpr QSize dialog_client_size(QSize outer)
{
    return {outer.width() - dialog_frame_width, outer.height() - dialog_frame_height};
}

struct DialogShape {
    Qt::WindowType kind = Qt::Dialog;    // Qt::Window: a window of its own in the taskbar
    QString title;                       // empty: one blank, so no program name shows
    QSize outer_size;                    // the design's outer size
    bool stays_on_top = false;
    bool close_box = true;
    // What Esc does while the dialog has the focus; nothing when empty
    // (Qt's own Esc, which closes a dialog, is switched off then as well).
    std::function<void()> on_escape;
};

// Gives `dialog` its title, fixed client size, frame flags, icon, font and
// Esc rule. Works on QDialog and on plain top-level widgets alike.
void set_up_dialog(QWidget& dialog, const DialogShape& shape);

// The window's outer top-left that puts it in the middle of the primary
// screen's free area (for windows shown before the main window).
void centre_on_screen(QWidget& window, QSize outer_size);

// Moves the window so that its outer top right corner stands `inset` pixels
// inside the top right corner of `area` (a widget of the owner window), kept
// on the screen.
void place_at_top_right_of(QWidget& window, QSize outer_size, const QWidget& area, QPoint inset = {16, 16});

} // namespace ui
