#include "platform/gbk/gbk.h"

#include "platform/gbk/code_page_936.h"

namespace platform::gbk {
namespace {

constexpr char16_t replacement = 0xFFFD;

constexpr int none = -1;

// GBK bytes of the character at text[i] (below 0x100 one byte, else lead << 8
// | trail), or none; the code page holds nothing outside the BMP, so a
// surrogate pair is one character without a form. step is set to the UTF-16
// units the character takes.
int bytes_at(const CodePage936& cp, QStringView text, qsizetype i, int& step)
{
    const char16_t ch = text.at(i).unicode();
    step = 1;
    if (ch < 0x80)
        return ch;
    if (QChar::isHighSurrogate(ch) && i + 1 < text.size() && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
        step = 2;
        return none;
    }
    const std::uint16_t bytes = cp.bytes_of[ch];
    return bytes ? bytes : none;
}

} // namespace

QByteArray encode(const QString& text, bool* ok)
{
    const CodePage936& cp = code_page_936();
    QByteArray out(text.size() * 2, Qt::Uninitialized);
    char* p = out.data();
    bool all_held = true;
    for (qsizetype i = 0; i < text.size();) {
        int step = 1;
        const int bytes = bytes_at(cp, text, i, step);
        if (bytes == none) {
            *p++ = '?';
            all_held = false;
        } else if (bytes < 0x100) {
            *p++ = static_cast<char>(bytes);
        } else {
            *p++ = static_cast<char>(bytes >> 8);
            *p++ = static_cast<char>(bytes & 0xFF);
        }
        i += step;
    }
    out.truncate(p - out.constData());
    if (ok)
        *ok = all_held;
    return out;
}

QString decode(QByteArrayView bytes)
{
    const CodePage936& cp = code_page_936();
    const qsizetype n = bytes.size();
    QString out(n, Qt::Uninitialized);
    char16_t* p = reinterpret_cast<char16_t*>(out.data());
    for (qsizetype i = 0; i < n;) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            *p++ = b;
            ++i;
            continue;
        }
        if (b < CodePage936::first_lead || b > CodePage936::last_lead) {
            const char16_t ch = cp.high_byte[b - 0x80];
            *p++ = ch ? ch : replacement;
            ++i;
            continue;
        }
        if (i + 1 >= n) {
            *p++ = replacement;
            break;
        }
        const unsigned char trail = static_cast<unsigned char>(bytes[i + 1]);
        const char16_t ch = cp.decode_pair(b, trail);
        if (ch) {
            *p++ = ch;
            i += 2;
        } else {
            *p++ = replacement;
            // An ASCII byte after a broken lead byte is read again on its own,
            // so a damaged character never swallows a line end or an '='.
            i += trail < 0x80 ? 1 : 2;
        }
    }
    out.truncate(p - reinterpret_cast<const char16_t*>(out.constData()));
    return out;
}

bool can_encode(const QString& text)
{
    const CodePage936& cp = code_page_936();
    for (qsizetype i = 0; i < text.size();) {
        int step = 1;
        if (bytes_at(cp, text, i, step) == none)
            return false;
        i += step;
    }
    return true;
}

qsizetype byte_length(QStringView text)
{
    const CodePage936& cp = code_page_936();
    qsizetype length = 0;
    for (qsizetype i = 0; i < text.size();) {
        int step = 1;
        length += bytes_at(cp, text, i, step) >= 0x100 ? 2 : 1;
        i += step;
    }
    return length;
}

} // namespace platform::gbk
