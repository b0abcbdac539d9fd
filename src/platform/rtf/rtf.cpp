#include "platform/rtf/rtf.h"

#include <QTextDocument>

#include <algorithm>

#include "platform/rtf/code_page.h"
#include "platform/rtf/rtf_group.h"
#include "platform/rtf/rtf_reader.h"
#include "platform/rtf/rtf_writer.h"

namespace platform::rtf {

namespace {

void set_plain_text(QString text, QTextDocument* document)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    text.removeIf([](QChar c) { return (c.unicode() < 0x20 && c != u'\n' && c != u'\t') || c == QChar::ObjectReplacementCharacter; });
    document->clear();
    install_kept_group_painter(document);
    document->setPlainText(text);
}

}  // namespace

bool is_rtf(QStringView text) { return text.startsWith(QLatin1String("{\\rtf")); }
bool is_rtf(QByteArrayView bytes) { return bytes.startsWith("{\\rtf"); }

void read(const QString& text, QTextDocument* document)
{
    if (!is_rtf(text)) {
        set_plain_text(text, document);
        return;
    }
    const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (ascii) {
        const QByteArray bytes = text.toLatin1();
        read_rtf(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), false, document);
    } else {
        const QByteArray bytes = text.toUtf8();
        read_rtf(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), true, document);
    }
}

void read(QByteArrayView bytes, QTextDocument* document)
{
    if (is_rtf(bytes)) {
        read_rtf(std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size())), false, document);
        return;
    }
    QString text;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        text = QString::fromUtf8(bytes.sliced(3));
    } else {
        decode_append(936, std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size())), text);
    }
    set_plain_text(std::move(text), document);
}

QString write(const QTextDocument& document) { return QString::fromLatin1(write_rtf(document)); }

QByteArray write_bytes(const QTextDocument& document) { return write_rtf(document); }

}  // namespace platform::rtf
