#include "platform/gbk/text_decoding.h"

#include <QStringDecoder>

#include "platform/gbk/gbk.h"

namespace platform {

namespace {

QString decode_utf16(QByteArrayView bytes, QStringConverter::Encoding order)
{
    // Stateless: a byte left over at the end is a replacement character, not
    // kept for a next call that never comes. A second mark is text.
    QStringDecoder decoder(order, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

} // namespace

QString decode_text(QByteArrayView bytes)
{
    if (bytes.startsWith("\xFF\xFE"))
        return decode_utf16(bytes.sliced(2), QStringConverter::Utf16LE);
    if (bytes.startsWith("\xFE\xFF"))
        return decode_utf16(bytes.sliced(2), QStringConverter::Utf16BE);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.sliced(3));
    if (bytes.isValidUtf8())
        return QString::fromUtf8(bytes);
    return gbk::decode(bytes);
}

} // namespace platform
