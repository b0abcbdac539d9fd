#include "shell/about_box.h"

#include "platform/dialogs/dialogs.h"
#include "platform/program_folder/program_folder.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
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

// A label that shows its caption as a link to `address`; the caller says
// what a click does.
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
    label->setToolTip(address.isLocalFile() ? QDir::toNativeSeparators(address.toLocalFile()) : address.toDisplayString());
    return label;
}

const QString help_not_opened = QStringLiteral("帮助文件无法打开 请用浏览器打开以下文件\n");

} // namespace

QUrl blog_address() { return QUrl(QStringLiteral("https://example.org/yanzhou-notebook/")); }

QString help_page_path() { return platform::in_program_folder(QStringLiteral("help.html")); }

QUrl help_address() { return QUrl::fromLocalFile(help_page_path()); }

void open_help_page(QWidget* parent)
{
    // A page that is not there, or that no program on the desktop takes,
    // is named to the user, who can open it by hand.
    const QString page = help_page_path();
    if (QFileInfo(page).isFile() && QDesktopServices::openUrl(help_address()))
        return;
    platform::dialogs::message(parent, help_not_opened + QDir::toNativeSeparators(page));
}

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
    connect(blog_link, &QLabel::linkActivated, this, [] { QDesktopServices::openUrl(blog_address()); });
    connect(help_link, &QLabel::linkActivated, this, [this] { open_help_page(this); });
}


} // namespace shell
