#pragma once
// Starting the program with the user's desktop session: a per-user XDG
// autostart entry, KOVRY.desktop in the user's autostart folder, whose Exec
// line runs the program by its full path. No root rights are needed.
#include <QByteArray>
#include <QString>

namespace platform::autostart {

// The user's autostart folder: $XDG_CONFIG_HOME/autostart, or
// ~/.config/autostart when that variable is unset, empty or not absolute.
QString folder();
// folder() + "/KOVRY.desktop".
QString entry_path();

// One argument of an Exec line, quoted by the Desktop Entry rules and escaped
// as a string value, so that a desktop reads back exactly `argument`.
QString exec_argument(const QString& argument);
// The Exec value that runs `program` (a full path) with no arguments: the
// quoted path, or a shell given the quoted path when it holds a %.
QString exec_line(const QString& program);
// The whole entry that starts `program` (a full path) with the session.
QByteArray entry_text(const QString& program);

// Writes the entry (making the folder when needed), all at once: a failure
// leaves the old entry, or its absence, as it was. False on failure.
bool write_entry(const QString& program);
// Removes the entry; an absent entry is no error. False on failure.
bool remove_entry();

} // namespace platform::autostart
