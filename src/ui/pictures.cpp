#include "ui/pictures.h"

namespace ui::pictures {

QString path(const QString& file_name) { return QStringLiteral(":/pictures/") + file_name; }

QIcon program_icon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 64, 72, 96, 128})
        icon.addFile(path(QStringLiteral("icon_%1.png").arg(size)), QSize(size, size));
    return icon;
}

QPixmap page_icon() { return QPixmap(path(QStringLiteral("page.png"))); }

QPixmap move_up_face(bool pressed)
{
    return QPixmap(path(pressed ? QStringLiteral("move_up_pressed.png") : QStringLiteral("move_up.png")));
}

QPixmap move_down_face(bool pressed)
{
    return QPixmap(path(pressed ? QStringLiteral("move_down_pressed.png") : QStringLiteral("move_down.png")));
}

QPixmap toolbar_picture(int n)
{
    if (n < 0 || n > 16)
        return {};
    return QPixmap(path(QStringLiteral("tool_%1.png").arg(n, 2, 10, QLatin1Char('0'))));
}

QPixmap search_picture() { return QPixmap(path(QStringLiteral("search_picture.png"))); }

QPixmap login_banner() { return QPixmap(path(QStringLiteral("login_banner.png"))); }

} // namespace ui::pictures
