#pragma once
// The RTF writer: a QTextDocument as 7-bit RTF in the shape a Windows
// rich-edit control writes.
#include <QByteArray>

class QTextDocument;

namespace platform::rtf {

QByteArray write_rtf(const QTextDocument& document);

}  // namespace platform::rtf
