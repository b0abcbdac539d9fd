#pragma once
// A picture button with three faces: at rest, under the mouse or holding the
// keyboard focus, and held down. Like every picture button its caption is
// only in the pictures and in its accessible name.
#include "ui/picture_button.h"

namespace tools {

class FaceButton : public ui::PictureButton {
    Q_OBJECT
public:
    FaceButton(const QString& caption, const QPixmap& normal, const QPixmap& hover, const QPixmap& pressed,
               QWidget* parent = nullptr);

    // The face the button shows now.
    const QPixmap& current_face() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap normal_;
    QPixmap hover_;
    QPixmap pressed_;
};

// The catalog manager's faces, 130 x 24, by file name stem ("catalog_add"
// gives catalog_add.png, catalog_add_hover.png, catalog_add_pressed.png).
FaceButton* make_face_button(const QString& caption, const QString& stem, QWidget* parent);

} // namespace tools
