#pragma once
// Text that comes in from outside the program (a file opened into the editor,
// note content that another program stored) as bytes whose encoding nobody
// named: the one rule that reads them.
#include <QByteArrayView>
#include <QString>

namespace platform {

// A UTF-16 byte-order mark (either byte order) reads as UTF-16; a UTF-8
// byte-order mark, or bytes that are valid UTF-8 throughout, read as UTF-8;
// anything else reads as GBK (code page 936). Plain ASCII reads the same
// every way. The byte-order mark is not part of the text; bytes that the
// chosen encoding cannot read become U+FFFD.
QString decode_text(QByteArrayView bytes);

} // namespace platform
