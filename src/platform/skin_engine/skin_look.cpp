#include "platform/skin_engine/skin_look.h"

#include <QApplication>

namespace platform::skin {

QString editor_guard_rule()
{
    // Three attribute selectors on top of the id: more weight than any rule a
    // skin would write for the editor, wherever in the sheet it stands.
    return QStringLiteral(
        "QTextEdit#editor[objectName=\"editor\"][objectName=\"editor\"][objectName=\"editor\"] {\n"
        "    background: none;\n"
        "    background-image: none;\n"
        "    border-image: none;\n"
        "    color: palette(text);\n"
        "    selection-color: palette(highlighted-text);\n"
        "    selection-background-color: palette(highlight);\n"
        "}\n");
}

void SkinLook::attach(const SkinSheet& sheet)
{
    if (!attached_)
        host_sheet_ = qApp->styleSheet();
    sheet_ = sheet;
    attached_ = true;
    apply_palette();
    apply_sheet();
}

void SkinLook::detach()
{
    if (!attached_)
        return;
    attached_ = false;
    sheet_ = SkinSheet();
    apply_palette();
    qApp->setStyleSheet(host_sheet_);
    host_sheet_.clear();
}

void SkinLook::set_effects(bool on)
{
    if (effects_ == on)
        return;
    effects_ = on;
    if (attached_)
        apply_sheet();
}

void SkinLook::apply_sheet() const
{
    QString sheet = host_sheet_;
    if (!sheet.isEmpty())
        sheet += u'\n';
    sheet += sheet_.base;
    if (effects_) {
        sheet += u'\n';
        sheet += sheet_.effects;
    }
    sheet += u'\n';
    sheet += editor_guard_rule();
    qApp->setStyleSheet(sheet);
}

void SkinLook::apply_palette()
{
    if (sheet_.palette.isEmpty()) {
        if (palette_changed_) {
            QApplication::setPalette(host_palette_);
            palette_changed_ = false;
        }
        return;
    }
    if (!palette_changed_)
        host_palette_ = QApplication::palette();
    QPalette palette = host_palette_;
    for (const auto& [role, colour] : sheet_.palette)
        palette.setColor(role, colour);
    QApplication::setPalette(palette);
    palette_changed_ = true;
}

} // namespace platform::skin
