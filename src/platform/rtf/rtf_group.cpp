#include "platform/rtf/rtf_group.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>

#include "platform/rtf/rtf_format.h"
#include "platform/rtf/rtf_tokenizer.h"

namespace platform::rtf {

namespace {

const char hex_digits[] = "0123456789abcdef";

void append_hex_byte(QByteArray& out, unsigned char b)
{
    out += "\\'";
    out += hex_digits[b >> 4];
    out += hex_digits[b & 15];
}

}  // namespace

QByteArray normalise_group(std::string_view group)
{
    QByteArray out;
    out.reserve(static_cast<qsizetype>(group.size()) + 16);
    Tokenizer tokenizer(group);
    int depth = 0;
    bool need_delimiter = false;   // a control word was written and text follows
    for (;;) {
        const Token t = tokenizer.next();
        if (t.kind == TokenKind::end) break;
        switch (t.kind) {
        case TokenKind::group_open:
            out += '{';
            ++depth;
            need_delimiter = false;
            break;
        case TokenKind::group_close:
            if (depth == 0) break;   // stray brace: dropped
            out += '}';
            --depth;
            need_delimiter = false;
            break;
        case TokenKind::control_word:
            if (t.word == "bin") break;   // its data follows as hex digits
            out += '\\';
            out.append(t.word.data(), static_cast<qsizetype>(t.word.size()));
            if (t.has_param) out += QByteArray::number(t.param);
            need_delimiter = true;
            break;
        case TokenKind::control_symbol: {
            const auto c = static_cast<unsigned char>(t.symbol);
            if (t.symbol == '\'') {
                // a \' without its two hex digits: nothing to keep, and written
                // back it would take the next characters as its digits
                break;
            }
            if (c >= 0x80 || c < 0x20) {
                append_hex_byte(out, c);   // no such symbol: kept as the byte it was
            } else {
                out += '\\';
                out += t.symbol;
            }
            need_delimiter = false;
            break;
        }
        case TokenKind::hex_byte:
            append_hex_byte(out, t.byte);
            need_delimiter = false;
            break;
        case TokenKind::binary:
            if (need_delimiter) out += ' ';
            for (unsigned char b : t.word) {
                out += hex_digits[b >> 4];
                out += hex_digits[b & 15];
            }
            need_delimiter = false;
            break;
        case TokenKind::text:
            if (need_delimiter && !t.word.empty()) {
                // only what would run on into the word needs the space
                const char c = t.word.front();
                if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '-')
                    out += ' ';
            }
            for (unsigned char b : t.word) {
                if (b == '\\' || b == '{' || b == '}') {
                    out += '\\';
                    out += char(b);
                } else if (b >= 0x80 || b == 0) {
                    append_hex_byte(out, b);
                } else {
                    out += char(b);
                }
            }
            need_delimiter = false;
            break;
        case TokenKind::end:
            break;
        }
        if (depth == 0 && !out.isEmpty()) break;   // the group is complete
    }
    while (depth-- > 0) out += '}';
    return out;
}

QSizeF KeptGroupPainter::intrinsicSize(QTextDocument*, int, const QTextFormat& format)
{
    // text that is not shown takes no room
    if (format.boolProperty(unshown_text)) return QSizeF(0, 0);
    // a picture kept for its size stands there at that size
    if (format.hasProperty(placeholder_width))
        return QSizeF(format.intProperty(placeholder_width), format.intProperty(placeholder_height));
    return QSizeF(32, 24);
}

void KeptGroupPainter::drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int, const QTextFormat& format)
{
    if (format.boolProperty(unshown_text)) return;
    painter->save();
    painter->setPen(QPen(Qt::gray, 1, Qt::DashLine));
    painter->drawRect(rect.adjusted(1, 1, -1, -1));
    if (format.hasProperty(placeholder_width)) {
        // a picture too large to show: its frame and its size in pixels
        const QString size = QStringLiteral("%1 \u00d7 %2")
                                 .arg(format.intProperty(picture_width))
                                 .arg(format.intProperty(picture_height));
        painter->setPen(Qt::gray);
        painter->drawText(rect.adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWordWrap, size);
    } else {
        painter->drawLine(rect.topLeft() + QPointF(4, 4), rect.bottomRight() - QPointF(4, 4));
    }
    painter->restore();
}

void install_kept_group_painter(QTextDocument* document)
{
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    if (layout->handlerForObject(opaque_object_type)) return;
    layout->registerHandler(opaque_object_type, new KeptGroupPainter(document));
}

}  // namespace platform::rtf
