// The font dialog and the colour dialog.
#include "platform/dialogs/dialogs.h"
#include "platform/dialogs/scripted_access.h"

#include <QColorDialog>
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
    // QColorDialog keeps its 16 custom colours for the whole run by itself.
    QColorDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("颜色"));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QColor chosen = dialog.selectedColor();
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

} // namespace platform::dialogs
