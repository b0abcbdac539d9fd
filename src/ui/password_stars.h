#pragma once
// Password fields show "*" for every character, whatever the skin says.
#include <QString>
#include <QWidget>

namespace ui {

// Sets the window's style sheet so that its password fields show stars. Call
// it before the fields are made: a field takes its password character when it
// is made, and a sheet of the field's own would come too late.
inline void show_stars_in_password_fields(QWidget* window)
{
    window->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
}

} // namespace ui
