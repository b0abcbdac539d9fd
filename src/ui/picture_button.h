#pragma once
// A button whose face is a picture, with a second picture while it is held
// down. Its caption is never drawn (the pictures carry it) but is its
// accessible name. pressed() and released() come from QAbstractButton.
#include <QAbstractButton>
#include <QPixmap>

namespace ui {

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
