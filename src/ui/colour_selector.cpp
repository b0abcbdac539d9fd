#include "ui/colour_selector.h"

#include "platform/dialogs/dialogs.h"

#include <QPainter>
#include <QPixmap>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace ui {

namespace {

QIcon swatch(QRgb rgb)
{
    QPixmap pixmap(20, 12);
    pixmap.fill(QColor::fromRgb(rgb));
    QPainter painter(&pixmap);
    painter.setPen(QColor(128, 128, 128));
    painter.drawRect(0, 0, 19, 11);
    return QIcon(pixmap);
}

const QString custom_name = QStringLiteral("自定义");

QRgb rgb_of(quint32 bgr) { return qRgb(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

quint32 bgr_of(QRgb rgb) { return quint32(qRed(rgb)) | (quint32(qGreen(rgb)) << 8) | (quint32(qBlue(rgb)) << 16); }

} // namespace

ColourSelector::ColourSelector(QWidget* parent) : QComboBox(parent)
{
    setIconSize(QSize(20, 12));
    for (const platform::dialogs::NamedColour& c : platform::dialogs::standard_colours())
        add_colour(QString::fromUtf16(c.name), c.rgb);
    insertSeparator(count());
    addItem(QStringLiteral("其他..."));
    other_index_ = count() - 1;
    setCurrentIndex(0);
    shown_index_ = 0;
    setMaxVisibleItems(count());
    connect(this, &QComboBox::activated, this, &ColourSelector::on_activated);
}

int ColourSelector::add_colour(const QString& name, QRgb rgb)
{
    // Custom colours go before the separator.
    const int at = other_index_ < 0 ? count() : other_index_ - 1;
    insertItem(at, swatch(rgb), name, QVariant::fromValue(quint32(rgb & 0xFFFFFF)));
    if (other_index_ >= 0)
        other_index_ += 1;
    return at;
}

int ColourSelector::show_custom(QRgb rgb)
{
    if (custom_index_ < 0) {
        custom_index_ = add_colour(custom_name, rgb);
    } else {
        setItemIcon(custom_index_, swatch(rgb));
        setItemData(custom_index_, QVariant::fromValue(quint32(rgb & 0xFFFFFF)));
    }
    return custom_index_;
}

int ColourSelector::index_of(QRgb rgb) const
{
    for (int i = 0; i < count(); ++i) {
        const QVariant data = itemData(i);
        if (data.isValid() && i != other_index_ && data.toUInt() == (rgb & 0xFFFFFF))
            return i;
    }
    return -1;
}

quint32 ColourSelector::colour() const
{
    const QVariant data = itemData(shown_index_);
    return bgr_of(data.isValid() ? QRgb(data.toUInt()) : qRgb(0, 0, 0));
}

void ColourSelector::set_colour(quint32 bgr)
{
    const QRgb rgb = rgb_of(bgr);
    int index = index_of(rgb);
    if (index < 0)
        index = show_custom(rgb);
    const QSignalBlocker block(this);
    setCurrentIndex(index);
    shown_index_ = index;
    setAccessibleDescription(itemText(index));
}

void ColourSelector::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this)
                            .adjusted(2, 3, -2, -3);
    painter.fillRect(field, QColor::fromRgb(rgb_of(colour())));
    painter.setPen(QColor(128, 128, 128));
    painter.drawRect(field.adjusted(0, 0, -1, -1));
}

void ColourSelector::on_activated(int index)
{
    if (index != other_index_) {
        shown_index_ = index;
        emit colour_chosen(colour());
        return;
    }
    // Back to the shown colour while the dialog is open, and after a cancel.
    {
        const QSignalBlocker block(this);
        setCurrentIndex(shown_index_);
    }
    const std::optional<QColor> chosen = platform::dialogs::choose_colour(window());
    if (!chosen)
        return;
    set_colour(bgr_of(chosen->rgb()));
    emit colour_chosen(colour());
}

} // namespace ui
