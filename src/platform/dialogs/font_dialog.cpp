// The font dialog with a text colour.
#include "platform/dialogs/font_dialog.h"
#include "platform/dialogs/font_families.h"
#include "platform/dialogs/scripted_access.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace platform::dialogs {

namespace {

const QStringList style_names{QStringLiteral("常规"), QStringLiteral("倾斜"), QStringLiteral("粗体"),
                              QStringLiteral("粗偏斜体")};
const int preset_sizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

QIcon swatch(const QColor& colour)
{
    QPixmap pixmap(24, 12);
    pixmap.fill(colour);
    QPainter painter(&pixmap);
    painter.setPen(Qt::gray);
    painter.drawRect(0, 0, 23, 11);
    return QIcon(pixmap);
}

// Reads a size as the field shows it ("10.5", "12"); 0 when it is no number.
double size_of(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? value : 0.0;
}

} // namespace

QList<NamedColour> standard_colours()
{
    return {
        {u"黑色", qRgb(0, 0, 0)},          {u"褐红色", qRgb(128, 0, 0)},   {u"绿色", qRgb(0, 128, 0)},
        {u"橄榄色", qRgb(128, 128, 0)},    {u"深蓝色", qRgb(0, 0, 128)},   {u"紫色", qRgb(128, 0, 128)},
        {u"深青色", qRgb(0, 128, 128)},    {u"灰色", qRgb(128, 128, 128)}, {u"银色", qRgb(192, 192, 192)},
        {u"红色", qRgb(255, 0, 0)},        {u"酸橙色", qRgb(0, 255, 0)},   {u"黄色", qRgb(255, 255, 0)},
        {u"蓝色", qRgb(0, 0, 255)},        {u"紫红色", qRgb(255, 0, 255)}, {u"水绿色", qRgb(0, 255, 255)},
        {u"白色", qRgb(255, 255, 255)},
    };
}

FontDialog::FontDialog(const FontChoice& initial, QWidget* parent) : QDialog(parent)
{
    build();
    set_choice(initial);
}

