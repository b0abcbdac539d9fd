#pragma once
// The program's pictures, kept as resources (drawn by draw_pictures).
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace ui::pictures {

QIcon program_icon();                   // 16, 32, 48, 64, 72, 96 and 128 px
QPixmap page_icon();                    // 24 x 24, the record list's item picture
QPixmap move_up_face(bool pressed);     // 70 x 22, reads 向上
QPixmap move_down_face(bool pressed);   // 70 x 22, reads 向下
QPixmap toolbar_picture(int n);         // 24 x 24, n = 0..16; null outside
QPixmap search_picture();               // 120 x 128, the record search window's document picture
QPixmap login_banner();                 // 312 x 53, the login dialog's banner

// Resource path of a picture by its file name, e.g. path("page.png").
QString path(const QString& file_name);

} // namespace ui::pictures
