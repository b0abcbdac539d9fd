#include "ui/fonts.h"

#include <QApplication>
#include <QFont>
#include <QStringList>

namespace ui {

void install_font_substitutes()
{
    const QStringList cjk = {QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
                             QStringLiteral("Noto Serif CJK SC"), QStringLiteral("AR PL UMing CN")};
    for (const char16_t* name : {u"宋体", u"SimSun", u"新宋体"})
        QFont::insertSubstitutions(QString::fromUtf16(name), cjk);
}

void install_application_font()
{
    QApplication::setFont(QFont(QStringLiteral("宋体"), 9));
}

} // namespace ui
