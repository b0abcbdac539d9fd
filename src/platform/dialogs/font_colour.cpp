// The font dialog and the colour dialog.
#include "platform/dialogs/dialogs.h"
#include "platform/dialogs/colour_dialog.h"
#include "platform/dialogs/scripted_access.h"

#include <QFontDialog>

namespace platform::dialogs {

std::optional<QFont> choose_font(QWidget* parent, const QFont& initial)
{
    std::optional<QFont> scripted;
    if (ScriptAccess::font(initial, scripted))
        return scripted;
    QFontDialog dialog(initial, parent);
    dialog.setWindowTitle(QStringLiteral("字体"));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedFont();
}

std::optional<QColor> choose_colour(QWidget* parent)
{
    std::optional<QColor> scripted;
    if (ScriptAccess::colour(scripted))
        return scripted;
    // A new dialog each time: its custom colours start white again.
    ColourDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.colour();
}

} // namespace platform::dialogs
