#include "ui/status_bar.h"

#include <QLabel>

namespace ui {

StatusBar::StatusBar(QWidget* parent) : QWidget(parent)
{
    static const char16_t* const design_texts[part_count] = {u"当前位置：", u"当前行号：", u"共计字数：",
                                                             u"当前日期："};
    for (int i = 0; i < part_count; ++i) {
        auto* label = new QLabel(QString::fromUtf16(design_texts[i]), this);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setTextFormat(Qt::PlainText);
        label->setIndent(2);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        parts_[i] = label;
        widths_[i] = 164;
    }
    place_parts();
}

void StatusBar::set_text(int part, const QString& text)
{
    if (part >= 0 && part < part_count)
        parts_[part]->setText(text);
}

QString StatusBar::text(int part) const
{
    return part >= 0 && part < part_count ? parts_[part]->text() : QString();
}

void StatusBar::set_part_width(int part, int width)
{
    if (part < 0 || part >= part_count)
        return;
    widths_[part] = std::max(0, width);
    place_parts();
}

int StatusBar::part_width(int part) const
{
    return part >= 0 && part < part_count ? widths_[part] : 0;
}

void StatusBar::resizeEvent(QResizeEvent*) { place_parts(); }

void StatusBar::place_parts()
{
    int x = 0;
    for (int i = 0; i < part_count; ++i) {
        parts_[i]->setGeometry(x, 0, widths_[i] > 2 ? widths_[i] - 2 : widths_[i], height());
        x += widths_[i];
    }
}

} // namespace ui
