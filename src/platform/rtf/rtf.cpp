#include "platform/rtf/rtf.h"

#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

#include "platform/rtf/code_page.h"
#include "platform/rtf/rtf_group.h"
#include "platform/rtf/rtf_reader.h"
#include "platform/rtf/rtf_writer.h"

namespace platform::rtf {

namespace {

void set_plain_text(QString text, QTextDocument* document, const QTextCharFormat* unformatted)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    text.removeIf([](QChar c) { return (c.unicode() < 0x20 && c != u'\n' && c != u'\t') || c == QChar::ObjectReplacementCharacter; });
    document->clear();
    forget_pictures(document);
    install_kept_group_painter(document);
    install_picture_painter(document);
    if (!unformatted || !unformatted->isValid()) {
        document->setPlainText(text);
        return;
    }
    // every paragraph, the empty ones too, takes the format; filled with
    // layout off, laid out once at the end
    const bool layout = document->isLayoutEnabled();
    document->setLayoutEnabled(false);
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    cursor.setBlockCharFormat(*unformatted);
    cursor.insertText(text, *unformatted);
    cursor.endEditBlock();
    document->setLayoutEnabled(layout);
}

void read_text(const QString& text, QTextDocument* document, const QTextCharFormat* unformatted)
{
    if (!is_rtf(text)) {
        set_plain_text(text, document, unformatted);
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

void read_bytes(QByteArrayView bytes, QTextDocument* document, const QTextCharFormat* unformatted)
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
    set_plain_text(std::move(text), document, unformatted);
}

}  // namespace

bool is_rtf(QStringView text) { return text.startsWith(QLatin1String("{\\rtf")); }
bool is_rtf(QByteArrayView bytes) { return bytes.startsWith("{\\rtf"); }

void read(const QString& text, QTextDocument* document) { read_text(text, document, nullptr); }
void read(QByteArrayView bytes, QTextDocument* document) { read_bytes(bytes, document, nullptr); }

void read(const QString& text, QTextDocument* document, const QTextCharFormat& unformatted)
{
    read_text(text, document, &unformatted);
}

void read(QByteArrayView bytes, QTextDocument* document, const QTextCharFormat& unformatted)
{
    read_bytes(bytes, document, &unformatted);
}

void read_for_insert(QByteArrayView bytes, QTextDocument* piece, QTextDocument* target)
{
    if (!is_rtf(bytes)) {
        read_bytes(bytes, piece, nullptr);
        return;
    }
    read_rtf(std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size())), false, piece, target);
}

QString write(const QTextDocument& document) { return QString::fromLatin1(write_rtf(document)); }

QByteArray write_bytes(const QTextDocument& document) { return write_rtf(document); }

}  // namespace platform::rtf
