#include "rtf_test_support.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>

#include "platform/rtf/rtf_format.h"
#include "support/temp_folder.h"

namespace rtf_test {

QByteArray fixture_bytes(const QString& name)
{
    QFile file(test_support::fixture(QStringLiteral("rtf/") + name));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

QString raw_text(const QTextDocument& document)
{
    QString text = document.toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}

QString describe_char(const QTextDocument& document, int position)
{
    QTextCursor c(const_cast<QTextDocument*>(&document));
    c.setPosition(position + 1);
    const QTextCharFormat f = c.charFormat();
    using namespace platform::rtf;
    if (f.objectType() == opaque_object_type)
        return QStringLiteral("kept:") + QString::fromLatin1(f.property(opaque_group).toByteArray());
    if (f.isImageFormat()) {
        const QTextImageFormat i = f.toImageFormat();
        return QStringLiteral("picture:%1:%2x%3:%4")
            .arg(f.intProperty(picture_kind))
            .arg(i.width())
            .arg(i.height())
            .arg(QString::fromLatin1(
                QCryptographicHash::hash(f.property(picture_data).toByteArray(), QCryptographicHash::Sha1).toHex()));
    }
    const QString family = f.property(QTextFormat::FontFamilies).toStringList().value(0);
    const QString fg = f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color().name() : QStringLiteral("auto");
    const QString bg = f.hasProperty(QTextFormat::BackgroundBrush) ? f.background().color().name() : QStringLiteral("none");
    return QStringLiteral("%1|%2|%3%4%5%6|%7|%8|%9|%10|%11")
        .arg(family)
        .arg(f.fontPointSize())
        .arg(f.fontWeight() >= QFont::Bold ? "b" : "")
        .arg(f.fontItalic() ? "i" : "")
        .arg(f.fontUnderline() ? "u" : "")
        .arg(f.fontStrikeOut() ? "s" : "")
        .arg(fg, bg)
        .arg(f.intProperty(baseline_half_points))
        .arg(int(f.verticalAlignment()))
        .arg(f.intProperty(font_charset));
}

QString describe_block(const QTextDocument& document, int position)
{
    const QTextBlock block = document.findBlock(position);
    const QTextBlockFormat f = block.blockFormat();
    return QStringLiteral("align=%1 left=%2 first=%3 right=%4 bullet=%5")
        .arg(int(f.alignment() & Qt::AlignHorizontal_Mask))
        .arg(f.leftMargin())
        .arg(f.textIndent())
        .arg(f.rightMargin())
        .arg(block.textList() ? 1 : 0);
}

QStringList describe_all(const QTextDocument& document)
{
    QStringList lines;
    const QString text = raw_text(document);
    for (int p = 0; p < text.size(); ++p) {
        if (text[p] == u'\n') lines << QStringLiteral("%1 par %2").arg(p).arg(describe_block(document, p));
        else lines << QStringLiteral("%1 '%2' %3").arg(p).arg(text[p]).arg(describe_char(document, p));
    }
    lines << QStringLiteral("end %1").arg(describe_block(document, text.size()));
    return lines;
}

}  // namespace rtf_test
