#pragma once
// Text in the Chinese ANSI code page (GBK, code page 936 as Windows has it:
// ASCII, the euro sign as the single byte 0x80, and the GBK double-byte set).
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace platform::gbk {

// Text -> GBK bytes. A character the code page cannot hold becomes '?' and
// sets *ok to false; *ok is true when every character was held.
QByteArray encode(const QString& text, bool* ok = nullptr);

// GBK bytes -> text. A byte sequence that is not GBK becomes U+FFFD; an ASCII
// byte after a broken lead byte is kept as itself.
QString decode(QByteArrayView bytes);

// True when every character of the text has a GBK form.
bool can_encode(const QString& text);

// Length of the text in GBK bytes; a character without a GBK form counts as
// the one byte '?' that encode() puts in its place.
qsizetype byte_length(QStringView text);

} // namespace platform::gbk
