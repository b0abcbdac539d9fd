#include "shell/about_box.h"

#include "platform/program_folder/program_folder.h"

#include <QDesktopServices>
#include <QFont>
#include <QLabel>

namespace shell {

namespace {

QLabel* make_label(QWidget* parent, const char* name, const QString& text, const QRect& geometry)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    return label;
}

// A label that shows its caption as a link and opens `address` on a click.
QLabel* make_link(QWidget* parent, const char* name, const QString& caption, const QUrl& address,
                  const QRect& geometry)
{
    auto* label = make_label(parent,
                             name,
                             QStringLiteral("<a href=\"%1\">%2</a>")
                                 .arg(QString::fromUtf8(address.toEncoded()).toHtmlEscaped(), caption),
                             geometry);
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    label->setOpenExternalLinks(false);
    label->setAccessibleName(caption);
    label->setToolTip(address.toDisplayString());
    QObject::connect(label, &QLabel::linkActivated, label, [address](const QString&) {
        QDesktopServices::openUrl(address);
    });
    return label;
}

} // namespace

QUrl blog_address() { return QUrl(QStringLiteral("https://example.org/yanzhou-notebook/")); }

QUrl help_address() { return QUrl::fromLocalFile(platform::in_program_folder(QStringLiteral("README.md"))); }

AboutBox::AboutBox(QWidget* parent) : QDialog(parent)
{
    // Only the close box closes the box; Esc does not.
    ui::set_up_dialog(*this, {.title = {}, .outer_size = about_design::outer_size});

    product = make_label(this, "about_product", QStringLiteral("砚舟记事本V2.5 "), about_design::product);
    QFont heading = product->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.2);
    product->setFont(heading);
    first_note = make_label(this, "about_first_note", QStringLiteral("1. 本软件完全免费"), about_design::first_note);
    second_note = make_label(this, "about_second_note", QStringLiteral("2. 笔记加密保存在本机"), about_design::second_note);
    blog_link = make_link(this, "about_blog_link", QStringLiteral("作者博客"), blog_address(), about_design::blog_link);
    help_link = make_link(this, "about_help_link", QStringLiteral("使用帮助"), help_address(), about_design::help_link);
}


} // namespace shell
