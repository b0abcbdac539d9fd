// The colour dialog.
#include "platform/dialogs/colour_dialog.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace platform::dialogs {

namespace {

// The basic colours, row by row.
constexpr QRgb basic_colours[ColourDialog::basic_count] = {
    0xFF8080, 0xFFFF80, 0x80FF80, 0x00FF80, 0x80FFFF, 0x0080FF, 0xFF80C0, 0xFF80FF,
    0xFF0000, 0xFFFF00, 0x80FF00, 0x00FF40, 0x00FFFF, 0x0080C0, 0x8080C0, 0xFF00FF,
    0x804040, 0xFF8040, 0x00FF00, 0x008080, 0x004080, 0x8080FF, 0x800040, 0xFF0080,
    0x800000, 0xFF8000, 0x008000, 0x008040, 0x0000FF, 0x0000A0, 0x800080, 0x8000FF,
    0x400000, 0x804000, 0x004000, 0x004040, 0x000080, 0x000040, 0x400040, 0x400080,
    0x000000, 0x808000, 0x808040, 0x808080, 0x408080, 0xC0C0C0, 0x400040, 0xFFFFFF,
};

QString describe(const QColor& c)
{
    return QStringLiteral("红 %1 绿 %2 蓝 %3").arg(c.red()).arg(c.green()).arg(c.blue());
}

// One square of colour; checked, it has a dark frame.
class Swatch : public QAbstractButton {
public:
    Swatch(const QColor& colour, QWidget* parent) : QAbstractButton(parent)
    {
        setCheckable(true);
        setFixedSize(22, 18);
        setFocusPolicy(Qt::StrongFocus);
        set_colour(colour);
    }
    QColor colour() const { return colour_; }
    void set_colour(const QColor& colour)
    {
        colour_ = colour;
        setAccessibleName(describe(colour));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QRect r = rect().adjusted(3, 3, -3, -3);
        p.fillRect(r, colour_);
        p.setPen(QColor(128, 128, 128));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        if (isChecked() || hasFocus()) {
            p.setPen(QPen(Qt::black, isChecked() ? 2 : 1, isChecked() ? Qt::SolidLine : Qt::DotLine));
            p.drawRect(rect().adjusted(1, 1, -1, -1));
        }
    }

private:
    QColor colour_;
};

} // namespace

ColourDialog::ColourDialog(QWidget* parent) : QDialog(parent)
{
    build();
    show_colour();
}

void ColourDialog::build()
{
    setWindowTitle(QStringLiteral("颜色"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    swatch_group_ = new QButtonGroup(this);
    swatch_group_->setExclusive(true);

    auto* basic = new QGridLayout;
    basic->setSpacing(0);
    for (int i = 0; i < basic_count; ++i) {
        auto* s = new Swatch(QColor::fromRgb(basic_colours[i]), this);
        basic->addWidget(s, i / 8, i % 8);
        swatch_group_->addButton(s);
        basic_swatches << s;
    }
    auto* custom = new QGridLayout;
    custom->setSpacing(0);
    for (int i = 0; i < custom_count; ++i) {
        auto* s = new Swatch(Qt::white, this);
        custom->addWidget(s, i / 8, i % 8);
        swatch_group_->addButton(s);
        custom_swatches << s;
    }
    connect(swatch_group_, &QButtonGroup::buttonClicked, this, [this](QAbstractButton* b) {
        set_colour(static_cast<Swatch*>(b)->colour());
        // the checked square stays checked: set_colour leaves the group alone
        b->setChecked(true);
    });

    const auto field = [this](const QString& caption, QSpinBox*& box, QGridLayout* grid, int row) {
        auto* label = new QLabel(caption, this);
        box = new QSpinBox(this);
        box->setRange(0, 255);
        box->setAccessibleName(QString(caption).remove(QLatin1Char('&')).remove(QLatin1Char(':')));
        label->setBuddy(box);
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1);
        connect(box, &QSpinBox::valueChanged, this, [this] {
            if (swatch_group_->checkedButton()) {
                swatch_group_->setExclusive(false);
                swatch_group_->checkedButton()->setChecked(false);
                swatch_group_->setExclusive(true);
            }
            colour_ = QColor(red_field->value(), green_field->value(), blue_field->value());
            show_colour();
        });
    };
    auto* fields = new QGridLayout;
    field(QStringLiteral("红(&R):"), red_field, fields, 0);
    field(QStringLiteral("绿(&G):"), green_field, fields, 1);
    field(QStringLiteral("蓝(&U):"), blue_field, fields, 2);
    preview = new QLabel(this);
    preview->setFixedSize(80, 60);
    preview->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* preview_caption = new QLabel(QStringLiteral("颜色|纯色"), this);
    add_custom_button = new QPushButton(QStringLiteral("添加到自定义颜色(&A)"), this);
    connect(add_custom_button, &QPushButton::clicked, this, &ColourDialog::add_to_custom_colours);

    auto* basic_label = new QLabel(QStringLiteral("基本颜色(&B):"), this);
    basic_label->setBuddy(basic_swatches.first());
    auto* custom_label = new QLabel(QStringLiteral("自定义颜色(&C):"), this);
    custom_label->setBuddy(custom_swatches.first());
    auto* left = new QVBoxLayout;
    left->addWidget(basic_label);
    left->addLayout(basic);
    left->addSpacing(8);
    left->addWidget(custom_label);
    left->addLayout(custom);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(preview, 0, Qt::AlignHCenter);
    right->addWidget(preview_caption, 0, Qt::AlignHCenter);
    right->addLayout(fields);
    right->addWidget(add_custom_button);
    right->addStretch();
    auto* upper = new QHBoxLayout;
    upper->addLayout(left);
    upper->addSpacing(12);
    upper->addLayout(right);

    ok_button = new QPushButton(QStringLiteral("确定"), this);
    cancel_button = new QPushButton(QStringLiteral("取消"), this);
    for (QPushButton* b : {add_custom_button, ok_button, cancel_button}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(ok_button, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_button, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_button);
    buttons->addWidget(cancel_button);

    auto* all = new QVBoxLayout(this);
    all->addLayout(upper);
    all->addLayout(buttons);
    all->setSizeConstraint(QLayout::SetFixedSize);
}

void ColourDialog::set_colour(const QColor& colour)
{
    colour_ = colour.toRgb();
    for (QSpinBox* box : {red_field, green_field, blue_field})
        box->blockSignals(true);
    red_field->setValue(colour_.red());
    green_field->setValue(colour_.green());
    blue_field->setValue(colour_.blue());
    for (QSpinBox* box : {red_field, green_field, blue_field})
        box->blockSignals(false);
    show_colour();
}

QList<QColor> ColourDialog::custom_colours() const
{
    QList<QColor> out;
    for (QAbstractButton* b : custom_swatches)
        out << static_cast<Swatch*>(b)->colour();
    return out;
}

void ColourDialog::add_to_custom_colours()
{
    static_cast<Swatch*>(custom_swatches[next_custom_])->set_colour(colour_);
    next_custom_ = (next_custom_ + 1) % custom_count;
}

void ColourDialog::show_colour()
{
    // a style sheet, so that no skin's sheet paints over it
    preview->setStyleSheet(QStringLiteral("QLabel { background: %1; }").arg(colour_.name()));
    preview->setAccessibleName(describe(colour_));
}

} // namespace platform::dialogs