void FontDialog::build()
{
    setWindowTitle(QStringLiteral("字体"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* columns = new QHBoxLayout;
    const auto column = [&](const QString& caption, QLineEdit*& field, QListWidget*& list, int width) {
        auto* box = new QVBoxLayout;
        auto* label = new QLabel(caption, this);
        field = new QLineEdit(this);
        list = new QListWidget(this);
        label->setBuddy(field);
        field->setAccessibleName(QString(caption).remove(QLatin1Char('&')).remove(QLatin1Char(':')));
        list->setAccessibleName(field->accessibleName());
        field->setFixedWidth(width);
        list->setFixedSize(width, 150);
        box->addWidget(label);
        box->addWidget(field);
        box->addWidget(list);
        columns->addLayout(box);
    };
    column(QStringLiteral("字体(&F):"), family_field, family_list, 170);
    column(QStringLiteral("字形(&Y):"), style_field, style_list, 110);
    column(QStringLiteral("大小(&S):"), size_field, size_list, 64);

    family_list->addItems(installed_font_families());
    style_field->setReadOnly(true);
    style_list->addItems(style_names);
    for (const int size : preset_sizes)
        size_list->addItem(QString::number(size));
    auto* size_validator = new QDoubleValidator(1.0, max_size, 1, size_field);
    size_validator->setNotation(QDoubleValidator::StandardNotation);
    size_field->setValidator(size_validator);

    auto* effects = new QGroupBox(QStringLiteral("效果"), this);
    strikeout_box = new QCheckBox(QStringLiteral("删除线(&K)"), effects);
    underline_box = new QCheckBox(QStringLiteral("下划线(&U)"), effects);
    auto* colour_label = new QLabel(QStringLiteral("颜色(&C):"), effects);
    colour_box = new QComboBox(effects);
    colour_box->setAccessibleName(QStringLiteral("颜色"));
    colour_label->setBuddy(colour_box);
    for (const NamedColour& c : standard_colours())
        colour_box->addItem(swatch(QColor::fromRgb(c.rgb)), QString::fromUtf16(c.name), QColor::fromRgb(c.rgb));
    colour_box->setIconSize(QSize(24, 12));
    auto* effects_layout = new QVBoxLayout(effects);
    effects_layout->addWidget(strikeout_box);
    effects_layout->addWidget(underline_box);
    effects_layout->addWidget(colour_label);
    effects_layout->addWidget(colour_box);
    effects_layout->addStretch();

    auto* sample = new QGroupBox(QStringLiteral("示例"), this);
    preview = new QLabel(QStringLiteral("砚舟记事本 AaBbYyZz"), sample);
    preview->setAlignment(Qt::AlignCenter);
    preview->setFixedSize(210, 70);
    auto* sample_layout = new QVBoxLayout(sample);
    sample_layout->addWidget(preview);

    auto* lower = new QHBoxLayout;
    lower->addWidget(effects);
    lower->addWidget(sample);

    ok_button = new QPushButton(QStringLiteral("确定"), this);
    cancel_button = new QPushButton(QStringLiteral("取消"), this);
    for (QPushButton* b : {ok_button, cancel_button}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_button);
    buttons->addWidget(cancel_button);

    auto* all = new QVBoxLayout(this);
    all->addLayout(columns);
    all->addLayout(lower);
    all->addLayout(buttons);
    all->setSizeConstraint(QLayout::SetFixedSize);

    connect(family_list, &QListWidget::currentTextChanged, this, [this](const QString& text) {
        if (!text.isEmpty() && family_field->text() != text) {
            const QSignalBlocker block(family_field);
            family_field->setText(text);
        }
        update_preview();
    });
    connect(family_field, &QLineEdit::textEdited, this, &FontDialog::follow_typed_family);
    connect(style_list, &QListWidget::currentTextChanged, this, [this](const QString& text) {
        style_field->setText(text);
        update_preview();
    });
    connect(size_list, &QListWidget::currentTextChanged, this, [this](const QString& text) {
        if (!text.isEmpty() && size_field->text() != text) {
            const QSignalBlocker block(size_field);
            size_field->setText(text);
        }
        update_preview();
    });
    connect(size_field, &QLineEdit::textEdited, this, &FontDialog::follow_typed_size);
    connect(strikeout_box, &QCheckBox::toggled, this, &FontDialog::update_preview);
    connect(underline_box, &QCheckBox::toggled, this, &FontDialog::update_preview);
    connect(colour_box, &QComboBox::currentIndexChanged, this, &FontDialog::update_preview);
    connect(ok_button, &QPushButton::clicked, this, &FontDialog::accept);
    connect(cancel_button, &QPushButton::clicked, this, &FontDialog::reject);
}

void FontDialog::select_family(const QString& family)
{
    // A name the system does not have (宋体 on Linux) is still offered, at the
    // top: it draws with a substitute and stays the name the note keeps.
    QList<QListWidgetItem*> found = family_list->findItems(family, Qt::MatchExactly);
    if (found.isEmpty() && !family.isEmpty()) {
        family_list->insertItem(0, family);
        found = family_list->findItems(family, Qt::MatchExactly);
    }
    if (!found.isEmpty()) {
        family_list->setCurrentItem(found.first());
        family_list->scrollToItem(found.first());
    }
    family_field->setText(family);
}

void FontDialog::follow_typed_family(const QString& text)
{
    const QList<QListWidgetItem*> found = family_list->findItems(text, Qt::MatchStartsWith);
    if (!found.isEmpty()) {
        const QSignalBlocker block(family_list);
        family_list->setCurrentItem(found.first());
        family_list->scrollToItem(found.first(), QAbstractItemView::PositionAtTop);
    }
    update_preview();
}

void FontDialog::follow_typed_size(const QString& text)
{
    const QList<QListWidgetItem*> found = size_list->findItems(text.trimmed(), Qt::MatchExactly);
    const QSignalBlocker block(size_list);
    if (found.isEmpty())
        size_list->setCurrentItem(nullptr);
    else
        size_list->setCurrentItem(found.first());
    update_preview();
}

void FontDialog::set_choice(const FontChoice& c)
{
    select_family(c.family);
    style_list->setCurrentRow((c.bold ? 2 : 0) + (c.italic ? 1 : 0));
    size_field->setText(QString::number(std::clamp(c.size, 1, max_size)));
    follow_typed_size(size_field->text());
    strikeout_box->setChecked(c.strikeout);
    underline_box->setChecked(c.underline);
    int colour_index = -1;
    for (int i = 0; i < colour_box->count(); ++i) {
        const QColor item = colour_box->itemData(i).value<QColor>();
        if (item.isValid() == c.colour.isValid() && (!item.isValid() || item.rgb() == c.colour.rgb()))
            colour_index = i;
    }
    if (colour_index < 0) {
        // A colour outside the list stays what it is, as one more entry;
        // so does text without a colour of its own (the editor's text colour).
        if (c.colour.isValid())
            colour_box->addItem(swatch(c.colour), QStringLiteral("自定义"), c.colour);
        else
            colour_box->addItem(swatch(Qt::black), QStringLiteral("自动"), QColor());
        colour_index = colour_box->count() - 1;
    }
    colour_box->setCurrentIndex(colour_index);
    update_preview();
}

FontChoice FontDialog::choice() const
{
    FontChoice c;
    c.family = family_field->text().trimmed();
    const int style = std::max(0, style_list->currentRow());
    c.bold = style >= 2;
    c.italic = style % 2 == 1;
    const double size = size_of(size_field->text());
    c.size = size >= 1.0 ? std::clamp(static_cast<int>(std::lround(size)), 1, max_size) : 0;
    c.underline = underline_box->isChecked();
    c.strikeout = strikeout_box->isChecked();
    c.colour = colour_box->currentData().value<QColor>();
    return c;
}

void FontDialog::update_preview()
{
    const FontChoice c = choice();
    QFont font(c.family);
    font.setPointSize(std::clamp(c.size > 0 ? c.size : 9, 1, 72));
    font.setBold(c.bold);
    font.setItalic(c.italic);
    font.setUnderline(c.underline);
    font.setStrikeOut(c.strikeout);
    preview->setFont(font);
    // a style sheet (the skin's) would win over the palette
    const QColor shown = c.colour.isValid() ? c.colour : QColor(Qt::black);
    preview->setStyleSheet(QStringLiteral("QLabel { color: %1; background: white; }").arg(shown.name()));
}

void FontDialog::accept()
{
    const FontChoice c = choice();
    if (c.family.isEmpty() || family_list->findItems(c.family, Qt::MatchExactly).isEmpty()) {
        message(this, QStringLiteral("没有该名称的字体 请从字体列表中选择"));
        family_field->setFocus();
        return;
    }
    if (c.size < 1) {
        message(this, QStringLiteral("大小必须介于 1 和 1638 之间"));
        size_field->setFocus();
        return;
    }
    QDialog::accept();
}

std::optional<FontChoice> choose_font_and_colour(QWidget* parent, const FontChoice& initial)
{
    std::optional<FontChoice> scripted;
    if (ScriptAccess::font_choice(initial, scripted))
        return scripted;
    FontDialog dialog(initial, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}

} // namespace platform::dialogs
