#pragma once
// The application's look while a skin is attached: the skin's rules (with or
// without its effects section) after whatever style sheet the application had
// before, its palette colours, and last the editor guard.
#include <QObject>
#include <QPalette>
#include <QString>

#include "platform/skin_engine/skin_sheet.h"

namespace platform::skin {

// The note editor (a QTextEdit named "editor") sets its own background colour;
// this rule comes last and outranks any skin rule that could reach the editor,
// so its background, text and selection colours stay the palette's.
QString editor_guard_rule();

class SkinLook : public QObject {
    Q_OBJECT
public:
    explicit SkinLook(QObject* parent) : QObject(parent) {}

    void attach(const SkinSheet& sheet);
    void detach();
    void set_effects(bool on);
    bool is_attached() const { return attached_; }
    bool effects() const { return effects_; }

private:
    void apply_sheet() const;
    void apply_palette();

    bool attached_ = false;
    bool effects_ = false;
    SkinSheet sheet_;
    QString host_sheet_;     // the application's own style sheet before the first skin
    QPalette host_palette_;  // valid while palette_changed_
    bool palette_changed_ = false;
};

} // namespace platform::skin
