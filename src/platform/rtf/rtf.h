#pragma once
// Reading and writing notes as RTF, to and from a QTextDocument.
#include <QString>

class QTextDocument;

namespace platform::rtf {

// True when the text is RTF (starts with "{\rtf"), false when it is plain text.
bool is_rtf(const QString& text);

// Replaces the document's content with the RTF text (or with the plain text,
// when the text is not RTF). Never fails: damaged input keeps what can be read.
void read(const QString& text, QTextDocument* document);

// The whole document as 7-bit RTF.
QString write(const QTextDocument& document);

}  // namespace platform::rtf
