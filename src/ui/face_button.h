#pragma once
// A picture button with three faces: at rest, under the mouse or holding the
// keyboard focus, and held down. Like every picture button its caption is
// only in the pictures and in its accessible name.
#include "ui/picture_button.h"

namespace ui {

class FaceButton : public PictureButton {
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

// A button with the faces of one row of the face table (ui/faces.h), sized
// to them; its accessible name is the row's caption. An unknown stem is a
// programming error and gives a button without faces.
FaceButton* make_face_button(const char* stem, QWidget* parent);

} // namespace ui
