#pragma once
// Ends a button's hover look when the pointer is no longer over it.
//
// Qt marks a widget as under the mouse when the pointer enters it and clears
// the mark when it leaves; a leave that never arrives leaves the button lit.
// That happens when a modal dialog or a menu takes the pointer: a dialog
// opened from a menu item that lay over a toolbar button, and closed with
// Esc, gives the button its enter but never its leave. The watch keeps the
// buttons that were entered and, whenever the pointer enters or leaves a
// widget, moves within a window, or a window becomes active or inactive,
// asks each of them whether the pointer is really over it (the widget at the
// pointer's place is the button or lies inside it); one that is not is
// left as the missing leave would have left it.
class QAbstractButton;

namespace ui {

// Watches the button until it is destroyed. Several calls for one button
// are harmless. Needs a QApplication.
void watch_hover(QAbstractButton* button);

// Ends the hover look of every watched button the pointer is not over; the
// watch runs it itself on the events above.
void end_stale_hover();

} // namespace ui
