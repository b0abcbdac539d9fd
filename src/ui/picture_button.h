#pragma once
// A button whose face is a picture, with a second picture while it is held
// down. Its caption is never drawn (the pictures carry it) but is its
// accessible name. pressed() and released() come from QAbstractButton.
// A disabled button shows its face greyed out.
#include <QAbstractButton>
#include <QPixmap>

namespace ui {

// How a face looks while its button is disabled: in greys and faded, so that
// it reads as disabled on dark and light skins alike.
QPixmap disabled_face(const QPixmap& face);

class PictureButton : public QAbstractButton {
    Q_OBJECT
public:
    PictureButton(const QString& caption, const QPixmap& normal, const QPixmap& pressed,
                  QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap normal_;
    QPixmap pressed_;
};

} // namespace ui
